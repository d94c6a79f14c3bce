// The physics world on Bullet: one body per enabled collider of the scene, fixed-step
// simulation, write-back to Transforms and Rigidbodies, queries and the character sweeps.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/bullet_body.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Scene;
class CharacterMover;

class BulletWorld : public PhysicsWorld {
 public:
  explicit BulletWorld(Scene& scene);
  ~BulletWorld() override;
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  /// Seconds of one simulation step; a frame runs as many as its time covers.
  float fixedTimeStep = 1.0f / 60.0f;
  /// A long frame runs at most this many steps; the rest of its time is dropped.
  int maxStepsPerFrame = 5;

  // ---- PhysicsWorld ----
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
               bool hitTriggers) override;
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                     bool hitTriggers) override;
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                       LayerMask mask) override;
  glm::vec3 gravity() const override;
  void setGravity(const glm::vec3& gravity) override;

  /// The frame's physics: the steps its (scaled) time covers, each followed by the trigger
  /// and contact calls.
  void step(float dt);
  /// Brings every body in line with the scene: new, changed, disabled and hidden colliders,
  /// field values written in code, and objects moved through their Transform. Each physics
  /// step starts with it; queries call it when colliders came or went since the last sync.
  void sync();
  /// What queries and character moves call: a full sync() if colliders may have come or gone
  /// (the scene's lifecycle version moved), else only the transforms that moved since the
  /// last sync (children moved through a parent included). After no move it touches nothing.
  void syncMoved();

  /// Counts of the work the syncs did, for tests and benchmarks.
  struct SyncStats {
    std::uint64_t fullSyncs = 0;    ///< every collider walked
    std::uint64_t movedSyncs = 0;   ///< only the moved list walked
    std::uint64_t movedVisits = 0;  ///< moved transforms looked at by those
  };
  const SyncStats& syncStats() const { return stats_; }
  /// Forgets bodies and pairs whose objects are gone (after a scene change).
  void dropDeadBodies();

  /// Moves a character's capsule by `delta` with collide-and-slide sweeps (CharacterMover).
  std::uint8_t moveCharacter(CharacterMover& mover, const glm::vec3& delta);

  std::size_t bodyCount() const { return bodies_.size(); }
  const ContactTracker& contacts() const { return contacts_; }

 private:
  struct RayHitRecord {
    Body* body;
    float distance;
    glm::vec3 normal;
  };
  std::vector<RayHitRecord> castRay(const Ray& ray, float maxDistance, LayerMask mask,
                                    bool hitTriggers, bool nearestOnly);
  void addBody(Collider& collider, CharacterMover* mover, Rigidbody* rigidbody,
               Rigidbody* objectRigidbody, BodyRecipe recipe, std::uint32_t id);
  void removeBody(Body& b);
  /// The collider's body in this world, if it has one.
  Body* bodyOf(const Collider& collider) const;
  /// Re-checks one collider: rebuilds its body if its recipe changed, else pushes its pose.
  void syncCollider(Collider& c, CharacterMover* mover);
  void pushTransform(Body& b);
  void refreshBounds();
  /// Widens the bounds by a body that moved (cheap; refreshBounds recomputes them).
  void growBounds(const Body& b);
  void applyPendingForces();
  void writeBack();

  Scene& scene_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<Body>> bodies_;
  ContactTracker contacts_;
  std::uint32_t nextId_ = 1;
  std::uint64_t syncs_ = 0;
  std::uint64_t seenLifecycle_ = 0;  ///< the scene's lifecycle version at the last full sync
  SyncStats stats_;
  double accumulator_ = 0.0;
  // Union of the finite bodies' bounds: rays are clipped to it to keep Bullet's casts exact.
  btVector3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
  bool hasBounds_ = false;
  bool boundsDirty_ = true;
};

/// Whether a collider takes its object's Rigidbody into the simulation: a dynamic one goes to
/// the first enabled collider only (the others follow the object like static colliders).
bool simulatesRigidbody(const Collider& collider, const Rigidbody& rigidbody);

/// Whether two bodies belong to one thing: the same object, or an object and one below it
/// (a building and its trigger child, a body and the colliders that ride on it), unless the
/// lower one is a dynamic body of its own. Such pairs neither touch nor report contacts.
bool sameThing(const Body& a, const Body& b);

/// Whether a collider's object layer passes a mask.
inline bool layerInMask(int layer, LayerMask mask) {
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

}  // namespace engine
