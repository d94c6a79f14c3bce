// The character's slide, gravity and jump over the capsule mover.
#include "adventure/character/character_motor.h"

#include "engine/engine.h"
#include "engine/physics/character_mover.h"

namespace adventure {

// Moves a character each frame through the engine's capsule mover. Move, Stop and Jump only store
// wishes and speeds; update() blends the motion towards the wish, adds the separately kept
// vertical speed and applies the result.
QUILL_COMPONENT(CharacterMotor);

void CharacterMotor::reflect(engine::Reflect<CharacterMotor>& r) {
  r.field("GravityMult", &CharacterMotor::GravityMult)
      .field("Slip", &CharacterMotor::Slip)
      .field("moveDirection", &CharacterMotor::moveDirection)
      .field("targetDirection", &CharacterMotor::targetDirection)
      .field("fallvelocity", &CharacterMotor::fallvelocity)
      .method("Stop", &CharacterMotor::Stop)
      .method("Jump", &CharacterMotor::Jump);
}

void CharacterMotor::awake() {
  controller = gameObject().getComponent<engine::CharacterMover>();
}

void CharacterMotor::Move(glm::vec3 dir) {
  engine::CharacterMover* mover = controller.get();
  // In the air the wish is ignored: the character keeps sliding the way it went.
  if (mover && mover->isGrounded()) targetDirection = dir;
}

void CharacterMotor::Stop() {
  // fallvelocity is left alone, so a character stopped in the air goes on falling.
  moveDirection = glm::vec3(0.0f);
  targetDirection = glm::vec3(0.0f);
}

void CharacterMotor::Jump(float jumpSpeed) {
  fallvelocity = jumpSpeed;
}

void CharacterMotor::update() {
  engine::CharacterMover* mover = controller.get();
  if (!mover) return;
  const float dt = engine().time().deltaTime;
  // With Slip 10 and a frame of 0.02 s, the motion covers 20% of the gap to the wish.
  moveDirection = glm::mix(moveDirection, targetDirection, dt * Slip);
  moveDirection.y = fallvelocity;
  mover->move(moveDirection * dt);
  // Tested after the move, so a jump speed lifts the character before the grounded branch can
  // clear it.
  if (!mover->isGrounded()) {
    fallvelocity += -90.0f * GravityMult * dt;
  } else {
    fallvelocity = 0.0f;
  }
}

}  // namespace adventure
