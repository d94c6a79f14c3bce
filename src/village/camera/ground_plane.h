// An infinite plane and the ray intersection the camera and the building drag use.
#pragma once

#include <glm/glm.hpp>

#include "engine/camera.h"

namespace village {

/// The points p with dot(normal, p) + distance = 0.
struct Plane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  /// Distance along the ray to the plane. Returns false when the ray runs parallel to the
  /// plane (enter is then 0) or points away from it (enter is then the negative distance
  /// behind the origin), so callers that take ray.point(enter) regardless still get the
  /// line's intersection, or the ray's origin for a parallel ray.
  bool raycast(const engine::Ray& ray, float& enter) const {
    const float along = glm::dot(normal, ray.direction);
    if (glm::abs(along) < 1e-6f) {
      enter = 0.0f;
      return false;
    }
    enter = -(glm::dot(normal, ray.origin) + distance) / along;
    return enter > 0.0f;
  }
  /// The point where the ray's line meets the plane (the ray's origin when parallel).
  glm::vec3 hitPoint(const engine::Ray& ray) const {
    float enter = 0.0f;
    raycast(ray, enter);
    return ray.point(enter);
  }
};

}  // namespace village
