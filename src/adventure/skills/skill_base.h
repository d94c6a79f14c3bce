// Skill objects: what a cast spawns. Each hurts what it touches for its owner: a burst, an
// object that explodes on touch, a travelling shock wave, a thrown bomb and a homing missile.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// The base of the skill objects that take their owner and damage from the cast.
class SkillBase : public engine::Component {
 public:
  engine::ObjectRef Owner;  ///< the caster; gone: damage without a killer
  int Damage = 0;
  std::vector<std::string> TagDamage{"Enemy"};  ///< tags the skill hurts

  /// True when objects of `tag` are hurt by this skill.
  bool hurts(const std::string& tag) const;

  static void reflect(engine::Reflect<SkillBase>& r);

 protected:
  template <class T>
  static void reflectBase(engine::Reflect<T>& r);
};

/// One burst at start: hurts every listed tag within `Radius` and throws loose bodies.
class DamageSkill : public SkillBase {
 public:
  int Force = 0;
  float Radius = 0.0f;

  void start() override;

  static void reflect(engine::Reflect<DamageSkill>& r);
};

/// Explodes on touching a listed tag: spawns `explosiveObject` for its owner and is gone.
class DamageHitActive : public SkillBase {
 public:
  std::string explosiveObject;

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflect<DamageHitActive>& r);
};

/// A wave that travels along its facing and drops `Skill` every `Spawnrate` seconds.
class ShockWaveSkill : public SkillBase {
 public:
  std::string Skill;
  float Speed = 0.0f;
  float Spawnrate = 0.0f;
  float LifeTime = 1.0f;
  float timeTemp = 0.0f;

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<ShockWaveSkill>& r);
};

}  // namespace adventure
