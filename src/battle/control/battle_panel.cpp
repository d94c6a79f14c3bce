// The battle HUD's closable panel.
#include "battle/control/battle_panel.h"

#include "engine/game_object.h"

namespace battle {

QUILL_COMPONENT(BattlePanel);

void BattlePanel::close() {
  gameObject().setActive(false);
}

}  // namespace battle
