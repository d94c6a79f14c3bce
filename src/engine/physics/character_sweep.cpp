// The character mover's collide-and-slide: step up, slide along walls, step down onto the
// ground, with the capsule kept a skin's width away from what it touches.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

/// What blocks a character: every solid body but its own and those riding on it.
bool blocks(const Body* b, const Body* self) {
  return b && b != self && !b->isTrigger() && b->usable() && !sameThing(*b, *self);
}

struct SweepCollector : btCollisionWorld::ClosestConvexResultCallback {
  const Body* self;
  SweepCollector(const btVector3& from, const btVector3& to, const Body* s)
      : ClosestConvexResultCallback(from, to), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks(ownerBody(static_cast<btCollisionObject*>(proxy->m_clientObject)), self);
  }
};

struct Sweep {
  bool hit = false;
  float fraction = 1.0f;
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // facing the capsule
  glm::vec3 point{0.0f};
  Body* other = nullptr;
};

struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  const Body* self;
  float deepest = 0.0f;
  btVector3 push{0, 0, 0};
  PenetrationCollector(const btCollisionObject* p, const Body* s) : probe(p), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    return o == probe || blocks(ownerBody(o), self);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < deepest) {
      deepest = cp.getDistance();
      // The normal points from the second object to the first.
      push = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

}  // namespace

std::uint8_t BulletWorld::moveCharacter(CharacterMover& mover, const glm::vec3& delta) {
  syncMoved();
  Body* found = bodyOf(mover);
  Transform& t = mover.transform();
  if (!found) {
    t.setPosition(t.position() + delta);
    mover.setMoveResult(MoveNone, false, glm::vec3(0.0f));
    return MoveNone;
  }
  Body& self = *found;
  auto* capsule = static_cast<btConvexShape*>(self.shape.get());
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float skin = std::max(mover.skinWidth, 0.001f);
  const float walkable = std::cos(glm::radians(std::clamp(mover.slopeLimit, 0.0f, 90.0f)));
  const glm::vec3 start = toGlm(self.body->getWorldTransform().getOrigin());
  glm::vec3 pos = start;
  std::vector<MoverHit> hits;
  std::uint8_t flags = MoveNone;

  auto sweep = [&](const glm::vec3& from, const glm::vec3& to) {
    Sweep s;
    if (glm::length(to - from) < kTiny) return s;
    btTransform a(btQuaternion::getIdentity(), toBt(from)),
        b(btQuaternion::getIdentity(), toBt(to));
    SweepCollector cb(a.getOrigin(), b.getOrigin(), &self);
    world_->convexSweepTest(capsule, a, b, cb);
    if (!cb.hasHit()) return s;
    s.hit = true;
    s.fraction = cb.m_closestHitFraction;
    glm::vec3 n = toGlm(cb.m_hitNormalWorld);
    if (glm::length(n) < kTiny) n = -glm::normalize(to - from);
    n = glm::normalize(n);
    if (glm::dot(n, to - from) > 0.0f) n = -n;
    s.normal = n;
    s.point = toGlm(cb.m_hitPointWorld);
    s.other = ownerBody(cb.m_hitCollisionObject);
    return s;
  };
  auto record = [&](const Sweep& s, const glm::vec3& dir, float length) {
    MoverHit h;
    if (s.other && s.other->alive()) {
      h.collider = s.other->collider;
      h.gameObject = &s.other->object();
      h.rigidbody = s.other->rigidbody;
    }
    h.point = s.point;
    h.normal = s.normal;
    h.moveDirection = dir;
    h.moveLength = length;
    hits.push_back(h);
  };
  // Moves from pos towards pos + motion, stopping a skin short of what is hit.
  auto travel = [&](const glm::vec3& motion) {
    float length = glm::length(motion);
    Sweep s = sweep(pos, pos + motion);
    if (!s.hit) {
      pos += motion;
      return s;
    }
    glm::vec3 dir = motion / length;
    pos += dir * std::max(0.0f, s.fraction * length - skin);
    record(s, dir, length);
    return s;
  };

  // Start clear of anything the capsule was placed into.
  {
    btCollisionObject probe;
    probe.setCollisionShape(capsule);
    for (int i = 0; i < 4; ++i) {
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
      PenetrationCollector pc(&probe, &self);
      world_->contactTest(&probe, pc);
      if (pc.deepest >= 0.0f) break;
      pos += toGlm(pc.push) * (-pc.deepest + 0.5f * skin);
    }
  }

  const glm::vec3 horizontal(delta.x, 0.0f, delta.z);
  const bool sideways = glm::length(horizontal) > kTiny;
  const glm::vec3 clearStart = pos;
  bool grounded = false;
  bool steepLanding = false;

  // One go at the whole move, stepping up by at most `stepUp` first.
  auto attempt = [&](float stepUp) {
    pos = clearStart;
    hits.clear();
    flags = MoveNone;
    grounded = steepLanding = false;
    // 1. Step up, so that low steps are walked over.
    float lifted = 0.0f;
    if (sideways && stepUp > 0.0f) {
      Sweep s = sweep(pos, pos + up * stepUp);
      lifted = s.hit ? std::max(0.0f, s.fraction * stepUp - skin) : stepUp;
      pos += up * lifted;
    }
    // 2. Slide sideways along what is in the way.
    glm::vec3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTiny; ++i) {
      float length = glm::length(remaining);
      glm::vec3 before = pos;
      Sweep s = travel(remaining);
      if (!s.hit) break;
      glm::vec3 n = s.normal;
      if (n.y < walkable) {
        flags |= n.y < -0.5f ? MoveAbove : MoveSides;
        n.y = 0.0f;  // a wall: slide along it, never up it
        if (glm::length(n) < kTiny) break;
        n = glm::normalize(n);
      }
      glm::vec3 left = remaining * (1.0f - glm::length(pos - before) / length);
      remaining = left - n * glm::dot(left, n);
    }
    // 3. Up, or down by the lift and the fall; grounded when it ends on walkable ground.
    //    Ground too steep to stand on is slid down, not stood on.
    if (delta.y > 0.0f) {
      Sweep s = travel(up * delta.y);
      if (s.hit) flags |= MoveAbove;
    }
    glm::vec3 fall = -up * (lifted + std::max(0.0f, -delta.y));
    for (int i = 0; i < kSlideIterations && glm::length(fall) > kTiny; ++i) {
      float length = glm::length(fall);
      glm::vec3 before = pos;
      Sweep s = travel(fall);
      if (!s.hit) break;
      flags |= MoveBelow;
      if (s.normal.y >= walkable) {
        grounded = true;
        steepLanding = false;
        break;
      }
      steepLanding = true;
      glm::vec3 left = fall * (1.0f - glm::length(pos - before) / length);
      fall = left - s.normal * glm::dot(left, s.normal);
    }
    return lifted;
  };
  // A step up that ends on ground too steep to stand on would let the character climb any
  // slope a little at a time: such a move is made again without the step.
  if (attempt(mover.stepOffset) > 0.0f && steepLanding) attempt(0.0f);
  if (!grounded && delta.y <= 0.0f) {
    // Standing still on the ground still counts as standing on it.
    Sweep s = sweep(pos, pos - up * (2.0f * skin + 0.01f));
    if (s.hit && s.normal.y >= walkable) {
      grounded = true;
      flags |= MoveBelow;
    }
  }

  // Place the object and its body.
  btTransform pose(btQuaternion::getIdentity(), toBt(pos));
  t.setPosition(self.objectPositionFor(pose));
  self.body->setWorldTransform(pose);
  world_->updateSingleAabb(self.body.get());
  growBounds(self);
  self.objectPosition = t.position();
  self.objectRotation = t.rotation();
  float dt = mover.engine().time().deltaTime;
  mover.setMoveResult(flags, grounded, dt > 0.0f ? (pos - start) / dt : glm::vec3(0.0f));

  // Tell the character about what it ran into, after the move is complete.
  std::shared_ptr<ObjectLife> life = self.life;
  if (mover.onHit) {
    for (const MoverHit& h : hits) {
      if (!life->object) break;
      mover.onHit(h);
    }
  }
  return flags;
}

}  // namespace engine
