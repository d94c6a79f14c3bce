// The scene's crowd: one Detour crowd agent per running NavAgent, kept in step with the
// components, moved each frame and written back to their Transforms.
#pragma once

#include <glm/glm.hpp>
#include <vector>

class dtCrowd;
struct dtCrowdAgentParams;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Scene;
class NavAgent;
class NavWorld;

/// Gives avoidance setting 0 of `crowd`, the one every agent uses, Detour's adaptive sampling
/// at medium quality.
void setCrowdAvoidance(dtCrowd& crowd);
/// Detour's parameters for a crowd agent joining with `agent`'s fields.
dtCrowdAgentParams crowdAgentParams(const NavAgent& agent);

class NavCrowd {
 public:
  NavCrowd();
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  /// (Re)creates the crowd on `mesh`; every agent leaves it and joins again at the next sync.
  void init(dtNavMesh* mesh, int maxAgents, float maxAgentRadius);
  /// Every agent leaves; the crowd is gone until the next init.
  void clear();
  bool ready() const { return crowd_ != nullptr; }

  /// Agents that started running join, those that stopped leave, changed fields and new
  /// destinations reach Detour, agents moved by hand are warped, and halted agents stop.
  void sync(NavWorld& world, const Scene& scene, const glm::vec3& searchExtent, float dt);
  /// Moves the crowd by dt (> 0) and writes positions and turns to the Transforms.
  void update(float dt);
  /// Every agent with a destination plans its path again (the mesh changed).
  void replanAll();

  // ---- for NavAgent ----
  void remove(NavAgent& agent);
  /// Hands the agent's destination to Detour (snapped within the extent); false when off the mesh.
  bool request(NavAgent& agent);
  bool warp(NavAgent& agent, const glm::vec3& position);
  void resetTarget(NavAgent& agent);
  float remainingDistance(const NavAgent& agent, bool exact) const;
  glm::vec3 velocity(const NavAgent& agent) const;
  bool pathPending(const NavAgent& agent) const;
  bool hasPath(const NavAgent& agent) const;
  /// Has a path with at most its stopping distance left (or came to rest within its radius
  /// of that, as near as Detour lets it come to a goal on the mesh's edge).
  bool reached(const NavAgent& agent) const;
  int count() const { return static_cast<int>(active_.size()); }
  /// The raw Detour crowd (benchmarks compare against it).
  dtCrowd* detour() const { return crowd_; }

 private:
  bool add(NavWorld& world, NavAgent& agent);
  void removeIndex(int index);
  /// Whether the agent is at its stop this frame (keeps what arrival needs between frames).
  bool arrival(NavAgent& agent, float dt);
  void applyParams(NavAgent& agent, bool halted);
  void writeBack(NavAgent& agent, float dt);

  dtCrowd* crowd_ = nullptr;
  const dtNavMeshQuery* query_ = nullptr;
  std::vector<NavAgent*> slots_;  ///< by crowd index
  std::vector<int> active_;       ///< crowd indices in use
  glm::vec3 extent_{2.0f, 4.0f, 2.0f};
  unsigned pass_ = 0;
  bool reportedFull_ = false;
};

}  // namespace engine
