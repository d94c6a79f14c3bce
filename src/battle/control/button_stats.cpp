// The unit button's stats pop-up.
#include "battle/control/button_stats.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "engine/ui_show.h"

namespace battle {

QUILL_COMPONENT(buttonStats);

void buttonStats::start() {
  if (engine::GameObject* s = gameObject().findChild("Stats")) {
    stats_ = s->ref();
    s->setActive(false);
  }
  over_ = false;
}

void buttonStats::update() {
  const auto* rect = gameObject().getComponent<engine::UiRect>();
  if (!rect) return;
  const engine::Input& in = engine().input();
  const float w = static_cast<float>(engine().screenWidth());
  const float h = static_cast<float>(engine().screenHeight());
  // The pointer counts from the bottom left, screen rectangles from the top left.
  const glm::vec2 p{in.mousePosition.x, h - in.mousePosition.y};
  const bool over = rect->screenRect(w, h).contains(p);
  // Entering shows it, leaving hides it; a press hides it until the pointer comes in again.
  if (over && in.getMouseButtonDown(0)) {
    engine::setShown(stats_, false);
  } else if (over != over_) {
    engine::setShown(stats_, over);
  }
  over_ = over;
}

}  // namespace battle
