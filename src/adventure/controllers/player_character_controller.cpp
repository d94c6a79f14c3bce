// Third-person touch control.
#include "adventure/controllers/player_character_controller.h"

#include <glm/geometric.hpp>

#include "adventure/common/network_role.h"
#include "adventure/common/typing_focus.h"
#include "adventure/controllers/markers.h"
#include "engine/engine.h"

namespace adventure {

QUILL_COMPONENT(PlayerCharacterController);

void PlayerCharacterController::start() {
  const float w = static_cast<float>(engine().screenWidth());
  const float h = static_cast<float>(engine().screenHeight());
  touchScreenMover.AreaTouch = {0.0f, 0.0f, w / 2.0f, h};
  touchScreenPress.AreaTouch = {w / 2.0f, 0.0f, w / 2.0f, h};
  character.bind(&gameObject());
}

void PlayerCharacterController::update() {
  if (!character && !bindPlayerCharacter(character, scene(), !lookingForPlayerManager)) return;
  // In a co-op game only the hero this device owns is driven (always true offline).
  if (!networkRole(engine()).owns(*character.object())) return;

  const engine::Input& input = engine().input();
  const float w = static_cast<float>(engine().screenWidth());
  const float h = static_cast<float>(engine().screenHeight());
  // A press the screen's windows and buttons took (a panel's title bar, an NPC's menu) is
  // theirs: it neither attacks nor casts, the way the village and the battle ignore it.
  if (!input.pointerOverUi) {
    touchScreenPress.AreaTouch = {w / 2.0f, 0.0f, w / 2.0f, h / 2.0f};
    if (touchScreenPress.OnTouchPress(input)) character->Attack();
    touchScreenPress.AreaTouch = {w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f};
    if (touchScreenPress.OnTouchPress(input)) {
      character->Attack();
      if (character->HasSkill()) character->DeployWithAttacking();
    }
  }

  glm::vec2 d = touchScreenMover.OnTouchDirection(input, h);
  // Keys that type into a text field (the chat) do not walk the hero.
  if (d == glm::vec2(0.0f) && !typingText(engine())) {
    const glm::vec2 keys(input.getAxis("Horizontal"), input.getAxis("Vertical"));
    if (glm::length(keys) > 0.0f) d = glm::normalize(keys);
  }
  character->Moving(glm::vec3(d.x, 0.0f, d.y), 1.0f);
}

}  // namespace adventure
