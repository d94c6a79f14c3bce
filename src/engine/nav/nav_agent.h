// A unit that walks on the navmesh: destination, speed, stopping distance, halt/release.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

class NavWorld;

/// Moves its object over the navmesh towards `destination`, avoiding the other agents, and
/// writes the result to its Transform (position, and a turn towards the velocity at
/// `angularSpeed`) at the navigation step, right after physics. It joins the scene's crowd at
/// the first navigation step it is active and enabled on the mesh, and leaves it when it is
/// disabled, hidden or destroyed. Moving its Transform by hand warps it.
///
/// Scene data: {"type": "NavAgent", "speed": 3.5, "stoppingDistance": 1, "destination": [..]}
/// (a destination in the data is walked to from the start).
class NavAgent : public Component {
 public:
  glm::vec3 destination{0.0f};    ///< where it walks (snapped to the mesh once requested)
  float speed = 3.5f;             ///< top speed (m/s)
  float acceleration = 8.0f;      ///< m/s²
  float angularSpeed = 120.0f;    ///< turn rate towards the walking direction (degrees/s)
  float stoppingDistance = 0.0f;  ///< stops once the path left is this short (m)
  float radius = 0.5f;            ///< for avoidance between agents (m)
  float height = 2.0f;            ///< m
  bool isStopped = false;         ///< true halts in place keeping the path; false walks on

  /// Walks to the point of the mesh nearest `target` within the surface's search extent.
  /// Returns false, changing nothing, when no mesh point is that near (once the mesh exists;
  /// before it is built the target is kept and snapped when the agent joins).
  bool setDestination(const glm::vec3& target);
  /// Drops the destination and stands still (keeps no path).
  void resetPath();
  /// Moves to the mesh point nearest `position` at once, keeping the destination. False when
  /// the point is not near the mesh.
  bool warp(const glm::vec3& position);

  /// Length of the path left (along its corners); 0 without a path, infinity while pending.
  float remainingDistance() const;
  /// Current velocity (m/s), zero while stopped.
  glm::vec3 velocity() const;
  /// A destination was asked for and its path is still being searched.
  bool pathPending() const;
  /// The agent follows a path (complete or partial).
  bool hasPath() const;
  /// Has a path and at most `stoppingDistance` of it is left (a goal on the mesh's edge, which
  /// Detour keeps agents a radius from, counts once the agent rests within its radius of it).
  bool reached() const;
  /// Standing in the crowd, on the mesh.
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  bool hasDestination() const { return hasDestination_; }

  void onDestroy() override;

 private:
  friend class NavCrowd;
  friend struct NavAgentDataAccess;
  NavWorld* world() const;

  NavWorld* world_ = nullptr;  ///< set while in a crowd
  int crowdIndex_ = -1;
  bool hasDestination_ = false;
  bool pathDirty_ = false;      ///< destination changed since it was handed to the crowd
  glm::vec3 requested_{0.0f};   ///< destination as last handed to the crowd
  glm::vec3 written_{0.0f};     ///< position the crowd last wrote to the Transform
  unsigned seen_ = 0;           ///< crowd sync pass that last saw it running
  float appliedSpeed_ = -1.0f;  ///< top speed the crowd has (0 while halted)
  float appliedAccel_ = -1.0f, appliedRadius_ = -1.0f, appliedHeight_ = -1.0f;
  bool halted_ = false;
  bool reached_ = false;   ///< at its stop, as of the last navigation step
  float lastLeft_ = 0.0f;  ///< path left at the last step, when near the stop
};

}  // namespace engine
