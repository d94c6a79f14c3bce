// The Bullet world's bodies and simulation: keeping bodies in line with the scene, fixed
// steps, forces, and writing the results back to Transforms and Rigidbodies.
#include "engine/physics/bullet_world.h"

#include <algorithm>

#include "engine/physics/character_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace engine {
namespace {

// Broad-phase groups: solid static and kinematic bodies never pair with each other (nothing
// to report or resolve), everything else pairs with everything.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

bool isAbove(const GameObject& upper, const GameObject& lower) {
  for (const GameObject* p = lower.parent(); p; p = p->parent()) {
    if (p == &upper) return true;
  }
  return false;
}

/// The broad phase's pair test: the groups first, then the parts of one thing are kept apart.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
      return false;
    }
    auto* a =
        static_cast<Body*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b =
        static_cast<Body*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    return !a || !b || !a->alive() || !b->alive() || !sameThing(*a, *b);
  }
};

}  // namespace

bool simulatesRigidbody(const Collider& collider, const Rigidbody& rigidbody) {
  if (rigidbody.isKinematic || !rigidbody.enabled()) return true;
  // A falling object is one body: its first enabled collider; the others ride along with it.
  for (const auto& c : collider.gameObject().components()) {
    auto* other = dynamic_cast<const Collider*>(c.get());
    if (other && other->enabled() && !dynamic_cast<const CharacterMover*>(other)) {
      return other == &collider;
    }
  }
  return false;
}

bool sameThing(const Body& a, const Body& b) {
  const GameObject& oa = a.object();
  const GameObject& ob = b.object();
  if (&oa == &ob) return true;
  if (isAbove(oa, ob)) return b.recipe.motion != Motion::Dynamic;
  if (isAbove(ob, oa)) return a.recipe.motion != Motion::Dynamic;
  return false;
}

BulletWorld::BulletWorld(Scene& scene)
    : scene_(scene),
      pairFilter_(std::make_unique<PairFilter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // A box landing on a plane gets all its corner contacts at once (with one per step it lands
  // on a corner first, then spins and slides away).
  config_->setPlaneConvexMultipointIterations();
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  scene_.setTrackMoves(true);
}

BulletWorld::~BulletWorld() {
  scene_.setTrackMoves(false);
  contacts_.clear();
  while (!bodies_.empty()) removeBody(*bodies_.back());
}

glm::vec3 BulletWorld::gravity() const {
  return toGlm(world_->getGravity());
}

void BulletWorld::setGravity(const glm::vec3& gravity) {
  world_->setGravity(toBt(gravity));
  // Bodies that opted out of gravity keep none.
  for (auto& b : bodies_) {
    if (b->recipe.motion == Motion::Dynamic && !b->recipe.useGravity) {
      b->body->setGravity(btVector3(0, 0, 0));
    }
  }
}

Body* BulletWorld::bodyOf(const Collider& collider) const {
  Body* b = collider.physicsBody_;
  return b && b->world == this ? b : nullptr;
}

void BulletWorld::addBody(Collider& collider, CharacterMover* mover, Rigidbody* rigidbody,
                          Rigidbody* objectRigidbody, BodyRecipe recipe, std::uint32_t id) {
  auto owned = std::make_unique<Body>();
  Body& b = *owned;
  b.collider = &collider;
  b.life = collider.gameObject().life();
  b.colliderLife = collider.life();
  b.mover = mover;
  b.rigidbody = rigidbody;
  b.objectRigidbody = objectRigidbody;
  b.componentsVersion = collider.gameObject().componentsVersion();
  b.world = this;
  b.id = id;
  b.recipe = std::move(recipe);
  b.seenInSync = syncs_;
  buildBody(b);
  int group = kStaticGroup, mask = kAllGroups ^ kStaticGroup;
  if (b.isTrigger()) {
    group = kTriggerGroup;
    mask = kAllGroups;
  } else if (b.recipe.motion == Motion::Dynamic) {
    group = kDynamicGroup;
    mask = kAllGroups;
  }
  world_->addRigidBody(b.body.get(), group, mask);
  if (b.recipe.motion == Motion::Dynamic && !b.recipe.useGravity) {
    b.body->setGravity(btVector3(0, 0, 0));  // addRigidBody handed it the world's
  }
  b.slot = bodies_.size();
  collider.physicsBody_ = &b;
  collider.transform().watch();  // from now on its moves are looked at
  bodies_.push_back(std::move(owned));
  boundsDirty_ = true;
}

void BulletWorld::removeBody(Body& b) {
  world_->removeRigidBody(b.body.get());
  // The collider is only touched while its object lives (it dies with it).
  if (b.alive() && b.collider->physicsBody_ == &b) b.collider->physicsBody_ = nullptr;
  std::size_t slot = b.slot;
  if (slot + 1 != bodies_.size()) {
    std::swap(bodies_[slot], bodies_.back());
    bodies_[slot]->slot = slot;
  }
  bodies_.pop_back();
  boundsDirty_ = true;
}

void BulletWorld::dropDeadBodies() {
  for (std::size_t i = bodies_.size(); i-- > 0;) {
    if (!bodies_[i]->alive()) removeBody(*bodies_[i]);
  }
}

void BulletWorld::syncCollider(Collider& c, CharacterMover* mover) {
  if (!c.enabled()) return;
  Body* b = bodyOf(c);
  GameObject& o = c.gameObject();
  Rigidbody* own = nullptr;
  if (!mover) {
    // The same component list means the same Rigidbody: no look-up.
    own = b && b->componentsVersion == o.componentsVersion() ? b->objectRigidbody
                                                             : o.getComponent<Rigidbody>();
  }
  Rigidbody* rb = own && simulatesRigidbody(c, *own) ? own : nullptr;
  if (b && b->rigidbody == rb && recipeHolds(b->recipe, c, rb, mover != nullptr)) {
    b->seenInSync = syncs_;
    pushTransform(*b);
    return;
  }
  // New, or built from different values: (re)build, keeping the id so touching pairs last.
  std::uint32_t id = b ? b->id : nextId_++;
  if (b) removeBody(*b);
  addBody(c, mover, rb, own, recipeFor(c, rb, mover != nullptr), id);
}

void BulletWorld::sync() {
  ++syncs_;
  ++stats_.fullSyncs;
  seenLifecycle_ = scene_.lifecycleVersion();
  for (Collider* c : scene_.findAll<Collider>()) syncCollider(*c, nullptr);
  for (CharacterMover* c : scene_.findAll<CharacterMover>()) syncCollider(*c, c);
  // Whatever was not visited is destroyed, removed, disabled or hidden: it leaves the world.
  for (std::size_t i = bodies_.size(); i-- > 0;) {
    if (bodies_[i]->seenInSync != syncs_) removeBody(*bodies_[i]);
  }
  scene_.clearMoved();  // every pose was just read
}

void BulletWorld::syncMoved() {
  if (scene_.lifecycleVersion() != seenLifecycle_) {
    sync();
    return;
  }
  ++stats_.movedSyncs;
  // Nothing came or went since the last sync, so every body is up to date but for the
  // objects moved since: only their colliders are looked at.
  for (Transform* t : scene_.movedTransforms()) {
    ++stats_.movedVisits;
    if (!t->watched()) continue;  // no body was ever built on it
    const auto& components = t->gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
      auto* collider = dynamic_cast<Collider*>(components[i].get());
      if (!collider || !bodyOf(*collider)) continue;
      syncCollider(*collider, dynamic_cast<CharacterMover*>(collider));
    }
  }
  scene_.clearMoved();
}

void BulletWorld::refreshBounds() {
  if (!boundsDirty_) return;
  boundsDirty_ = false;
  hasBounds_ = false;
  for (auto& b : bodies_) {
    if (b->isPlane()) continue;
    btVector3 lo, hi;
    b->body->getAabb(lo, hi);
    if (!hasBounds_) {
      boundsMin_ = lo;
      boundsMax_ = hi;
      hasBounds_ = true;
    } else {
      boundsMin_.setMin(lo);
      boundsMax_.setMax(hi);
    }
  }
}

void BulletWorld::growBounds(const Body& b) {
  // A move only widens the ray-clipping bounds (a wider box is still exact): one moved body
  // costs one box, not a walk over every body. Removals recompute them.
  if (boundsDirty_ || b.isPlane()) return;
  btVector3 lo, hi;
  b.body->getAabb(lo, hi);
  if (!hasBounds_) {
    boundsMin_ = lo;
    boundsMax_ = hi;
    hasBounds_ = true;
  } else {
    boundsMin_.setMin(lo);
    boundsMax_.setMax(hi);
  }
}

void BulletWorld::pushTransform(Body& b) {
  Transform& t = b.collider->transform();
  glm::vec3 position = t.position();
  glm::quat rotation = t.rotation();
  btRigidBody& body = *b.body;
  if (position != b.objectPosition || rotation != b.objectRotation) {
    // Moved through its Transform since the last step: teleport (kinematic bodies get the
    // velocity of the move from Bullet at the next step and push what is in the way).
    btTransform pose = b.poseFor(position, rotation);
    body.setWorldTransform(pose);
    if (b.recipe.motion != Motion::Kinematic) body.setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(&body);
    b.objectPosition = position;
    b.objectRotation = rotation;
    growBounds(b);
  }
  if (b.recipe.motion == Motion::Dynamic && b.rigidbody) {
    // Velocities written by game code since the last write-back.
    if (b.rigidbody->velocity != b.velocity) {
      body.setLinearVelocity(toBt(b.rigidbody->velocity));
      b.velocity = b.rigidbody->velocity;
    }
    if (b.rigidbody->angularVelocity != b.angularVelocity) {
      body.setAngularVelocity(toBt(b.rigidbody->angularVelocity));
      b.angularVelocity = b.rigidbody->angularVelocity;
    }
  }
}

void BulletWorld::applyPendingForces() {
  for (auto& bp : bodies_) {
    Body& b = *bp;
    if (!b.rigidbody) continue;
    Rigidbody& rb = *b.rigidbody;
    if (b.recipe.motion == Motion::Dynamic) {
      btRigidBody& body = *b.body;
      body.applyCentralForce(toBt(rb.pendingForce));
      body.applyTorque(toBt(rb.pendingTorque));
      body.applyCentralImpulse(toBt(rb.pendingImpulse));
      body.applyTorqueImpulse(toBt(rb.pendingAngularImpulse));
      btVector3 v = body.getLinearVelocity() + toBt(rb.pendingVelocityChange);
      btVector3 w = body.getAngularVelocity() + toBt(rb.pendingAngularChange) +
                    toBt(rb.pendingAngularAcceleration) * fixedTimeStep;
      body.setLinearVelocity(v);
      body.setAngularVelocity(w * body.getAngularFactor());
    }
    rb.clearPending();  // forces last one step, as on kinematic bodies they do nothing
  }
}

void BulletWorld::writeBack() {
  for (auto& bp : bodies_) {
    Body& b = *bp;
    const btRigidBody& body = *b.body;
    if (b.recipe.motion == Motion::Kinematic) {
      b.stepVelocity = toGlm(body.getLinearVelocity());
      continue;
    }
    if (b.recipe.motion != Motion::Dynamic || !b.alive()) continue;
    boundsDirty_ = true;
    const btTransform& pose = body.getWorldTransform();
    Transform& t = b.collider->transform();
    t.setRotation(toGlm(pose.getRotation()));
    b.objectRotation = t.rotation();  // objectPositionFor reads it for upright capsules
    t.setPosition(b.objectPositionFor(pose));
    // Read back what the Transform holds, so the next sync sees no move of its own making.
    b.objectPosition = t.position();
    b.objectRotation = t.rotation();
    b.velocity = toGlm(body.getLinearVelocity());
    b.angularVelocity = toGlm(body.getAngularVelocity());
    if (b.rigidbody) {
      b.rigidbody->velocity = b.velocity;
      b.rigidbody->angularVelocity = b.angularVelocity;
    }
  }
}

void BulletWorld::step(float dt) {
  if (dt > 0.0f) accumulator_ += dt;
  int steps = 0;
  // A frame of exactly one step's length must not miss it to rounding.
  while (accumulator_ + 1e-6 >= fixedTimeStep && steps < maxStepsPerFrame) {
    accumulator_ -= fixedTimeStep;
    ++steps;
  }
  if (steps == maxStepsPerFrame) accumulator_ = std::min<double>(accumulator_, fixedTimeStep);
  for (int i = 0; i < steps; ++i) {
    sync();
    if (i == 0) applyPendingForces();
    for (auto& b : bodies_) {
      if (b->recipe.motion == Motion::Dynamic) {
        b->stepVelocity = toGlm(b->body->getLinearVelocity());
      } else if (b->recipe.motion == Motion::Static) {
        b->stepVelocity = glm::vec3(0.0f);
      }
    }
    world_->stepSimulation(fixedTimeStep, 0, fixedTimeStep);
    writeBack();
    contacts_.collect(*dispatcher_);
    contacts_.deliver();
  }
}

}  // namespace engine
