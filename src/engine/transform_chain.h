// The uncached walk up the parent chain: the reference Transform's cache is checked and
// measured against (tests and benchmarks), not for game code.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/transform.h"

namespace engine::chain {

/// localToWorld computed from the local values of every transform up to the root.
inline glm::mat4 localToWorld(const Transform& t) {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                    glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
  if (const Transform* p = t.parent()) return localToWorld(*p) * local;
  return local;
}

/// World position: the parent's localToWorld applied to the local position.
inline glm::vec3 position(const Transform& t) {
  if (const Transform* p = t.parent()) {
    return glm::vec3(localToWorld(*p) * glm::vec4(t.localPosition(), 1.0f));
  }
  return t.localPosition();
}

inline glm::quat rotation(const Transform& t) {
  if (const Transform* p = t.parent()) return rotation(*p) * t.localRotation();
  return t.localRotation();
}

inline glm::vec3 lossyScale(const Transform& t) {
  if (const Transform* p = t.parent()) return lossyScale(*p) * t.localScale();
  return t.localScale();
}

}  // namespace engine::chain
