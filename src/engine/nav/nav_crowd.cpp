// The crowd's bookkeeping: agents joining and leaving, their fields reaching Detour, halts,
// warps, the frame's move and the write-back to Transforms.
#include "engine/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world_impl.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine {
namespace {

// Detour slows agents down over the last two radii and never quite arrives: an agent this
// close to the end of its path counts as there.
constexpr float kArrival = 0.05f;
constexpr int kMaxStraight = 256;

bool pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

/// The parameters that follow the agent's fields (its speed as given: 0 while it is halted).
void setAgentFields(dtCrowdAgentParams& params, const NavAgent& a, float speed) {
  params.radius = a.radius;
  params.height = a.height;
  params.maxAcceleration = a.acceleration;
  params.maxSpeed = speed;
  params.collisionQueryRange = a.radius * 12.0f;
  params.pathOptimizationRange = a.radius * 30.0f;
}

}  // namespace

void setCrowdAvoidance(dtCrowd& crowd) {
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  params.velBias = 0.5f;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  crowd.setObstacleAvoidanceParams(0, &params);
}

dtCrowdAgentParams crowdAgentParams(const NavAgent& a) {
  dtCrowdAgentParams params{};
  setAgentFields(params, a, a.speed);
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 0;
  params.separationWeight = 2.0f;
  return params;
}

NavCrowd::NavCrowd() = default;
NavCrowd::~NavCrowd() {
  clear();
}

void NavCrowd::init(dtNavMesh* mesh, int maxAgents, float maxAgentRadius) {
  clear();
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(maxAgents, maxAgentRadius, mesh)) {
    log("navigation crowd could not be created");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  setCrowdAvoidance(*crowd_);
  query_ = crowd_->getNavMeshQuery();
  slots_.assign(static_cast<std::size_t>(maxAgents), nullptr);
  reportedFull_ = false;
}

void NavCrowd::clear() {
  for (int index : active_) {
    if (NavAgent* a = slots_[static_cast<std::size_t>(index)]) {
      a->world_ = nullptr;
      a->crowdIndex_ = -1;
    }
  }
  active_.clear();
  slots_.clear();
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  query_ = nullptr;
}

bool NavCrowd::add(NavWorld& world, NavAgent& a) {
  const glm::vec3 p = a.transform().position();
  glm::vec3 onMesh;
  if (!world.impl().nearest(p, extent_, onMesh)) return false;  // off the mesh: tried again
  const dtCrowdAgentParams params = crowdAgentParams(a);
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  const int index = crowd_->addAgent(pos, &params);
  if (index < 0) {
    if (!reportedFull_) log("navigation crowd is full: an agent waits for a free place");
    reportedFull_ = true;
    return false;
  }
  slots_[static_cast<std::size_t>(index)] = &a;
  active_.push_back(index);
  a.world_ = &world;
  a.crowdIndex_ = index;
  a.written_ = p;  // the Transform is moved to the mesh at the next write-back
  a.appliedSpeed_ = a.speed;
  a.appliedAccel_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
  a.halted_ = false;
  a.reached_ = false;
  if (a.hasDestination_) a.pathDirty_ = true;
  return true;
}

void NavCrowd::removeIndex(int index) {
  crowd_->removeAgent(index);
  NavAgent*& slot = slots_[static_cast<std::size_t>(index)];
  if (slot) {
    slot->world_ = nullptr;
    slot->crowdIndex_ = -1;
  }
  slot = nullptr;
  std::erase(active_, index);
}

void NavCrowd::remove(NavAgent& a) {
  if (crowd_ && a.crowdIndex_ >= 0 && slots_[static_cast<std::size_t>(a.crowdIndex_)] == &a) {
    removeIndex(a.crowdIndex_);
  }
  a.world_ = nullptr;
  a.crowdIndex_ = -1;
}

bool NavCrowd::request(NavAgent& a) {
  a.pathDirty_ = false;
  a.reached_ = false;
  a.requested_ = a.destination;
  glm::vec3 onMesh;
  dtPolyRef ref = 0;
  if (a.world_) ref = a.world_->impl().nearest(a.destination, extent_, onMesh);
  if (!ref) {
    // Refused: the agent stands where it is until it is given a reachable destination.
    crowd_->resetMoveTarget(a.crowdIndex_);
    a.hasDestination_ = false;
    return false;
  }
  a.destination = a.requested_ = onMesh;
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  return crowd_->requestMoveTarget(a.crowdIndex_, ref, pos);
}

void NavCrowd::resetTarget(NavAgent& a) {
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->resetMoveTarget(a.crowdIndex_);
}

bool NavCrowd::warp(NavAgent& a, const glm::vec3& position) {
  NavWorld* world = a.world_;
  glm::vec3 onMesh;
  if (!world || !world->impl().nearest(position, extent_, onMesh)) return false;
  // Detour has no teleport: the agent leaves and joins again at the new place.
  removeIndex(a.crowdIndex_);
  a.transform().setPosition(onMesh);
  if (!add(*world, a)) return false;
  a.written_ = onMesh;
  return true;
}

void NavCrowd::applyParams(NavAgent& a, bool halted) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  const float speed = halted ? 0.0f : a.speed;
  if (halted && !a.halted_) {
    // Halting stops the agent where it stands; its path is kept for the release.
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
  }
  a.halted_ = halted;
  if (speed == a.appliedSpeed_ && a.acceleration == a.appliedAccel_ &&
      a.radius == a.appliedRadius_ && a.height == a.appliedHeight_) {
    return;
  }
  dtCrowdAgentParams params = ag->params;
  setAgentFields(params, a, speed);
  crowd_->updateAgentParameters(a.crowdIndex_, &params);
  a.appliedSpeed_ = speed;
  a.appliedAccel_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
}

void NavCrowd::sync(NavWorld& world, const Scene& scene, const glm::vec3& searchExtent, float dt) {
  if (!crowd_) return;
  extent_ = searchExtent;
  ++pass_;
  for (Component* c : scene.findAllOfType(typeid(NavAgent))) {
    if (!c->enabled()) continue;
    auto& a = static_cast<NavAgent&>(*c);
    if (a.crowdIndex_ < 0 && !add(world, a)) continue;
    a.seen_ = pass_;
    // Moved by hand since the last write-back: that is a warp.
    const glm::vec3 p = a.transform().position();
    if (glm::dot(p - a.written_, p - a.written_) > 1e-6f && !warp(a, p)) continue;
    if (a.hasDestination_ && (a.pathDirty_ || a.destination != a.requested_)) request(a);
    a.reached_ = arrival(a, dt);
    applyParams(a, a.isStopped || a.reached_);
  }
  // Whoever was not seen is disabled or hidden (destroyed ones left in onDestroy).
  for (std::size_t i = active_.size(); i-- > 0;) {
    const int index = active_[i];
    if (slots_[static_cast<std::size_t>(index)]->seen_ != pass_) removeIndex(index);
  }
}

void NavCrowd::update(float dt) {
  if (!crowd_) return;
  crowd_->update(dt, nullptr);
  for (int index : active_) writeBack(*slots_[static_cast<std::size_t>(index)], dt);
}

void NavCrowd::writeBack(NavAgent& a, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  const glm::vec3 p = toGlm(ag->npos);
  Transform& t = a.transform();
  t.setPosition(p);
  a.written_ = p;
  const glm::vec2 flat(ag->vel[0], ag->vel[2]);
  if (glm::dot(flat, flat) < 1e-4f) return;
  // Turn towards the walking direction (+Z forward) by at most angularSpeed this frame.
  const glm::quat want = glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0, 1, 0));
  const glm::quat have = t.rotation();
  const float cosHalf = std::min(std::abs(glm::dot(have, want)), 1.0f);
  const float angle = glm::degrees(2.0f * std::acos(cosHalf));
  const float step = a.angularSpeed * dt;
  if (angle <= step || angle < 1e-3f) {
    t.setRotation(want);
  } else {
    t.setRotation(glm::slerp(have, want, step / angle));
  }
}

void NavCrowd::replanAll() {
  for (int index : active_) {
    NavAgent& a = *slots_[static_cast<std::size_t>(index)];
    if (a.hasDestination_) a.pathDirty_ = true;
  }
}

float NavCrowd::remainingDistance(const NavAgent& a, bool exact) const {
  if (!crowd_ || a.crowdIndex_ < 0) return 0.0f;
  const dtCrowdAgent& ag = *crowd_->getAgent(a.crowdIndex_);
  if (a.pathDirty_ || pending(ag)) return std::numeric_limits<float>::infinity();
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
  const float* corners = ag.cornerVerts;
  int n = ag.ncorners;
  const bool complete = n > 0 && (ag.cornerFlags[n - 1] & DT_STRAIGHTPATH_END);
  float straight[kMaxStraight * 3];
  if (!complete && (exact || n == 0)) {
    // The crowd keeps only the next few corners: the rest comes from the corridor.
    int count = 0;
    query_->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                             ag.corridor.getPathCount(), straight, nullptr, nullptr, &count,
                             kMaxStraight);
    corners = straight;
    n = count;
  }
  float d = 0.0f;
  const float* prev = ag.npos;
  for (int i = 0; i < n; ++i) {
    d += dtVdist(prev, &corners[i * 3]);
    prev = &corners[i * 3];
  }
  return d;
}

bool NavCrowd::reached(const NavAgent& a) const {
  return a.reached_ && !a.pathDirty_ && hasPath(a);
}

bool NavCrowd::arrival(NavAgent& a, float dt) {
  const float lastLeft = a.lastLeft_;
  a.lastLeft_ = std::numeric_limits<float>::infinity();
  if (!a.hasDestination_ || a.pathDirty_ || !hasPath(a)) return false;
  // The cheap look at the next corners first: most agents are far from their goal.
  const float near = a.stoppingDistance + std::max(kArrival, a.radius);
  if (remainingDistance(a, false) > near) return false;
  const float left = remainingDistance(a, true);
  a.lastLeft_ = left;
  if (left <= a.stoppingDistance + kArrival) return true;
  if (a.reached_ && left <= near) return true;  // arrived, nudged a little by others
  // Detour keeps an agent a radius from the mesh's edges, so a goal on an edge is only come
  // near: the agent slides about it. Closing in slower than 5% of its speed, within its radius,
  // it has arrived. (A plain approach closes faster than that until kArrival: Detour slows an
  // agent in proportion to the distance over the last two radii.)
  return dt > 0.0f && left <= near && lastLeft - left < 0.05f * a.speed * dt;
}

glm::vec3 NavCrowd::velocity(const NavAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return glm::vec3(0.0f);
  return toGlm(crowd_->getAgent(a.crowdIndex_)->vel);
}

bool NavCrowd::pathPending(const NavAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return a.hasDestination_;
  return a.pathDirty_ || pending(*crowd_->getAgent(a.crowdIndex_));
}

bool NavCrowd::hasPath(const NavAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0 || a.pathDirty_) return false;
  const dtCrowdAgent& ag = *crowd_->getAgent(a.crowdIndex_);
  return ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.corridor.getPathCount() > 0;
}

}  // namespace engine
