// The tutorial battles' level marker.
#include "battle/campaign/tutorial_level.h"

#include "state/save_keys.h"

namespace battle {

// Writes its own level at start and again every frame, so another component's change to the key
// lasts only until the next update.
QUILL_COMPONENT(tutorial_level);

void tutorial_level::start() {
  prefs_ = &service<platform::PrefsStore>();
  kLevel_ = prefs_->key(state::SaveKeys::level_goblin);
  prefs_->setInt(kLevel_, level_goblin);
}

void tutorial_level::update() {
  prefs_->setInt(kLevel_, level_goblin);
}

}  // namespace battle
