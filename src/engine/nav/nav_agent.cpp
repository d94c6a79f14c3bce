// NavAgent's operations, answered by the scene's crowd.
#include "engine/nav/nav_agent.h"

#include "engine/engine.h"
#include "engine/nav/nav_world_impl.h"

namespace engine {

// While the agent is in a crowd, that crowd's world answers; before that the engine's service
// does, which can be null, so callers check it.
NavWorld* NavAgent::world() const {
  if (world_) return world_;
  return engine().findService<NavWorld>();
}

bool NavAgent::setDestination(const glm::vec3& target) {
  NavWorld* w = world();
  glm::vec3 snapped = target;
  // Builds the mesh on demand; if there is still none, the target is kept unsnapped and request()
  // snaps it once the agent has joined.
  if (w && (w->built() || w->build())) {
    if (!w->nearestPoint(target, snapped)) return false;
  }
  destination = snapped;
  hasDestination_ = true;
  pathDirty_ = true;
  if (world_) world_->impl().crowd.request(*this);
  return true;
}

void NavAgent::resetPath() {
  // The destination field keeps its value, but sync() ignores it while this flag is false.
  hasDestination_ = false;
  pathDirty_ = false;
  if (world_) world_->impl().crowd.resetTarget(*this);
}

bool NavAgent::warp(const glm::vec3& position) {
  if (world_) return world_->impl().crowd.warp(*this, position);
  // Not in a crowd yet: it joins where it stands at the next navigation step.
  NavWorld* w = world();
  glm::vec3 onMesh = position;
  if (w && (w->built() || w->build()) && !w->nearestPoint(position, onMesh)) return false;
  transform().setPosition(onMesh);
  return true;
}

float NavAgent::remainingDistance() const {
  // True measures the whole corridor, not just the next few corners the crowd keeps.
  return world_ ? world_->impl().crowd.remainingDistance(*this, true) : 0.0f;
}

glm::vec3 NavAgent::velocity() const {
  return world_ ? world_->impl().crowd.velocity(*this) : glm::vec3(0.0f);
}

bool NavAgent::pathPending() const {
  return world_ ? world_->impl().crowd.pathPending(*this) : hasDestination_;
}

bool NavAgent::hasPath() const {
  return world_ && world_->impl().crowd.hasPath(*this);
}

bool NavAgent::reached() const {
  return world_ && world_->impl().crowd.reached(*this);
}

void NavAgent::onDestroy() {
  // The crowd's slots hold raw pointers that sync() and update() dereference, so the agent must
  // leave before it is gone.
  if (world_) world_->impl().crowd.remove(*this);
}

}  // namespace engine
