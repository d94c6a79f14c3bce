// gerenciar_coletores: the building panel's content switch. It shows the content object of
// the building the player touched last and hides every other one.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"
#include "village/displays/panel_contents.h"

namespace village {

class gerenciar_coletores : public engine::Component {
 public:
  /// Copy of "building".
  int building1 = 0;

#define QUILL_CONTENT_FIELD(name, first, last) engine::ObjectRef name;
  /// One content object per building id (mine1 .. townhall; `hut` serves ids 15-19).
  QUILL_PANEL_CONTENTS(QUILL_CONTENT_FIELD)
#undef QUILL_CONTENT_FIELD

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<gerenciar_coletores>& r) {
#define QUILL_CONTENT_REFLECT(name, first, last) r.field(#name, &gerenciar_coletores::name);
    QUILL_PANEL_CONTENTS(QUILL_CONTENT_REFLECT)
#undef QUILL_CONTENT_REFLECT
  }

 private:
  /// A content object and the ids it stands for.
  struct Content {
    engine::ObjectRef gerenciar_coletores::*object;
    int first;
    int last;
  };
#define QUILL_CONTENT_ROW(name, first, last) Content{&gerenciar_coletores::name, first, last},
  static constexpr Content kContents[] = {QUILL_PANEL_CONTENTS(QUILL_CONTENT_ROW)};
#undef QUILL_CONTENT_ROW

  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey buildingKey_;
};

}  // namespace village
