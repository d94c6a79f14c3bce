// The queries the game asks of the physics world: rays, overlaps and gravity.
// Game code reaches it as a service: `service<engine::PhysicsWorld>()`.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/camera.h"

namespace engine {

class Collider;
class GameObject;

/// A bit per object layer; layer 2 ("Ignore Raycast") is left out of ray casts whatever
/// the mask says.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr int kIgnoreRaycastLayer = 2;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

/// Triggers are hit by rays unless `hitTriggers` is false; overlaps always include them.
/// Every query sees the scene as it is at the moment of the call (objects moved, added,
/// hidden or disabled just before it included). A ray that starts inside a collider does not
/// hit that collider.
class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;

  /// The nearest hit along the ray within maxDistance, if any.
  virtual bool raycast(const Ray& ray, RaycastHit& hit,
                       float maxDistance = std::numeric_limits<float>::infinity(),
                       LayerMask mask = kAllLayers, bool hitTriggers = true) = 0;
  /// Every hit along the ray within maxDistance, nearest first.
  virtual std::vector<RaycastHit> raycastAll(
      const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
      LayerMask mask = kAllLayers, bool hitTriggers = true) = 0;
  /// Every enabled collider touching the sphere.
  virtual std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                               LayerMask mask = kAllLayers) = 0;

  virtual glm::vec3 gravity() const = 0;
  virtual void setGravity(const glm::vec3& gravity) = 0;
};

}  // namespace engine
