// Marks a placement preview (or a placed building) as touching something other than the
// terrain.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace village {

class BuildManager;

class BuildingCollision : public engine::Component {
 public:
  bool isCollided = false;             ///< touching something that is not terrain
  engine::Ref<BuildManager> buildMan;  ///< found by name at start

  void awake() override;
  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  bool Collided() const { return isCollided; }

  static void reflect(engine::Reflect<BuildingCollision>& r);

 private:
  void findManager();
  void contactBegan(const engine::GameObject& other);
};

}  // namespace village
