// A rigid body: gives its object's collider mass, velocity and forces in the physics world.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

/// How addForce/addTorque values are meant.
enum class ForceMode {
  Force,           ///< newtons, applied over the next physics step
  Acceleration,    ///< like Force, but ignores the mass
  Impulse,         ///< an instant change of momentum
  VelocityChange,  ///< an instant change of velocity, ignoring the mass
};

/// Makes the collider on the same object a moving body. Dynamic bodies fall and are pushed;
/// kinematic ones follow their Transform and push dynamic ones. The physics world writes
/// `velocity` and `angularVelocity` back after each step; writing them sets the body's.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};  ///< radians per second about the world axes

  /// Adds a force at the centre of mass for the next step (several add up).
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  /// Adds a torque about the world axes for the next step.
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // ---- read by the physics world ----
  /// Force (N) and torque (N m) to apply during the next step.
  glm::vec3 pendingForce{0.0f}, pendingTorque{0.0f};
  /// Velocity changes (m/s, rad/s) to apply before the next step.
  glm::vec3 pendingVelocityChange{0.0f}, pendingAngularChange{0.0f};
  /// Impulses (N s) to apply before the next step; divided by the mass there.
  glm::vec3 pendingImpulse{0.0f}, pendingAngularImpulse{0.0f};
  /// Angular acceleration (rad/s^2) for the next step, whatever the inertia.
  glm::vec3 pendingAngularAcceleration{0.0f};
  void clearPending();
};

}  // namespace engine
