// Ray casts through the physics service.
#include "village/placement/ray_pick.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace village {

// Each cast looks up the physics world through the asking component's engine, and a missing world
// gives nullptr or an empty list. The object of a hit is taken from gameObject first and from the
// collider second, an order hitTag follows too.
engine::GameObject* firstHit(const engine::Component& asker, const engine::Ray& ray) {
  auto* world = asker.engine().findService<engine::PhysicsWorld>();
  engine::RaycastHit hit;
  if (!world || !world->raycast(ray, hit)) return nullptr;
  if (hit.gameObject) return hit.gameObject;
  return hit.collider ? &hit.collider->gameObject() : nullptr;
}

std::vector<engine::RaycastHit> allHits(const engine::Component& asker, const engine::Ray& ray) {
  auto* world = asker.engine().findService<engine::PhysicsWorld>();
  if (!world) return {};
  return world->raycastAll(ray);
}

const std::string& hitTag(const engine::RaycastHit& hit) {
  // Static, so the returned reference stays valid for a hit with neither object nor collider.
  static const std::string none;
  if (hit.gameObject) return hit.gameObject->tag();
  return hit.collider ? hit.collider->gameObject().tag() : none;
}

}  // namespace village
