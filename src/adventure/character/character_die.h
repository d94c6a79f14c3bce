// What a character's death means: the base handler and the hero, enemy and boss variants.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// Base of the death handlers; CharacterStatus::Dead() calls OnDead() once.
class CharacterDie : public engine::Component {
 public:
  virtual void OnDead() {}
};

/// The local hero died: the game manager opens the death page ("endgame").
class HeroDie : public CharacterDie {
 public:
  void OnDead() override;
};

/// An ordinary monster died: maybe drops an item and tells the quests "zombie1killed".
class EnemyDie : public CharacterDie {
 public:
  std::vector<std::string> ItemDropAfterDead;  ///< item prefabs, one drawn uniformly ("" none)
  float ItemLifeTime = 5.0f;                   ///< seconds before a drop is removed

  void OnDead() override;
  static void reflect(engine::Reflect<EnemyDie>& r);
};

/// A boss died: maybe drops an item (removed after 5 s); no quest event.
class EnemyBossDie : public CharacterDie {
 public:
  std::vector<std::string> ItemDropAfterDead;

  void OnDead() override;
  static void reflect(engine::Reflect<EnemyBossDie>& r);
};

/// Spawns one entry of `drops` (drawn uniformly) 2 units above `dead`, pushed back and up,
/// removed after `lifeTime` seconds. Nothing for an empty list or an empty entry.
void dropItem(engine::GameObject& dead, const std::vector<std::string>& drops, float lifeTime);

}  // namespace adventure
