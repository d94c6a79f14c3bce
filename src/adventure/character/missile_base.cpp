// A straight missile: flies along its facing and hurts the first foe of its owner it meets.
#include "adventure/character/missile_base.h"

#include "adventure/character/damage_manager.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace adventure {

// Flies along its facing until LifeTime runs out or it enters a solid collider of another tag than
// its owner's. update drives the flight, and onTriggerEnter filters the contact, spawns the
// effect, deals the damage and removes the missile.
QUILL_COMPONENT(MissileBase);

void MissileBase::reflect(engine::Reflect<MissileBase>& r) {
  r.field("Damage", &MissileBase::Damage)
      .field("Owner", &MissileBase::Owner)
      .field("ExplosiveObject", &MissileBase::ExplosiveObject)
      .field("Speed", &MissileBase::Speed)
      .field("LifeTime", &MissileBase::LifeTime);
}

void MissileBase::start() {
  scene().destroy(gameObject(), LifeTime);
}

void MissileBase::update() {
  engine::Transform& t = transform();
  // A dynamic body is driven by velocity so physics moves it; without one, or with a kinematic
  // one, the position is stepped by hand.
  if (auto* rb = gameObject().getComponent<engine::Rigidbody>(); rb && !rb->isKinematic) {
    rb->velocity = t.forward() * Speed;
  } else {
    t.setPosition(t.position() + t.forward() * Speed * engine().time().deltaTime);
  }
}

void MissileBase::onTriggerEnter(engine::Collider& other) {
  engine::GameObject* owner = Owner.get();
  // Without a living owner nothing is hit, since the tag test and the damage call both need it.
  if (!owner || other.isTrigger || &other.gameObject() == owner) return;
  engine::GameObject& target = other.gameObject();
  // No friendly fire: the owner's own kind is never hurt.
  if (target.tag() == owner->tag()) return;
  if (!ExplosiveObject.empty()) {
    if (engine::GameObject* fx = scene().instantiate(ExplosiveObject, transform().position())) {
      scene().destroy(*fx, 2.0);
    }
  }
  // Objects that cannot be hurt, such as walls, still end the flight below.
  if (auto* dm = target.getComponent<DamageManager>()) {
    dm->ApplayDamage(Damage, glm::vec3(0.0f), owner);
    dm->AddParticle(target.transform().position() + glm::vec3(0, 1, 0));
  }
  scene().destroy(gameObject());
}

}  // namespace adventure
