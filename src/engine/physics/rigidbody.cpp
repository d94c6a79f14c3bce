// Force and torque accumulation of a rigid body; the physics world applies them per step.
#include "engine/physics/rigidbody.h"

namespace engine {

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingForce += force;
      break;
    case ForceMode::Acceleration:
      // Turned into a force with the mass at the time of the call: with mass 2, an acceleration of
      // 3 adds 6, and a later change of mass does not rescale it.
      pendingForce += force * mass;
      break;
    case ForceMode::Impulse:
      pendingImpulse += force;
      break;
    case ForceMode::VelocityChange:
      pendingVelocityChange += force;
      break;
  }
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingTorque += torque;
      break;
    case ForceMode::Acceleration:
      // Kept in a total of its own, since the body holds no inertia here to turn it into a torque
      // as addForce does with mass.
      pendingAngularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      pendingAngularImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      pendingAngularChange += torque;
      break;
  }
}

// Zeroes the totals of every mode, so nothing added earlier counts twice; velocity and
// angularVelocity stay as they are.
void Rigidbody::clearPending() {
  pendingForce = pendingTorque = glm::vec3(0.0f);
  pendingVelocityChange = pendingAngularChange = glm::vec3(0.0f);
  pendingImpulse = pendingAngularImpulse = glm::vec3(0.0f);
  pendingAngularAcceleration = glm::vec3(0.0f);
}

}  // namespace engine
