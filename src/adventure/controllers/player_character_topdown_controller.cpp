// Top-down tap control.
#include "adventure/controllers/player_character_topdown_controller.h"

#include <glm/geometric.hpp>

#include "adventure/character/damage_manager.h"
#include "adventure/common/typing_focus.h"
#include "adventure/controllers/markers.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"

namespace adventure {

QUILL_COMPONENT(PlayerCharacterTopdownController);

namespace {
constexpr float kPointingReach = 10000.0f;
constexpr double kIndicatorSeconds = 3.0;
// How far ahead of the hero a held key puts the walk target: beyond the walk's stopping
// distance, and near enough that the hero stops soon after the key is let go.
constexpr float kKeyLead = 1.0f;
}  // namespace

bool PlayerCharacterTopdownController::findCharacter() {
  return character || bindPlayerCharacter(character, scene(), true);
}

void PlayerCharacterTopdownController::start() {
  touchScreenMover.AreaTouch = {0.0f, 0.0f, static_cast<float>(engine().screenWidth()),
                                static_cast<float>(engine().screenHeight())};
  character.bind(&gameObject());
  if (findCharacter()) positionTarget = character.object()->transform().position();
  if (Indicator_Attack) {
    attack_indicator = scene().instantiate(*Indicator_Attack, glm::vec3(0.0f));
    if (attack_indicator) attack_indicator->setActive(false);
  }
}

void PlayerCharacterTopdownController::Pointing(glm::vec2 screenPoint) {
  engine::Camera* camera = engine::Camera::main(scene());
  engine::GameObject* hero = character.object();
  if (!camera || !hero) return;
  engine::RaycastHit hit;
  if (!service<engine::PhysicsWorld>().raycast(camera->screenPointToRay(screenPoint), hit,
                                               kPointingReach))
    return;  // a tap that hits nothing leaves the target as it was
  engine::GameObject* obj = hit.gameObject;
  if (obj && obj != hero && obj->getComponent<DamageManager>()) {
    objectFollowing = obj;
    return;
  }
  objectFollowing = engine::ObjectRef();
  if (Indicator)
    if (engine::GameObject* mark = scene().instantiate(*Indicator, hit.point)) {
      mark->setActive(true);
      scene().destroy(*mark, kIndicatorSeconds);
    }
  positionTarget = glm::vec3(hit.point.x, hero->transform().position().y, hit.point.z);
}

void PlayerCharacterTopdownController::walkByKeys(const engine::Input& input, glm::vec3 heroPos) {
  // Keys that type into a text field (the chat) do not walk the hero.
  const glm::vec2 keys = typingText(engine())
                             ? glm::vec2(0.0f)
                             : glm::vec2(input.getAxis("Horizontal"), input.getAxis("Vertical"));
  if (glm::length(keys) > 0.0f) {
    // As in the third-person view: screen right is world +X, screen up world +Z.
    const glm::vec2 d = glm::normalize(keys);
    objectFollowing = engine::ObjectRef();
    speedMult = 1.0f;
    positionTarget = heroPos + glm::vec3(d.x, 0.0f, d.y) * kKeyLead;
    keyWalking_ = true;
  } else if (keyWalking_) {
    positionTarget = heroPos;  // the key let go: the hero stops where it is
    keyWalking_ = false;
  }
}

void PlayerCharacterTopdownController::update() {
  if (!findCharacter()) return;
  const engine::Input& input = engine().input();
  // A tap on a window or button of the screen is the GUI's: it picks no spot or enemy.
  if (!input.pointerOverUi && touchScreenMover.OnTouchPress(input)) {
    speedMult = 1.0f;
    Pointing(touchScreenMover.OnTouchPosition(input));
  }

  const glm::vec3 heroPos = character.object()->transform().position();
  walkByKeys(input, heroPos);
  if (attack_indicator) {
    attack_indicator->setActive(static_cast<bool>(objectFollowing));
    if (objectFollowing)
      attack_indicator->transform().setPosition(objectFollowing->transform().position() +
                                                glm::vec3(0.0f, 0.1f, 0.0f));
  }
  if (objectFollowing) {
    const glm::vec3 p = objectFollowing->transform().position();
    positionTarget = glm::vec3(p.x, heroPos.y, p.z);
    if (glm::distance(positionTarget, heroPos) <= character->PrimaryWeaponDistance()) {
      character->Attack();
      character->MoveToPosition(positionTarget, speedMult);  // turns the hero towards it
      positionTarget = heroPos;                              // and stops it there
    }
  }
  character->MoveToPosition(positionTarget, speedMult);
}

}  // namespace adventure
