// The burst, the touch explosion and the shock wave.
#include "adventure/skills/skill_base.h"

#include <algorithm>

#include "adventure/character/damage_manager.h"
#include "adventure/common/component_lookup.h"
#include "adventure/skills/explosion_force.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene.h"

namespace adventure {

// Carries out what spawned skill objects do: a burst that hurts and throws what is around it, an
// object that bursts on touch, and a wave that drops further objects as it travels. They share one
// owner, damage and tag list, and objects that spawn others hand the owner on, so a later hit is
// still credited to the first caster.
QUILL_COMPONENT(SkillBase);

// The casts turn pointers to the base's members into pointers to members of T, so a derived kind
// registers the shared fields as its own.
template <class T>
void SkillBase::reflectBase(engine::Reflect<T>& r) {
  r.field("Owner", static_cast<engine::ObjectRef T::*>(&SkillBase::Owner))
      .field("Damage", static_cast<int T::*>(&SkillBase::Damage))
      .field("TagDamage", static_cast<std::vector<std::string> T::*>(&SkillBase::TagDamage));
}

void SkillBase::reflect(engine::Reflect<SkillBase>& r) {
  reflectBase(r);
}

// Tags must match exactly, and an empty list hurts nothing.
bool SkillBase::hurts(const std::string& tag) const {
  return std::find(TagDamage.begin(), TagDamage.end(), tag) != TagDamage.end();
}

// ---- the burst ----------------------------------------------------------------------------

QUILL_COMPONENT(DamageSkill);

void DamageSkill::reflect(engine::Reflect<DamageSkill>& r) {
  reflectBase(r);
  r.field("Force", &DamageSkill::Force).field("Radius", &DamageSkill::Radius);
}

// Damage, Owner and Radius are read once here, so values set after the start have no effect on the
// burst.
void DamageSkill::start() {
  auto* physics = engine().findService<engine::PhysicsWorld>();
  if (!physics) return;
  const glm::vec3 centre = transform().position();
  for (engine::Collider* c : physics->overlapSphere(centre, Radius)) {
    engine::GameObject& other = c->gameObject();
    // The tag decides only the damage; a listed object without a DamageManager can still be thrown
    // below.
    if (hurts(other.tag())) {
      if (auto* dm = other.getComponent<DamageManager>()) {
        dm->ApplayDamage(Damage, glm::vec3(0.0f), Owner.get());
      }
    }
    // Loose bodies of any tag are thrown, the caster's friends included.
    addExplosionForce(other, static_cast<float>(Force), centre, Radius, 3.0f);
  }
}

// ---- the touch explosion ------------------------------------------------------------------

QUILL_COMPONENT(DamageHitActive);

void DamageHitActive::reflect(engine::Reflect<DamageHitActive>& r) {
  reflectBase(r);
  r.field("explosiveObject", &DamageHitActive::explosiveObject);
}

void DamageHitActive::onTriggerEnter(engine::Collider& other) {
  if (!hurts(other.gameObject().tag())) return;
  if (!explosiveObject.empty()) {
    const engine::Transform& t = transform();
    if (engine::GameObject* boom =
            scene().instantiate(explosiveObject, t.position(), t.rotation())) {
      // Only the owner is handed on; the spawned object keeps the Damage and TagDamage of its own
      // prefab.
      if (auto* skill = boom->getComponent<SkillBase>()) skill->Owner = Owner;
    }
  }
  // Reached even when no explosion was named or it could not be spawned, so a touch on a listed
  // tag always uses the object up.
  scene().destroy(gameObject());
}

// ---- the shock wave -----------------------------------------------------------------------

QUILL_COMPONENT(ShockWaveSkill);

void ShockWaveSkill::reflect(engine::Reflect<ShockWaveSkill>& r) {
  reflectBase(r);
  r.field("Skill", &ShockWaveSkill::Skill)
      .field("Speed", &ShockWaveSkill::Speed)
      .field("Spawnrate", &ShockWaveSkill::Spawnrate)
      .field("LifeTime", &ShockWaveSkill::LifeTime)
      .field("timeTemp", &ShockWaveSkill::timeTemp);
}

void ShockWaveSkill::start() {
  scene().destroy(gameObject(), LifeTime);
  shakeCamera(scene(), 0.2f, 0.7f);
}

void ShockWaveSkill::update() {
  engine::Transform& t = transform();
  t.setPosition(t.position() + t.forward() * Speed * engine().time().deltaTime);
  const float now = static_cast<float>(engine().time().time);
  // With timeTemp left at 0, a wave that starts later than Spawnrate on the game clock drops its
  // first object in its first update.
  if (now - timeTemp <= Spawnrate) return;
  if (engine::GameObject* burst = scene().instantiate(Skill, t.position())) {
    if (auto* skill = burst->getComponent<SkillBase>()) {
      skill->Owner = Owner;
      // Unlike the touch explosion, the wave replaces the spawned object's own damage with its
      // own.
      skill->Damage = Damage;
    }
  }
  // Set even when the spawn failed, so the next try waits a full interval; a long frame drops one
  // object, not several to catch up.
  timeTemp = now;
}

}  // namespace adventure
