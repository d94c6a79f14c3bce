// tutorial_level: a marker in a battle scene that holds "level_goblin" at its own value (the
// tutorial battles fight level 0).
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class tutorial_level : public engine::Component {
 public:
  int level_goblin = 0;  ///< the level written to "level_goblin"

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<tutorial_level>& r) {
    r.field("level_goblin", &tutorial_level::level_goblin);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey kLevel_;
};

}  // namespace battle
