// A building's health bar.
#include "battle/control/castle_bar.h"

#include <algorithm>

#include "battle/units/castle.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace battle {

QUILL_COMPONENT(CastleBar);

void CastleBar::start() {
  const Castle* castle = gameObject().getComponent<Castle>();
  startLives_ = castle ? castle->lives : 0.0f;
  engine::GameObject* health = gameObject().findChild("Health");
  if (!health) return;
  if (engine::GameObject* fill = health->findChild("Healthbar/Fill"))
    fill_ = engine::ObjectRef(fill);
  // Buildings stand still and so does the battle camera's angle: the bar is turned to face
  // the camera once, as a unit's bar is turned whenever it shows.
  if (engine::Camera* cam = engine::Camera::main(scene())) {
    const glm::vec3 at = health->transform().position();
    health->transform().lookAt(2.0f * at - cam->transform().position());
  }
}

void CastleBar::update() {
  const Castle* castle = gameObject().getComponent<Castle>();
  engine::GameObject* fill = fill_.get();
  if (!castle || !fill || startLives_ <= 0.0f) return;
  const float share = std::clamp(castle->lives / startLives_, 0.0f, 1.0f);
  if (share == shown_) return;
  shown_ = share;
  glm::vec3 s = fill->transform().localScale();
  s.x = share;
  fill->transform().setLocalScale(s);
}

}  // namespace battle
