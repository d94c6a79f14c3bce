// World-space transform math through the parent chain, cached with dirty flags.
#include "engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

// The object's scene is set before its transform is built (declaration order in GameObject).
Transform::Transform(GameObject& owner) : owner_(&owner), scene_(&owner.scene()) {}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::markMoved() {
  if (dirty_) {
    // Already dirty: so is the subtree (see the invariant); it only needs listing again if
    // the physics sync took it off the list in between without reading it.
    if (!listedMoved_) scene_->noteMoved(*this);
    return;
  }
  markSubtree(*scene_);
}

void Transform::markSubtree(Scene& scene) {
  dirty_ = true;
  scene.noteMoved(*this);
  // The scene is handed down: a child is one object further, not two.
  for (GameObject* c : owner_->children()) {
    Transform& t = c->transform();
    if (!t.dirty_) {
      t.markSubtree(scene);
    } else if (!t.listedMoved_) {
      scene.noteMoved(t);
    }
  }
}

void Transform::refresh() const {
  // The same products, in the same order, as walking the chain from scratch: results are
  // bit-identical to the uncached computation (transform_chain.h).
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    if (p->dirty_) p->refresh();  // the chain above first
    const glm::mat4& pw = p->world_;
    world_ = pw * local;
    worldPosition_ = glm::vec3(pw * glm::vec4(localPosition_, 1.0f));
    worldRotation_ = p->worldRotation_ * localRotation_;
    worldScale_ = p->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
  inverseDirty_ = true;
}

glm::mat4 Transform::localToWorld() const {
  if (dirty_) refresh();
  return world_;
}

glm::mat4 Transform::worldToLocal() const {
  if (dirty_) refresh();
  if (inverseDirty_) {
    inverse_ = glm::inverse(world_);
    inverseDirty_ = false;
  }
  return inverse_;
}

glm::vec3 Transform::position() const {
  if (dirty_) refresh();
  return worldPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
  if (Transform* p = parent()) {
    setLocalPosition(p->inverseTransformPoint(world));
  } else {
    setLocalPosition(world);
  }
}

glm::quat Transform::rotation() const {
  if (dirty_) refresh();
  return worldRotation_;
}

void Transform::setRotation(const glm::quat& world) {
  if (Transform* p = parent()) {
    setLocalRotation(glm::inverse(p->rotation()) * world);
  } else {
    setLocalRotation(world);
  }
}

glm::vec3 Transform::lossyScale() const {
  if (dirty_) refresh();
  return worldScale_;
}

glm::vec3 Transform::eulerAngles() const {
  return glm::degrees(glm::eulerAngles(rotation()));
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
  setRotation(glm::quat(glm::radians(degrees)));
}
glm::vec3 Transform::localEulerAngles() const {
  return glm::degrees(glm::eulerAngles(localRotation_));
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  setLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  if (dirty_) refresh();
  return glm::vec3(world_ * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  if (dirty_ || inverseDirty_) worldToLocal();
  return glm::vec3(inverse_ * glm::vec4(world, 1.0f));
}

void Transform::translate(const glm::vec3& delta, bool worldSpace) {
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  glm::quat q(glm::radians(eulerDegrees));
  if (worldSpace) {
    setRotation(q * rotation());
  } else {
    setLocalRotation(localRotation_ * q);
  }
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // quatLookAtLH looks down +Z, which is this engine's forward axis.
  setRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace engine
