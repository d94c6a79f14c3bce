// Inside the physics layer: the Bullet body built for one collider, and glm <-> Bullet helpers.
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

/// How a body takes part in the simulation.
enum class Motion { Static, Kinematic, Dynamic };

/// Everything the Bullet shape and body of a collider were built from. A difference means the
/// body is rebuilt (the world scale is baked into the shape, so a new scale rebuilds it too).
struct BodyRecipe {
  std::string type;
  bool plane = false;  ///< type "plane" (kept apart: tested for every body on every query)
  bool mesh = false;   ///< type "mesh"
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  bool isTrigger = false;
  glm::vec3 scale{1.0f};
  Motion motion = Motion::Static;
  float mass = 0.0f;
  bool useGravity = true;
  bool freezeRotation = false;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  // "mesh" colliders: the object's Shape.
  std::string meshName;
  glm::vec3 meshSize{1.0f};
  glm::vec3 meshOffset{0.0f};
  bool upright = false;  ///< character movers: the capsule stays upright when the object turns

  bool operator==(const BodyRecipe&) const = default;
};

/// The Bullet side of one collider. Lives in the world until the collider is disabled, its
/// object deactivated or destroyed, or the scene changes.
struct Body {
  Collider* collider = nullptr;
  /// The owner's life record.
  std::shared_ptr<ObjectLife> life;
  /// The collider's own life record: checked before touching `collider`, which dies with its
  /// object or when it is removed from it.
  std::shared_ptr<ComponentLife> colliderLife;
  Rigidbody* rigidbody = nullptr;        ///< the Rigidbody this body simulates, if any
  Rigidbody* objectRigidbody = nullptr;  ///< the object's Rigidbody (enabled or not), if any
  CharacterMover* mover = nullptr;
  const void* world = nullptr;          ///< the world that owns it
  std::size_t slot = 0;                 ///< index in the world's body list
  std::uint32_t componentsVersion = 0;  ///< of the object when `objectRigidbody` was found
  std::uint32_t id = 0;                 ///< creation order: stable pair keys and event order
  std::uint64_t seenInSync = 0;

  BodyRecipe recipe;
  std::unique_ptr<btTriangleMesh> triangles;  ///< mesh colliders: outlives the shape
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;

  // What was last synced, to notice moves and writes made through the components.
  glm::vec3 objectPosition{0.0f};
  glm::quat objectRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};
  /// Linear velocity during the last physics step (for the contacts it made).
  glm::vec3 stepVelocity{0.0f};

  bool alive() const { return colliderLife && colliderLife->component != nullptr; }
  /// Still takes part: alive, on an active object, enabled.
  bool usable() const;
  GameObject& object() const { return *life->object; }
  bool isTrigger() const { return recipe.isTrigger; }
  bool isPlane() const { return recipe.plane; }
  /// The Bullet pose for an object pose (the collider centre is scaled and turned with it).
  btTransform poseFor(const glm::vec3& position, const glm::quat& rotation) const;
  /// The object position that puts the collider centre at a Bullet pose.
  glm::vec3 objectPositionFor(const btTransform& pose) const;
};

/// The recipe for a collider as it stands now (reads its object's Rigidbody and Shape).
BodyRecipe recipeFor(Collider& collider, Rigidbody* rigidbody, bool isMover);
/// recipeFor(collider, rigidbody, isMover) == recipe, without building a new recipe.
bool recipeHolds(const BodyRecipe& recipe, Collider& collider, Rigidbody* rigidbody, bool isMover);
/// Builds the shape and the Bullet body of `b` from its recipe at its object's pose.
void buildBody(Body& b);

/// The game body behind a Bullet collision object (its user pointer), or nullptr.
inline Body* ownerBody(const btCollisionObject* o) {
  return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
