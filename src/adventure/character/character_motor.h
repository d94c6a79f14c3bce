// The small physical mover of a character over the capsule mover: slide, gravity and jump.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace engine {
class CharacterMover;
}

namespace adventure {

/// Follows the wanted motion with some slip, falls under gravity, jumps.
class CharacterMotor : public engine::Component {
 public:
  float GravityMult = 1.0f;
  float Slip = 10.0f;               ///< how fast the motion follows the wish
  glm::vec3 moveDirection{0.0f};    ///< actual motion (height: fall speed)
  glm::vec3 targetDirection{0.0f};  ///< wanted motion
  float fallvelocity = 0.0f;        ///< vertical speed
  engine::ComponentRef<engine::CharacterMover> controller;  ///< found at creation

  void awake() override;
  void update() override;

  /// The wanted motion; only taken while grounded.
  void Move(glm::vec3 dir);
  /// Stops the motion and the wish.
  void Stop();
  /// Sets the vertical speed (no grounded test).
  void Jump(float jumpSpeed);

  static void reflect(engine::Reflect<CharacterMotor>& r);
};

}  // namespace adventure
