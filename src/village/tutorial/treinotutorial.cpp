// treinotutorial: the hint follows "totalboneco0".
#include "village/tutorial/treinotutorial.h"

#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace village {

QUILL_COMPONENT(treinotutorial);

void treinotutorial::update() {
  if (!prefs_) {
    prefs_ = &service<platform::PrefsStore>();
    key_ = state::SaveKeys::totalboneco.intern(*prefs_, 0);
  }
  totalboneco = prefs_->getInt(key_);
  // Below eighteen nothing changes: the hints stay as the scene or the last swap left them.
  if (totalboneco >= kSquad) {
    engine::setShown(aviso1, false);
    engine::setShown(aviso2, true);
  }
}

}  // namespace village
