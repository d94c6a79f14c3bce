// Colliders: the shapes physics, ray casts, triggers and touch picking see.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/component.h"

namespace engine {

struct Body;
class BulletWorld;

/// A collision shape on its object. `type` is "box" (size), "sphere" (radius), "capsule"
/// (radius, height, along Y), "plane" (the object's XZ plane, infinite, solid below and hit
/// by rays only from above) or "mesh" (static triangles of the object's Shape, or of the
/// collider's box when there is none). Scaled by the object's world scale; `center` is in the
/// object's local units. Disabling the component or hiding the object removes it from every
/// query and contact. Scene data: `"collider": {"type": "sphere", "radius": 2}`, or in a
/// components list `{"type": "Collider", "shape": "sphere", "radius": 2}`.
///
/// Without a Rigidbody on the same object a collider is static, but it follows its Transform.
/// Calls the object's components get (enabled ones on active objects only):
/// - onTriggerEnter/Stay/Exit when a trigger and any other collider overlap (also two static
///   ones, so a building dragged through its Transform meets the others); stay every step.
/// - onCollisionEnter/Exit when a dynamic body touches a solid collider, or a kinematic one.
/// Exit calls follow when a partner is disabled or hidden, not when it is destroyed.
class Collider : public Component {
 public:
  std::string type = "box";
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  bool isTrigger = false;

 private:
  friend class BulletWorld;
  /// The physics world's body for this collider while it has one (found without a look-up).
  Body* physicsBody_ = nullptr;
};

/// What a contact callback is told.
struct Collision {
  Collider* collider = nullptr;  ///< the other object's collider
  GameObject* gameObject = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
