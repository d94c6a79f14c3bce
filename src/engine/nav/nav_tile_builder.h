// Builds one navmesh tile with Recast: rasterise the walkable triangles, keep the agent's
// clearance, carve the obstacles and turn the result into Detour tile data.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/nav/nav_geometry.h"

namespace engine {

/// The build settings, taken from the scene's NavSurface.
struct NavBuildConfig {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  int tileSize = 48;
  float tileWorldSize() const { return static_cast<float>(tileSize) * cellSize; }
};

/// Detour tile data (owned by the caller, freed with dtFree unless handed to a dtNavMesh
/// with DT_TILE_FREE_DATA), or null data for a tile with no walkable area.
struct NavTileData {
  unsigned char* data = nullptr;
  int size = 0;
  int polys = 0;
};

/// Builds tile (tx, tz) of a mesh whose tile grid starts at `origin`. Obstacle footprints
/// are grown by the agent radius here.
NavTileData buildTile(const NavInputGeometry& geometry, const std::vector<NavFootprint>& obstacles,
                      const NavBuildConfig& config, const glm::vec3& origin, int tx, int tz);

}  // namespace engine
