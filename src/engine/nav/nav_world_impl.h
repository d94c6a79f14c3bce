// The inside of NavWorld: the Detour mesh and query, the build inputs it keeps for tile
// rebuilds, and the crowd (shared by the world's and the agents' code).
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_tile_builder.h"
#include "engine/nav/nav_world.h"

namespace engine {

/// A Detour point (three floats) as a vector.
inline glm::vec3 toGlm(const float* v) {
  return {v[0], v[1], v[2]};
}

struct NavMeshFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

struct NavWorld::Impl {
  Scene* scene = nullptr;
  NavBuildConfig config;
  glm::vec3 searchExtent{2.0f, 4.0f, 2.0f};
  int maxAgents = 512;
  NavInputGeometry geometry;
  std::vector<NavFootprint> obstacles;  ///< as carved into the current tiles
  glm::vec3 origin{0.0f};
  int tilesX = 0, tilesZ = 0;
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
  std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
  dtQueryFilter filter;
  NavCrowd crowd;
  NavBuildStats built, rebuilt;

  /// Builds tile (tx, tz) from the kept inputs and puts it into the mesh; returns its polys.
  int buildTileAt(int tx, int tz);
  /// Rebuilds every tile touched by the given footprints (grown by the agent radius).
  void rebuildUnder(const std::vector<NavFootprint>& changed);
  /// Rebuilds under obstacles that appeared, moved or went away since the last carve.
  void updateObstacles();
  /// The polygon nearest `p` within `ext`; 0 when there is none.
  dtPolyRef nearest(const glm::vec3& p, const glm::vec3& ext, glm::vec3& onMesh) const;
};

}  // namespace engine
