// The character mover's entry point: sweeps through the physics world when there is one.
#include "engine/physics/character_mover.h"

#include "engine/engine.h"
#include "engine/physics/bullet_world.h"

namespace engine {

std::uint8_t CharacterMover::move(const glm::vec3& delta) {
  auto* world = dynamic_cast<BulletWorld*>(engine().findService<PhysicsWorld>());
  if (!world || !isActiveAndEnabled()) {
    // Nothing to run into: the character goes where it is told and stands on nothing.
    transform().setPosition(transform().position() + delta);
    setMoveResult(MoveNone, false, glm::vec3(0.0f));
    return MoveNone;
  }
  return world->moveCharacter(*this, delta);
}

}  // namespace engine
