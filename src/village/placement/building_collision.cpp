// Contact bookkeeping of previews and placed buildings.
#include "village/placement/building_collision.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "village/placement/build_manager.h"

namespace village {

// Reduces solid and trigger contacts to one flag, which BuildManager reads through Collided() to
// tint the preview and to refuse a placement. The manager also supplies the tag that tells terrain
// from obstacles, so it has to be found before contacts count.
QUILL_COMPONENT(BuildingCollision);

void BuildingCollision::reflect(engine::Reflect<BuildingCollision>& r) {
  r.field("isCollided", &BuildingCollision::isCollided)
      .field("buildMan", &BuildingCollision::buildMan);
}

void BuildingCollision::awake() {
  // A preview's first contacts can arrive in the physics step before its start().
  findManager();
}

void BuildingCollision::start() {
  findManager();
}

void BuildingCollision::findManager() {
  // A failed lookup keeps the reference already held.
  if (BuildManager* m = BuildManager::inScene(scene())) buildMan = m;
}

void BuildingCollision::contactBegan(const engine::GameObject& other) {
  // Without a manager there is no terrain tag to compare with, so the contact is ignored.
  if (!buildMan) return;
  if (!other.compareTag(buildMan->TerrainCollisionTag)) isCollided = true;
}

void BuildingCollision::onCollisionEnter(const engine::Collision& c) {
  if (c.gameObject) contactBegan(*c.gameObject);
}
void BuildingCollision::onCollisionExit(const engine::Collision&) {
  isCollided = false;
}
void BuildingCollision::onTriggerEnter(engine::Collider& other) {
  contactBegan(other.gameObject());
}
void BuildingCollision::onTriggerExit(engine::Collider&) {
  isCollided = false;
}

}  // namespace village
