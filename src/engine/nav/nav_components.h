// The scene-data side of navigation: the walkable ground (NavSurface) and the obstacles the
// mesh is carved around (NavObstacle).
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

/// Marks its object's Collider as walkable ground and holds the mesh's build settings (the
/// first active surface of the scene gives them). Box and mesh colliders give their top
/// faces; a plane gives a `planeSize` rectangle in its object's XZ plane.
class NavSurface : public Component {
 public:
  float agentRadius = 0.5f;     ///< clearance kept from walls and obstacles (m)
  float agentHeight = 2.0f;     ///< head room an agent needs (m)
  float agentMaxClimb = 0.4f;   ///< highest step an agent walks up (m)
  float agentMaxSlope = 45.0f;  ///< steepest walkable slope (degrees)
  float cellSize = 0.3f;        ///< horizontal voxel size (m)
  float cellHeight = 0.2f;      ///< vertical voxel size (m)
  int tileSize = 48;            ///< tile side in cells; obstacle changes rebuild whole tiles
  glm::vec2 planeSize{100.0f, 100.0f};       ///< extent of a plane collider (local units)
  glm::vec3 searchExtent{2.0f, 4.0f, 2.0f};  ///< half extents for snapping points to the mesh
  int maxAgents = 512;                       ///< crowd capacity
};

/// Carves its object's Collider footprint (seen from above, grown by the agent radius) out of
/// the mesh. Without a Collider, the box `center`/`size` (local units) stands in. Destroying,
/// disabling, hiding or moving it rebuilds the tiles it covered at the next navigation step.
class NavObstacle : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

}  // namespace engine
