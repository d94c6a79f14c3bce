// The ground a building covers, as a rectangle on the village floor, and whether it overlaps
// another building's (the footprint tint and the placement of a bought building agree on it).
#pragma once

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"

namespace village {

/// A ground rectangle: centre x, z and full extent w (along x), d (along z).
struct GroundRect {
  float x = 0.0f, z = 0.0f, w = 0.0f, d = 0.0f;
};

/// Whether two ground rectangles overlap. Touching edges are not an overlap: buildings set
/// side by side stand on free ground.
inline bool groundOverlaps(const GroundRect& a, const GroundRect& b) {
  return std::abs(a.x - b.x) * 2.0f < a.w + b.w && std::abs(a.z - b.z) * 2.0f < a.d + b.d;
}

/// The ground under the collider of `o`, scaled and placed as in the world; false without
/// a collider.
inline bool groundOf(const engine::GameObject& o, GroundRect& out) {
  const auto* c = o.getComponent<engine::Collider>();
  if (!c) return false;
  const engine::Transform& t = o.transform();
  const glm::vec3 s = t.lossyScale();
  const glm::vec3 p = t.position();
  out = {p.x + c->center.x * s.x, p.z + c->center.z * s.z, c->size.x * s.x, c->size.z * s.z};
  return true;
}

/// Whether the ground of `area` (a building's footprint) overlaps that of another shown
/// building (objects tagged "predio").
inline bool overlapsAnotherBuilding(const engine::GameObject& area, engine::Scene& scene) {
  GroundRect a;
  if (!groundOf(area, a)) return false;
  for (const engine::GameObject* other : scene.findAllWithTag("predio")) {
    GroundRect b;
    if (other == &area || !groundOf(*other, b)) continue;
    if (groundOverlaps(a, b)) return true;
  }
  return false;
}

}  // namespace village
