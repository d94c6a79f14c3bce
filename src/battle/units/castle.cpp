// The castle breaking when its lives run out.
#include "battle/units/castle.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "battle/state/battle_state.h"
#include "engine/engine.h"

namespace battle {

QUILL_COMPONENT(Castle);

void Castle::update() {
  if (lives > 0.0f) return;
  lives = 0.0f;
  if (!fracture.empty()) {
    glm::quat turn(1, 0, 0, 0);
    // The gate and the object "1" keep their fracture as modelled, unturned.
    const std::string& name = gameObject().name();
    if (name != "Castle gate" && name != "1") {
      const float yaw = glm::radians(transform().eulerAngles().y);
      turn = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    }
    scene().instantiate(fracture, transform().position(), turn);
  }
  scene().destroy(gameObject());
  if (auto* state = engine().findService<BattleState>()) ++state->changes;
}

}  // namespace battle
