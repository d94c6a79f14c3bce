// The numbers of a fighting character: attributes, HP/SP, level and experience, damage,
// defence, attack speed; regeneration, taking damage, levelling up and dying.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "adventure/character/damage_manager.h"
#include "adventure/character/weapon_type.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class CharacterSystem;

/// The character's numbers; also what attackers hurt.
class CharacterStatus : public DamageManager {
 public:
  std::string DeadbodyModel;                   ///< prefab of the body left on death ("" none)
  std::string ParticleObject;                  ///< prefab of the hit effect
  std::string LevelUpFx;                       ///< prefab of the level-up effect
  std::string Projectile;                      ///< missile prefab of a ranged attacker
  std::string ThumbnailImage;                  ///< portrait image name
  std::vector<engine::ObjectRef> SoundHit;     ///< sound objects played when hit
  std::vector<engine::ObjectRef> SoundLaunch;  ///< sound objects played on a launch
  std::string FloatingText;                    ///< prefab of the floating damage number
  std::string Name = "Player";
  int HP = 10;
  int SP = 10;
  int SPmax = 10;
  int HPmax = 10;
  int BaseHPmax = 10;
  int BaseSPmax = 10;
  int BaseDamage = 1;
  int BaseDefend = 1;
  float AttackSpeedMax = 1.5f;
  float AttackSpeed = 0.2f;
  float AttackSpeedInventory = 0.0f;
  int Damage = 2;
  int Defend = 2;
  int DamageInventory = 2;
  int DefendInventory = 2;
  int ModelIndex = 0;
  int HPregen = 1;
  int SPregen = 1;
  int EXPgive = 2;
  int LEVEL = 1;
  int STR = 2;
  int AGI = 2;
  int INT = 2;
  int STRPlus = 1;
  int AGIPlus = 1;
  int INTPlus = 1;
  int EXP = 0;
  int EXPmax = 2;
  int EXPPlus = 50;
  int StatusPoint = 0;
  int StatusPointPlus = 3;
  WeaponType PrimaryWeaponType = WeaponType::Melee;
  float PrimaryWeaponDistance = 2.0f;
  bool ForceSpeedAttackByAGI = true;
  float AGIspeedForceMult = 0.02f;
  engine::ObjectRef killer;        ///< last attacker that hurt this character
  glm::vec3 velocityDamage{0.0f};  ///< push of the last hit
  float lastRegen = 0.0f;          ///< game time of the last regeneration step
  engine::ComponentRef<CharacterSystem> character;
  bool offlineMode = true;  ///< no co-op game runs

  void start() override;
  void update() override;

  int ApplayDamage(int damage, glm::vec3 dirdamge, engine::GameObject* attacker) override;
  void AddParticle(glm::vec3 pos) override;
  /// Recomputes the derived maxima, damage, defence and attack speed; clips HP and SP.
  void StateCal();
  /// Spends one EXPmax of experience on a level.
  void LevelUp();
  /// EXP += expgot (levels follow in the next tick).
  void ApplayEXP(int expgot);
  /// Gives EXPgive to the last attacker, if it is still there and has numbers.
  void GiveExpToKiller();
  /// Sends "StateUpdate" (mode 0: to all; 1: to all, buffered); offline nothing.
  void UpdateCharacterStatus(int mode);
  /// Overwrites the numbers with the server's.
  void StateUpdate(int hp, int sp, int exp, int expmax, int level, int Ssrt, int Sagi, int Sint,
                   int dm);
  /// Performs the death: body, death handler, experience to the killer, removal.
  void Dead();
  /// Spawns the floating text prefab showing `text` at `pos`.
  void AddFloatingText(glm::vec3 pos, const std::string& text);
  /// Removes the character (and its buffered remote calls).
  void RemoveCharacter();
  /// Gives every part below `dst` the local pose of the part of the same path below `src`.
  static void CopyTransformsRecurse(const engine::GameObject& src, engine::GameObject& dst);

  static void reflect(engine::Reflect<CharacterStatus>& r);

 private:
  void playRandomSound(const std::vector<engine::ObjectRef>& sounds);
};

}  // namespace adventure
