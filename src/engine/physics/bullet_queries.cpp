// Ray casts and sphere overlaps on the Bullet world. Planes are infinite and one-sided (hit
// from the side their normal faces); they are met exactly here rather than by Bullet, whose
// plane casts lose precision on long rays.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet_world.h"

namespace engine {
namespace {

/// The bodies a ray may hit: usable, on a layer the mask lets through and not on the layer
/// rays ignore, triggers only when asked for.
struct RayFilter {
  LayerMask mask;
  bool hitTriggers;
  bool accepts(const Body* b) const {
    if (!b || !b->usable()) return false;
    if (b->isTrigger() && !hitTriggers) return false;
    int layer = b->object().layer;
    return layer != kIgnoreRaycastLayer && layerInMask(layer, mask);
  }
};

/// Collects the nearest hit of every body along a Bullet ray (meshes report several).
struct RayCollector : btCollisionWorld::RayResultCallback {
  struct Record {
    float fraction;
    btVector3 normal;
  };
  RayFilter filter;
  bool nearestOnly;
  /// Hits this close to the start are a ray starting inside a shape (Bullet reports some of
  /// those as hits at once); they are not hits, and must not hide the hits behind them.
  float startFraction = 0.0f;
  std::unordered_map<Body*, Record> hits;

  RayCollector(RayFilter f, bool nearest) : filter(f), nearestOnly(nearest) {
    // The GJK cast meets round shapes exactly; the default one stops short of them.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    Body* b = ownerBody(o);
    return b && !b->isPlane() && filter.accepts(b);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    if (r.m_hitFraction <= startFraction) return m_closestHitFraction;
    Body* b = ownerBody(r.m_collisionObject);
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    auto [it, added] = hits.try_emplace(b, Record{r.m_hitFraction, n});
    if (!added && r.m_hitFraction < it->second.fraction) it->second = {r.m_hitFraction, n};
    m_collisionObject = r.m_collisionObject;
    if (nearestOnly) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }
};

/// Where a ray enters and leaves a box, if it meets it.
bool clipToBox(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& lo,
               const glm::vec3& hi, float& enter, float& exit) {
  enter = 0.0f;
  exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(dir[axis]) < 1e-12f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - origin[axis]) / dir[axis];
    float t1 = (hi[axis] - origin[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  return true;
}

/// Gathers the bodies a test sphere touches.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  LayerMask mask;
  std::vector<Body*> found;

  OverlapCollector(const btCollisionObject* p, LayerMask m) : probe(p), mask(m) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o == probe) return true;
    Body* b = ownerBody(o);
    return b && b->usable() && layerInMask(b->object().layer, mask);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const btCollisionObject* other =
        a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    // Bullet also reports near misses within its contact margin.
    if (cp.getDistance() > 1e-4f) return 0;
    if (Body* body = ownerBody(other)) {
      if (std::find(found.begin(), found.end(), body) == found.end()) found.push_back(body);
    }
    return 0;
  }
};

}  // namespace

std::vector<BulletWorld::RayHitRecord> BulletWorld::castRay(const Ray& ray, float maxDistance,
                                                            LayerMask mask, bool hitTriggers,
                                                            bool nearestOnly) {
  std::vector<RayHitRecord> out;
  float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !(maxDistance >= 0.0f) || std::isnan(maxDistance)) return out;
  const glm::vec3 dir = ray.direction / length;
  syncMoved();
  refreshBounds();
  RayFilter filter{mask, hitTriggers};

  // Finite bodies through Bullet, on the stretch of the ray inside their common bounds.
  float enter = 0.0f, exit = 0.0f;
  if (hasBounds_ && clipToBox(ray.origin, dir, toGlm(boundsMin_) - glm::vec3(1.0f),
                              toGlm(boundsMax_) + glm::vec3(1.0f), enter, exit)) {
    float to = std::min(exit, maxDistance);
    if (to > enter) {
      RayCollector collector(filter, nearestOnly);
      collector.startFraction = 1e-5f / (to - enter);
      world_->rayTest(toBt(ray.origin + dir * enter), toBt(ray.origin + dir * to), collector);
      for (auto& [body, rec] : collector.hits) {
        btVector3 n = rec.normal.fuzzyZero() ? btVector3(0, 1, 0) : rec.normal.normalized();
        out.push_back({body, enter + rec.fraction * (to - enter), toGlm(n)});
      }
    }
  }
  // Planes exactly.
  for (auto& bp : bodies_) {
    Body& b = *bp;
    if (!b.isPlane() || !filter.accepts(&b)) continue;
    const btTransform& pose = b.body->getWorldTransform();
    glm::vec3 normal = toGlm(pose.getBasis() * btVector3(0, 1, 0));
    float facing = glm::dot(normal, dir);
    if (facing >= -1e-7f) continue;  // parallel, or seen from behind
    float t = glm::dot(toGlm(pose.getOrigin()) - ray.origin, normal) / facing;
    if (t >= 0.0f && t <= maxDistance) out.push_back({&b, t, normal});
  }
  std::sort(out.begin(), out.end(), [](const RayHitRecord& x, const RayHitRecord& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.body->id < y.body->id;
  });
  if (nearestOnly && out.size() > 1) out.resize(1);
  return out;
}

bool BulletWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                          bool hitTriggers) {
  std::vector<RayHitRecord> hits = castRay(ray, maxDistance, mask, hitTriggers, true);
  if (hits.empty()) return false;
  const RayHitRecord& r = hits.front();
  glm::vec3 dir = glm::normalize(ray.direction);
  hit = RaycastHit{r.body->collider, &r.body->object(), ray.origin + dir * r.distance, r.normal,
                   r.distance};
  return true;
}

std::vector<RaycastHit> BulletWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                bool hitTriggers) {
  std::vector<RaycastHit> out;
  glm::vec3 dir = glm::length(ray.direction) > 0.0f ? glm::normalize(ray.direction) : ray.direction;
  for (const RayHitRecord& r : castRay(ray, maxDistance, mask, hitTriggers, false)) {
    out.push_back(RaycastHit{r.body->collider, &r.body->object(), ray.origin + dir * r.distance,
                             r.normal, r.distance});
  }
  return out;
}

std::vector<Collider*> BulletWorld::overlapSphere(const glm::vec3& center, float radius,
                                                  LayerMask mask) {
  syncMoved();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCollector collector(&probe, mask);
  world_->contactTest(&probe, collector);
  std::sort(collector.found.begin(), collector.found.end(),
            [](const Body* a, const Body* b) { return a->id < b->id; });
  std::vector<Collider*> out;
  for (Body* b : collector.found) out.push_back(b->collider);
  return out;
}

}  // namespace engine
