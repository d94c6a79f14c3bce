// A straight missile (arrows, magic bolts): flies along its facing and hurts the first foe
// of its owner it enters, then removes itself.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// A missile launched by a ranged attacker.
class MissileBase : public engine::Component {
 public:
  int Damage = 0;
  engine::ObjectRef Owner;
  std::string ExplosiveObject;  ///< prefab spawned where it hits (for 2 s)
  float Speed = 4.0f;
  float LifeTime = 3.0f;

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflect<MissileBase>& r);
};

}  // namespace adventure
