// Loot that is thrown out: a one-shot pack of copies, a chest opened by a hit (with a key when
// locked) and a breakable prop.
#pragma once

#include <string>
#include <vector>

#include "adventure/character/damage_manager.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// A one-shot spawner: throws `Number` copies of `Item` out at start, then goes.
class ItemsDroperPack : public engine::Component {
 public:
  std::string Item;          ///< prefab thrown out ("" nothing)
  int Number = 0;            ///< copies
  bool RandomNum = false;    ///< Number := a random count from 0 to Number - 1 first
  float Force = 50.0f;       ///< push of each copy
  engine::ObjectRef Sounds;  ///< sound object played when it throws
  int LifeTimeItem = 5;      ///< seconds each copy lies there

  void start() override;

  static void reflect(engine::Reflect<ItemsDroperPack>& r) {
    r.field("Item", &ItemsDroperPack::Item)
        .field("Number", &ItemsDroperPack::Number)
        .field("RandomNum", &ItemsDroperPack::RandomNum)
        .field("Force", &ItemsDroperPack::Force)
        .field("Sounds", &ItemsDroperPack::Sounds)
        .field("LifeTimeItem", &ItemsDroperPack::LifeTimeItem);
  }
};

/// A chest opened by hitting it; a locked one needs its key in the attacker's bag.
class LockedChest : public DamageManager {
 public:
  int KeyItem = 0;                             ///< item index of the key
  bool RemoveItemKey = true;                   ///< opening uses up one key
  bool RemoveChest = true;                     ///< the chest goes after ChestTimeRemove
  bool Locked = true;                          ///< a key is needed
  std::string OpenAnimationName = "Open";      ///< clip queued on opening, if the chest has it
  std::vector<std::string> ItemDropAfterDead;  ///< one of these prefabs is thrown out
  int ItemLifeTime = 10;                       ///< seconds the loot lies there
  float ChestTimeRemove = 4.0f;                ///< seconds from opening to removal
  engine::ObjectRef SoundOpen;                 ///< sound objects
  engine::ObjectRef SoundActive;
  engine::ObjectRef SoundLocked;
  bool actived = false;  ///< already opened

  int ApplayDamage(int damage, glm::vec3 dirdamge, engine::GameObject* attacker) override;

  static void reflect(engine::Reflect<LockedChest>& r);
};

/// A prop that breaks after enough damage, leaving remains and perhaps loot.
class DestructObject : public DamageManager {
 public:
  int HP = 100;
  std::string ObjectReplace;                   ///< prefab of the broken remains
  std::string ParticleObject;                  ///< prefab of the hit effect
  std::vector<std::string> ItemDropAfterDead;  ///< one of these is thrown out ("" nothing)
  float ItemLifeTime = 5.0f;                   ///< seconds the loot lies there
  std::vector<engine::ObjectRef> SoundHit;     ///< one played per hit
  engine::ObjectRef SoundDestruct;             ///< played when it breaks

  int ApplayDamage(int damage, glm::vec3 dirdamge, engine::GameObject* attacker) override;
  void AddParticle(glm::vec3 pos) override;

  static void reflect(engine::Reflect<DestructObject>& r);
};

}  // namespace adventure
