// tagReforma: the construction marker. While a building is under construction it shows a
// marker object and claims idle walking builders for the site; after completion it sends
// them home. It sits on the building slot's root after the construction countdown (see
// sample2timer.h for the hosting and the order); in its first frame it takes a new site over
// ("build"+id 0 -> 1), and it never touches the state of a site already started or complete.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace village {

/// The walking builder N goes to the object tagged "progress"+N while "temevolucao"+N is 2,
/// and home while it is 1; a finished site carries "completed", which no builder looks for.
class tagReforma : public engine::Component {
 public:
  /// Building id.
  int tipo = 0;
  /// Copy of "build"+id.
  int build = 0;
  /// The marker object (shown while building, hidden after; its tag routes the builders).
  engine::ObjectRef progress;
  /// Copies of the builder characters' states "temevolucao1".."temevolucao5".
  int temevolucao1 = 0, temevolucao2 = 0, temevolucao3 = 0, temevolucao4 = 0, temevolucao5 = 0;
  /// 1 once a builder was claimed for a building that was never started.
  int block = 0;

  static constexpr const char* kCompletedTag = "completed";

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<tagReforma>& r) {
    r.field("tipo", &tagReforma::tipo).field("progress", &tagReforma::progress);
  }

 private:
  void bindKeys();
  int& builderState(int n);
  /// Claims the first idle builder (state 1) for this site; returns its number or 0.
  int claimIdleBuilder();

  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey buildKey_;
  std::array<platform::PrefKey, 6> builderKeys_{};  // index = builder 1..5
  std::array<std::string, 6> progressTags_;
  bool tookOver_ = false;
};

}  // namespace village
