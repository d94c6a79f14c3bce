// Position, rotation and scale of a scene object, relative to its parent.
#pragma once

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Scene;

/// Local position/rotation/scale plus world-space accessors through the parent chain.
/// World values are cached: a setter (or a re-parent) marks the subtree dirty, and a read
/// recomputes only the dirty links of its chain, with the same math as a full walk.
class Transform {
 public:
  explicit Transform(GameObject& owner);

  /// Position, rotation and scale relative to the parent. They are set only through the
  /// setters, so that the one place a transform changes is known (caches and physics sync
  /// key off it). Setting the very value it has (bit for bit) changes nothing and marks
  /// nothing: a unit standing still or a pose holding still costs no cascade.
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) {
    if (sameBits(localPosition_, p)) return;
    localPosition_ = p;
    markMoved();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) {
    if (sameBits(localRotation_, q)) return;
    localRotation_ = q;
    markMoved();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) {
    if (sameBits(localScale_, s)) return;
    localScale_ = s;
    markMoved();
  }

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  /// World-space position, rotation and (lossy) scale.
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;
  /// Euler angles in degrees (x pitch, y yaw, z roll), world and local.
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const;  ///< +Z of the object in world space
  glm::vec3 right() const;    ///< +X
  glm::vec3 up() const;       ///< +Y

  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  void translate(const glm::vec3& delta, bool worldSpace = false);
  /// Rotates by Euler degrees about the object's own axes (or world axes).
  void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  /// The world values changed (a setter ran here or on a parent): marks this subtree's
  /// caches dirty, stopping at children already dirty (their own subtrees are too), and
  /// lists every newly dirty transform as moved for the physics sync.
  void markMoved();
  /// World values are not computed yet since the last change.
  bool worldDirty() const { return dirty_; }
  /// A consumer of the moved list (the physics world) keeps something built from this
  /// transform; it stays marked for the transform's life, and the consumer skips moved
  /// transforms without the mark at no cost.
  void watch() { watched_ = true; }
  bool watched() const { return watched_; }

 private:
  friend class Scene;
  void refresh() const;
  /// Marks this (clean) transform and its clean descendants dirty and lists them moved.
  void markSubtree(Scene& scene);
  template <class T>
  static bool sameBits(const T& a, const T& b) {
    // Bits, not ==: -0 and +0 (or two NaNs) differ, and the cache must follow the bits.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  // The flags first, next to the local values, so that a setter and a cascade touch one
  // cache line of the transform.
  GameObject* owner_;
  /// The owner's scene (an object never changes scene), kept here so that a setter marking
  /// the transform moved does not reach into the object for it.
  Scene* scene_;
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
  bool listedMoved_ = false;  ///< in the scene's moved list
  bool watched_ = false;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // The cache. Invariant: a dirty transform has only dirty descendants (a read cleans the
  // whole chain above it), which is why marking can stop at a dirty child (dirty_ above).
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
};

}  // namespace engine
