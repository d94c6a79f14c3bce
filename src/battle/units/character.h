// Character: one battle unit of either side. It engages the nearest opposing unit in reach,
// otherwise marches on the nearest opposing castle, wears lives down, loots stores, dies
// below one life; wizards summon skeletons and selected player units walk to tapped ground.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/fx/particle_system.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace battle {

struct BattleState;

class Character : public engine::Component {
 public:
  // ---- set per template ----
  float lives = 100.0f;                          ///< current lives (starts full)
  float damage = 10.0f;                          ///< lives taken per second of attack
  float minAttackDistance = 8.0f;                ///< opposing units nearer than this are engaged
  float castleStoppingDistance = 1.0f;           ///< castle reach, added to the castle's size
  std::string attackTag = "Enemy";               ///< tag of the units it attacks
  std::string attackCastleTag = "Enemy Castle";  ///< tag of the castles it attacks
  std::string dieParticles;                      ///< effect prefab spawned where it dies
  bool wizard = false;                           ///< summons skeletons
  engine::Ref<engine::fx::ParticleSystem> spawnEffect;  ///< played while summoning
  std::string skeleton;                                 ///< unit prefab summoned
  int skeletonAmount = 0;                               ///< skeletons per summoning
  float newSkeletonsWaitTime = 5.0f;                    ///< seconds between summoning checks
  std::string hitEffect;  ///< effect prefab shown on what it strikes (looks only)

  // ---- run-time ----
  bool selected = false;
  engine::ObjectRef currentTarget;
  engine::ObjectRef castle;
  glm::vec3 castleAttackPosition{0.0f};
  bool goingToClickedPos = false;
  glm::vec3 targetPosition{0.0f};
  bool wizardSpawns = false;
  float startLives = 0.0f;
  float defaultStoppingDistance = 0.0f;
  int saque_moeda = 0, saque_elixir = 0;
  int moeda = 0, elixir = 0, ganhoumoeda = 0, ganhouelixir = 0, tutorial1 = 0, level_goblin = 0;

  void awake() override;
  void start() override;
  void update() override;

  /// The nearest object of `tag` to this unit as a scan in scene order finds it (strictly
  /// nearer replaces, so the first listed wins a tie); `keep` is kept while within 2 units,
  /// and also when there is nothing of the tag.
  engine::GameObject* nearest(const std::string& tag, engine::GameObject* keep);

  engine::NavAgent* agent() const { return agent_; }
  const std::vector<engine::Animator*>& animators() const { return animators_; }

  static void reflect(engine::Reflect<Character>& r) {
    r.field("lives", &Character::lives)
        .field("damage", &Character::damage)
        .field("minAttackDistance", &Character::minAttackDistance)
        .field("castleStoppingDistance", &Character::castleStoppingDistance)
        .field("attackTag", &Character::attackTag)
        .field("attackCastleTag", &Character::attackCastleTag)
        .field("dieParticles", &Character::dieParticles)
        .field("wizard", &Character::wizard)
        .field("spawnEffect", &Character::spawnEffect)
        .field("skeleton", &Character::skeleton)
        .field("skeletonAmount", &Character::skeletonAmount)
        .field("newSkeletonsWaitTime", &Character::newSkeletonsWaitTime)
        .field("hitEffect", &Character::hitEffect)
        .field("selected", &Character::selected)
        .field("currentTarget", &Character::currentTarget)
        .field("castle", &Character::castle)
        .field("castleAttackPosition", &Character::castleAttackPosition)
        .field("goingToClickedPos", &Character::goingToClickedPos)
        .field("targetPosition", &Character::targetPosition)
        .field("wizardSpawns", &Character::wizardSpawns)
        .field("startLives", &Character::startLives);
  }

 private:
  void readKeys();
  void chooseCastle();
  void chooseTarget();
  void moveAndAttack(float dt);
  void attackCastle(float dt);
  void loot(platform::PrefKey pool, platform::PrefKey stock, platform::PrefKey won);
  void die();
  void tapToMove();
  void showHealth();
  void setAttacking(bool on);
  void walkTo(const glm::vec3& point);
  /// The agent walked to `point` and has come to rest at its stop there: as near as the mesh
  /// and the crowd let it get (an agent counts as arrived a little beyond its stopping distance).
  bool arrivedAt(const glm::vec3& point) const;
  void release();
  void summonCheck();
  void summon(int left);
  void strikeEffect(engine::GameObject& target, float dt);

  BattleState* state_ = nullptr;
  platform::PrefsStore* prefs_ = nullptr;
  engine::NavAgent* agent_ = nullptr;
  std::vector<engine::Animator*> animators_;
  engine::ObjectRef health_;
  engine::Ref<engine::UiSlider> healthbar_;
  engine::ObjectRef healthFill_;
  engine::ObjectRef selectedObject_;
  engine::Ref<engine::fx::ParticleSystem> dustEffect_;
  glm::vec3 requested_{1e30f};  ///< the destination last handed to the agent
  float strikeTimer_ = 0.0f;
  int attackingId_ = 0, spawningId_ = 0, stateId_ = 0;
  platform::PrefKey kGanhouElixir_, kGanhouMoeda_, kTutorial_, kLevel_, kMoeda_, kElixir_;
  platform::PrefKey kPoolGold_, kPoolElixir_;
  int poolLevel_ = -1;  ///< level whose pool keys are interned (-1: none yet)
};

}  // namespace battle
