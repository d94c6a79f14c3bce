// Colliders: the shapes physics, ray casts, triggers and touch picking see.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/component.h"

namespace engine {

/// A collision shape on its object. `type` is "box" (size), "sphere" (radius), "capsule"
/// (radius, height, along Y), "plane" (the object's XZ plane, infinite) or "mesh" (static
/// geometry from the object's Shape). Scaled by the object's world scale. Disabling the
/// component removes it from every query and contact.
class Collider : public Component {
 public:
  std::string type = "box";
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  bool isTrigger = false;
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
