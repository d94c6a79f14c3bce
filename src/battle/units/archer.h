// archer and Arrow: archers shoot an arrow each time their attack animation passes 0.95 of
// its cycle; arrows fly for looks only (the damage is the unit's own rule).
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace battle {

class Character;

class archer : public engine::Component {
 public:
  std::string arrow;                 ///< arrow prefab
  engine::ObjectRef arrowSpawner;    ///< where arrows appear
  engine::ObjectRef animationArrow;  ///< the arrow held in the hand
  bool shooting = false;
  bool addArrowForce = false;
  engine::ObjectRef newArrow;  ///< the arrow just shot
  float shootingForce = 0.0f;

  void start() override;
  void lateUpdate() override;

  engine::Animator* animator() const { return animator_; }

  static void reflect(engine::Reflect<archer>& r) {
    r.field("arrow", &archer::arrow)
        .field("arrowSpawner", &archer::arrowSpawner)
        .field("animationArrow", &archer::animationArrow)
        .field("shooting", &archer::shooting)
        .field("addArrowForce", &archer::addArrowForce)
        .field("shootingForce", &archer::shootingForce);
  }

 private:
  void shoot();
  void push();
  engine::Animator* animator_ = nullptr;
  Character* character_ = nullptr;
  int attackingId_ = 0;
};

class Arrow : public engine::Component {
 public:
  engine::ObjectRef arrowOwner;  ///< the unit that shot it

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflect<Arrow>& r) { r.field("arrowOwner", &Arrow::arrowOwner); }

 private:
  bool stuck_ = false;
};

}  // namespace battle
