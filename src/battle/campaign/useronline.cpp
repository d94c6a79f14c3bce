// The opponent name display.
#include "battle/campaign/useronline.h"

#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace battle {

// Interns the name's key once, then reads the name every frame, so one stored after start still
// appears.
QUILL_COMPONENT(useronline);

void useronline::start() {
  prefs_ = &service<platform::PrefsStore>();
  kUser_ = prefs_->key(state::SaveKeys::usuario);
}

void useronline::update() {
  engine::showText(nomeuser, prefs_->getString(kUser_));
}

}  // namespace battle
