// HudPanel: shows and hides its own object.
#include "village/manager/hud_panel.h"

#include "engine/game_object.h"

namespace village {

QUILL_COMPONENT(HudPanel);

void HudPanel::open() {
  gameObject().setActive(true);
}

void HudPanel::close() {
  gameObject().setActive(false);
}

}  // namespace village
