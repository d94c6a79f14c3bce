// Inside the physics layer: one Bullet body per collider, and glm <-> Bullet conversions.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/physics/collider.h"

namespace engine {

class Rigidbody;
class CharacterMover;

inline btVector3 toBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

/// Everything the Bullet body of a collider was built from. A difference means the body is
/// rebuilt (scale is baked into the shape, so a new world scale rebuilds it too).
struct BodyRecipe {
  std::string type;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  bool isTrigger = false;
  glm::vec3 scale{1.0f};
  // The rigid body on the same object, if any.
  bool hasRigidbody = false;
  float mass = 0.0f;
  bool isKinematic = false;
  bool useGravity = true;
  bool freezeRotation = false;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  // "mesh": the object's Shape.
  std::string mesh;
  glm::vec3 meshSize{1.0f};
  glm::vec3 meshOffset{0.0f};
  bool upright = false;  ///< character movers keep their capsule upright

  bool operator==(const BodyRecipe&) const = default;
};

/// How a body takes part in the simulation.
enum class Motion { Static, Kinematic, Dynamic };

/// The Bullet side of one collider. Lives in the world's map until the collider is disabled,
/// its object deactivated or destroyed, or the scene changes.
struct Body {
  Collider* collider = nullptr;
  /// The owner's life record: read before touching `collider`, which dies with its object.
  std::shared_ptr<ObjectLife> life;
  Rigidbody* rigidbody = nullptr;
  CharacterMover* mover = nullptr;
  std::uint32_t id = 0;  ///< creation order, for stable pair keys and event order
  std::uint64_t seen = 0;

  BodyRecipe recipe;
  Motion motion = Motion::Static;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btDefaultMotionState> motionState;
  std::unique_ptr<btRigidBody> body;

  // What was last synced, to notice moves and writes made through the components.
  glm::vec3 objectPosition{0.0f};
  glm::quat objectRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
  glm::vec3 velocityBeforeStep{0.0f};

  bool alive() const { return life && life->object != nullptr; }
  /// Still takes part: alive, on an active object, enabled.
  bool usable() const {
    return alive() && collider->enabled() && collider->gameObject().activeInHierarchy();
  }
  GameObject& object() const { return collider->gameObject(); }
  bool isTrigger() const { return recipe.isTrigger; }
  /// The collider's world offset from its object (center, scaled and turned).
  glm::vec3 worldOffset(const glm::quat& objectRotation) const;
  /// The Bullet pose for an object pose.
  btTransform poseFor(const glm::vec3& position, const glm::quat& rotation) const;
};

/// The recipe for a collider as it stands now.
BodyRecipe recipeFor(Collider& collider, Rigidbody* rigidbody, bool upright);
/// Builds the shape and the Bullet body for `b` from its recipe at its object's pose.
void buildBody(Body& b);

}  // namespace engine
