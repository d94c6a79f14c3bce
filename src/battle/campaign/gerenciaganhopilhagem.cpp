// The result screen.
#include "battle/campaign/gerenciaganhopilhagem.h"

#include <string>

#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace battle {

// Clears "somahero" once at start, then reads both winnings from the save every frame, so an
// amount stored after the screen opens still reaches its text.
QUILL_COMPONENT(gerenciaganhopilhagem);

void gerenciaganhopilhagem::start() {
  prefs_ = &service<platform::PrefsStore>();
  // Done in start and not in update, so later writes to the key survive.
  prefs_->setInt(state::SaveKeys::somahero, 0);
  kGold_ = prefs_->key(state::SaveKeys::ganhoumoeda);
  kElixir_ = prefs_->key(state::SaveKeys::ganhouelixir);
}

void gerenciaganhopilhagem::update() {
  engine::showText(ganhoumoedatx, std::to_string(prefs_->getInt(kGold_)));
  engine::showText(ganhouelixirtx, std::to_string(prefs_->getInt(kElixir_)));
}

}  // namespace battle
