// What the navmesh is built from: the walkable triangles of the scene's NavSurfaces and the
// footprints of its NavObstacles, in world space.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Scene;
class NavSurface;
class NavObstacle;

/// World-space walkable triangles (three corners each) and their bounds.
struct NavInputGeometry {
  std::vector<float> verts;  ///< x, y, z per vertex
  std::vector<int> tris;     ///< three vertex indices per triangle
  glm::vec3 bmin{0.0f}, bmax{0.0f};
  int triangleCount() const { return static_cast<int>(tris.size() / 3); }
};

/// An obstacle seen from above: a convex outline (counter-clockwise in XZ) and its height span.
struct NavFootprint {
  std::vector<glm::vec2> outline;  ///< x, z corners
  float ymin = 0.0f, ymax = 0.0f;
  glm::vec2 min{0.0f}, max{0.0f};  ///< bounds of the outline
  bool operator==(const NavFootprint& o) const = default;
};

/// The first active, enabled NavSurface of the scene (its settings build the mesh).
NavSurface* firstSurface(const Scene& scene);
/// Triangles of every active, enabled NavSurface's colliders.
NavInputGeometry collectWalkable(const Scene& scene);
/// Footprints of every active, enabled NavObstacle, in scene order.
std::vector<NavFootprint> collectObstacles(const Scene& scene);
/// The footprint grown outwards by `distance` on every side (mitred corners).
NavFootprint grown(const NavFootprint& f, float distance);

}  // namespace engine
