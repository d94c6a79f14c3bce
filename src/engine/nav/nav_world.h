// The navigation service: the scene's tiled navmesh, its queries and its crowd of agents.
// Game code reaches it as `service<engine::NavWorld>()`.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Scene;
class NavAgent;

/// What the last mesh build (or tile rebuild) did.
struct NavBuildStats {
  int triangles = 0;  ///< walkable input triangles
  int polys = 0;      ///< polygons in the built tiles
  int tiles = 0;      ///< tiles built
  double ms = 0.0;
};

struct NavRaycastHit {
  glm::vec3 point{0.0f};   ///< where the walk along the surface stops (the end if not hit)
  glm::vec3 normal{0.0f};  ///< of the wall hit, in XZ
  float distance = 0.0f;   ///< from the start to `point`, in XZ
};

/// The mesh is built from the walkable NavSurfaces and carved by the NavObstacles when a
/// scene loads, on demand (`build`), or at the first navigation step or query that finds
/// surfaces but no mesh. Obstacles that appear, move, or are disabled or destroyed rebuild
/// the tiles they covered at the next navigation step; agents then plan their paths again.
/// Every query answers on the mesh as it is (false or empty without a mesh).
class NavWorld {
 public:
  explicit NavWorld(Scene* scene);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  /// Builds the whole mesh from the scene now and logs one line; agents re-join the crowd.
  /// False (and no mesh) when the scene has no walkable surface.
  bool build();
  bool built() const;
  const NavBuildStats& lastBuild() const;
  /// The last obstacle-driven tile rebuild (tiles 0: none yet).
  const NavBuildStats& lastTileRebuild() const;

  /// The mesh point nearest `point` within `halfExtents` (the surface's search extent when 0).
  bool nearestPoint(const glm::vec3& point, glm::vec3& onMesh,
                    glm::vec3 halfExtents = glm::vec3(0.0f));
  /// Corners of the shortest walk from `from` to `to` (both snapped to the mesh), start and
  /// end included; towards the nearest reachable point when `to` cannot be reached. Empty
  /// when either end is off the mesh.
  std::vector<glm::vec3> straightPath(const glm::vec3& from, const glm::vec3& to);
  /// Length of straightPath(from, to); negative when there is none.
  float pathLength(const glm::vec3& from, const glm::vec3& to);
  /// Walks along the surface from `from` towards `to`: true when a wall or obstacle edge
  /// stops it first (hit filled in), false when the way is clear (or `from` is off the mesh).
  bool raycast(const glm::vec3& from, const glm::vec3& to, NavRaycastHit& hit);

  /// The frame's navigation: rebuilds tiles under changed obstacles, syncs the agents, moves
  /// them by `dt` scaled seconds (none at 0) and writes their Transforms.
  void step(float dt);
  /// Forgets the mesh and the crowd (the scene was replaced); the next step builds anew.
  void reset();
  /// Agents currently in the crowd.
  int agentCount() const;

  // ---- for NavAgent ----
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
