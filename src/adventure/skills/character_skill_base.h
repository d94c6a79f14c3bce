// A character's skills: a cast waits for the hit moment of an attack move, then spawns skill
// objects for skill points. Heroes cast from the scene's skill table with levels and
// cooldowns (CharacterSkillManager); monsters from a plain list of templates (Deployer).
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

class CharacterStatus;
class CharacterAttack;
class CharacterSystem;
class SkillManager;

/// What both skill kinds share: the pending cast, the cooldown clock and the skill points.
class CharacterSkillBase : public engine::Component {
 public:
  int indexSkill = 0;  ///< the slot to cast
  engine::ComponentRef<SkillManager> skillManage;
  bool attackingSkill = false;  ///< a cast waits for the hit moment
  engine::ComponentRef<CharacterStatus> character;
  engine::ComponentRef<CharacterAttack> characterAttack;
  engine::ComponentRef<CharacterSystem> characterSystem;
  std::vector<float> cooldownTemp;  ///< per skill number: when it was last cast
  int SkillPoint = 0;               ///< unspent, +1 per level gained

  void start() override;
  void update() override;
  /// Finds the scene's skill table (again, when the hero came through a door and the old
  /// level's table went with its level).
  void findSkillTable();

  /// Casts slot `index` at once.
  virtual void DeploySkillIndex(int index);
  /// The slot the next cast uses (a copy hears it from its owner before "DeploySkill"; a slot
  /// outside the hero's casts nothing).
  void SelectSkill(int index);
  /// Casts the current slot at once (the remote call "DeploySkill" lands here too).
  virtual void DeploySkill() {}
  /// Attacks and casts slot `index` at the move's hit moment.
  virtual void DeployWithAttacking(int index);
  /// Attacks and casts the current slot at the move's hit moment.
  virtual void DeployWithAttacking();

  static void reflect(engine::Reflect<CharacterSkillBase>& r);

 protected:
  /// Binds the shared fields and operations on a derived kind.
  template <class T>
  static void reflectBase(engine::Reflect<T>& r);
  /// Spawns `prefab` at the caster facing along `facing`; its SkillBase (if any) gets the
  /// caster as owner and, when `damage` is set, that damage. Returns the object or nullptr.
  engine::GameObject* spawnSkillObject(const std::string& prefab, glm::vec3 facing,
                                       const int* damage);
  /// Whether the current slot may be cast now (the owner asks before telling the peers).
  virtual bool readyToCast() const { return true; }
  /// Current SP of the caster; 0 without a status.
  int skillPoints() const;
  void spendSkillPoints(int cost);
};

/// Hero skills: slots naming skills of the table, each at a level.
class CharacterSkillManager : public CharacterSkillBase {
 public:
  /// How much before its cooldown ends a copy of another peer's hero takes the owner's cast
  /// (seconds, at most half the cooldown): the owner timed it by its own clock, and the call
  /// may come early by the link's jitter.
  static constexpr double kCopyCastSlack = 0.5;
  std::vector<int> SkillIndex;  ///< the skill number of each slot
  std::vector<int> SkillLevel;  ///< the level of each slot, from 1

  void DeploySkill() override;
  /// The skill panel's "Up": one skill point raises the slot's level, up to the skill's
  /// LevelMax. False when nothing changed.
  bool LevelUpSkill(int slot);
  /// The same as a button operation.
  void UpSkill(int slot) { LevelUpSkill(slot); }
  /// Seconds until slot `slot` can be cast again (0 when ready or unknown).
  float cooldownLeft(int slot) const;

  static void reflect(engine::Reflect<CharacterSkillManager>& r);

 protected:
  bool readyToCast() const override;

 private:
  /// True when the cooldown of skill `skill` at `level` lets a cast through now.
  bool cooledDown(int skill, int level) const;
  /// Per skill number: cast at least once since the start (an uncast skill is ready).
  std::vector<bool> castOnce_;
  /// Per skill number, on a copy of another peer's hero: when it last cast, in unscaled
  /// seconds (the owner's casts come at real intervals, whatever this game's speed).
  std::vector<double> copyCastAt_;
};

/// Monster skills: a list of templates with their costs, no levels or cooldowns.
class CharacterSkillDeployer : public CharacterSkillBase {
 public:
  std::vector<std::string> Skill;
  std::vector<int> ManaCost;
  std::vector<std::string> SkillIcon;

  void DeploySkill() override;

  static void reflect(engine::Reflect<CharacterSkillDeployer>& r);
};

}  // namespace adventure
