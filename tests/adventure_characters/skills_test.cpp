// Skills: the table's level look-ups, table casts with fan-out, skill points and cooldowns,
// the cast at the attack move's hit moment, levelling a slot, the monsters' list casts, and
// the skill objects (burst, shock wave, bomb, homing missile) on the shipped prefabs.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "adventure/skills/character_skill_base.h"
#include "adventure/skills/mover_missile.h"
#include "adventure/skills/skill_base.h"
#include "adventure/skills/skill_manager.h"
#include "character_fixture.h"
#include "engine/physics/rigidbody.h"

namespace {

using adventure::CharacterSkillDeployer;
using adventure::CharacterSkillManager;
using adventure::SkillManager;
using adventure_test::CharacterScene;

/// Objects named `name` alive in the scene.
std::vector<engine::GameObject*> named(engine::Scene& scene, const std::string& name) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* o : scene.objectsInOrder())
    if (o->name() == name && o->activeInHierarchy()) out.push_back(o);
  return out;
}

/// A table of two skills: "Volley" (two levels; the second spawns three arrows) and a
/// skill without levels.
const char* kTable = R"({"name": "Skill Table", "components": [{"type": "SkillManager", "Skills": [
  {"SkillName": "Volley", "LevelMax": 3, "SkillLevel": [
     {"ManaCost": 4, "CoolDown": 5, "Damage": 9, "Num": 1, "SkillObject": "skills/volley_arrow"},
     {"ManaCost": 6, "CoolDown": 8, "Damage": 11, "Num": 3, "SkillObject": "skills/volley_arrow"}]},
  {"SkillName": "Empty", "SkillLevel": []}]}]})";

class Skills : public CharacterScene {
 protected:
  /// The table and a hero facing +Z with slots for both skills at `level`, and `sp` points.
  void caster(int level, int sp) {
    const std::string skills = R"({"type": "CharacterSkillManager", "SkillIndex": [0, 1],
        "SkillLevel": [)" + std::to_string(level) +
                               ", 1]}";
    world(std::string(kTable) + ", " +
          character("Hero", "Player", 0, 0, 0, R"({"IsHero": true})",
                    R"({"SP": )" + std::to_string(sp) + R"(, "SPmax": 50, "BaseSPmax": 50,
                       "SPregen": 0})",
                    skills));
    step();
  }
  CharacterSkillManager& skills() { return component<CharacterSkillManager>("Hero"); }
};

TEST(SkillTable, LevelsPastTheListUseTheLastEntryAndMissingSkillsGiveNothing) {
  SkillManager table;
  adventure::SkillData volley;
  volley.SkillLevel = {{4, 5.0f, 9, 1, "a"}, {6, 8.0f, 11, 3, "b"}};
  table.Skills = {volley, adventure::SkillData{}};
  struct Case {
    int skill, level, cost;
    float cooldown;
    const char* object;
  } cases[] = {
      {0, 1, 4, 5.0f, "a"}, {0, 2, 6, 8.0f, "b"}, {0, 3, 6, 8.0f, "b"},  // level 3 of two
      {0, 0, 4, 5.0f, "a"},                                              // an unset slot
      {1, 1, 0, 0.0f, ""},                                               // no levels
      {7, 1, 0, 0.0f, ""},                                               // no such skill
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("skill " + std::to_string(c.skill) + " level " + std::to_string(c.level));
    EXPECT_EQ(table.GetManaCost(c.skill, c.level), c.cost);
    EXPECT_EQ(table.GetCooldown(c.skill, c.level), c.cooldown);
    EXPECT_EQ(table.GetSkillObject(c.skill, c.level), c.object);
    EXPECT_EQ(table.GetSkillLevel(c.skill, c.level) != nullptr, c.cost != 0);
  }
}

TEST_F(Skills, ALevelWithThreeCopiesSpawnsThemFannedAroundTheFacingForOneCost) {
  caster(2, 20);
  skills().DeploySkillIndex(0);
  const auto arrows = named(engine.scene(), "Volley Arrow");
  ASSERT_EQ(arrows.size(), 3u);
  EXPECT_EQ(status("Hero").SP, 14);
  for (engine::GameObject* a : arrows) {
    const glm::vec3 f = a->transform().forward();
    // Forward with a sideways spread only: the first copy leans left or not at all, the
    // middle one keeps the facing, the last leans right or not at all.
    EXPECT_GT(f.z, 0.0f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
  }
  EXPECT_LE(arrows[0]->transform().forward().x, 1e-4f);
  EXPECT_NEAR(arrows[1]->transform().forward().x, 0.0f, 1e-4f);
  EXPECT_GE(arrows[2]->transform().forward().x, -1e-4f);
  // The cast's damage and owner reach the missiles.
  EXPECT_EQ(arrows[0]->getComponent<adventure::MissileBase>()->Damage, 11);
  EXPECT_EQ(arrows[0]->getComponent<adventure::MissileBase>()->Owner.get(), &get("Hero"));
}

TEST_F(Skills, OnePointShortSpawnsNothingSpendsNothingAndRestartsTheCooldown) {
  caster(1, 3);
  skills().DeploySkillIndex(0);
  EXPECT_TRUE(named(engine.scene(), "Volley Arrow").empty());
  EXPECT_EQ(status("Hero").SP, 3);
  EXPECT_FLOAT_EQ(skills().cooldownLeft(0), 5.0f);
}

TEST_F(Skills, TheCooldownHoldsTheNextCastUntilItHasPassed) {
  caster(1, 40);
  // The very first cast goes through at once, however soon after the start.
  skills().DeploySkillIndex(0);
  EXPECT_EQ(status("Hero").SP, 36);
  run(2.0);
  skills().DeploySkillIndex(0);
  EXPECT_EQ(status("Hero").SP, 36) << "cast again within the cooldown";
  EXPECT_NEAR(skills().cooldownLeft(0), 3.0f, 0.05f);
  run(3.1);
  EXPECT_EQ(skills().cooldownLeft(0), 0.0f);
  skills().DeploySkillIndex(0);
  EXPECT_EQ(status("Hero").SP, 32);
}

TEST_F(Skills, AHeroOutlivingItsLevelsTableCastsFromTheNextLevelsTable) {
  caster(1, 40);
  // A door: the old level's table goes, the hero stays, the new level brings its own table.
  engine.scene().destroy(*engine.scene().find("Skill Table"));
  step();
  EXPECT_FALSE(skills().skillManage);
  skills().DeploySkillIndex(0);
  EXPECT_EQ(status("Hero").SP, 40) << "no table, no cast";
  engine.scene().instantiate("skills/skill_table", glm::vec3(0.0f));
  step();
  ASSERT_TRUE(skills().skillManage);
  skills().DeploySkillIndex(0);
  EXPECT_LT(status("Hero").SP, 40) << "cast from the new table";
}

TEST_F(Skills, SlotsWithoutASkillOrASkillWithoutLevelsCastNothing) {
  caster(1, 40);
  skills().DeploySkillIndex(1);  // the skill without levels
  skills().DeploySkillIndex(5);  // no such slot
  EXPECT_EQ(status("Hero").SP, 40);
  EXPECT_TRUE(named(engine.scene(), "Volley Arrow").empty());
}

TEST_F(Skills, UpRaisesASlotForOnePointUpToTheSkillsMaximum) {
  caster(2, 0);
  skills().SkillPoint = 2;
  EXPECT_TRUE(skills().LevelUpSkill(0));
  EXPECT_EQ(skills().SkillLevel[0], 3);
  EXPECT_EQ(skills().SkillPoint, 1);
  EXPECT_FALSE(skills().LevelUpSkill(0)) << "already at LevelMax 3";
  EXPECT_EQ(skills().SkillLevel[0], 3);
  EXPECT_EQ(skills().SkillPoint, 1);
  skills().SkillPoint = 0;
  EXPECT_FALSE(skills().LevelUpSkill(1));
}

TEST_F(Skills, AMonsterCastsFromItsListForItsCostWithoutACooldown) {
  world(character("Ogre", "Enemy", 0, 0, 0, "{}", R"({"SP": 11, "SPregen": 0})",
                  R"({"type": "CharacterSkillDeployer", "Skill": ["skills/whirlwind"],
                      "ManaCost": [5]})"));
  step();
  auto& deployer = component<CharacterSkillDeployer>("Ogre");
  deployer.DeploySkill();
  deployer.DeploySkill();
  deployer.DeploySkill();  // one point short by now
  EXPECT_EQ(named(engine.scene(), "Whirlwind").size(), 2u);
  EXPECT_EQ(status("Ogre").SP, 1);
}

// ---- on the shipped level: the swordsman's whirlwind ---------------------------------------

TEST_F(Skills, TheHeroCastsAtTheHitMomentOfItsAttackAndTheBurstHurtsTheSkeleton) {
  ASSERT_TRUE(load("adventure_test"));
  step();
  status("Hero").SPregen = 0;
  const int sp = status("Hero").SP;
  auto& hero = component<CharacterSkillManager>("Hero");
  hero.DeployWithAttacking(0);
  EXPECT_TRUE(hero.attackingSkill);
  step();
  EXPECT_EQ(find("Whirlwind"), nullptr) << "nothing before the hit moment";
  run(0.7);
  EXPECT_FALSE(hero.attackingSkill);
  EXPECT_NE(find("Whirlwind"), nullptr);
  EXPECT_EQ(status("Hero").SP, sp - 4);
  // One attack move hurts the skeleton once; the burst is the second hit, each shown by its
  // number (the skeleton may not survive both).
  EXPECT_GE(named(engine.scene(), "Damage Text").size(), 2u);
  run(2.0);
  EXPECT_EQ(find("Whirlwind"), nullptr) << "the burst is gone once its effect has played";
}

// ---- skill objects ------------------------------------------------------------------------

TEST_F(Skills, ABurstHurtsListedTagsInItsRadiusAndThrowsLooseBodiesOfAnyTag) {
  world(character("Near", "Enemy", 1, 0, 0, "{}", R"({"HP": 50, "HPmax": 50})") + ", " +
        character("Far", "Enemy", 6, 0, 0, "{}", R"({"HP": 50, "HPmax": 50})") + ", " +
        character("Friend", "Player", -1, 0, 0, "{}", R"({"HP": 50, "HPmax": 50})") + R"(,
        {"name": "Crate", "tag": "Untagged", "position": [0, 0.5, 1.5],
         "collider": {"type": "box", "size": [0.5, 0.5, 0.5]}, "rigidbody": {"mass": 1}})");
  step();
  const int full = status("Near").HP;  // the derived maximum of these characters
  engine.scene().instantiate("skills/whirlwind", glm::vec3(0.0f));  // radius 2.8, damage 0
  auto* burst = engine.scene().find("Whirlwind")->getComponent<adventure::DamageSkill>();
  burst->Damage = 7;
  step();
  EXPECT_LT(status("Near").HP, full);
  EXPECT_EQ(status("Far").HP, full);
  EXPECT_EQ(status("Friend").HP, full);
  step(5);
  EXPECT_GT(glm::length(component<engine::Rigidbody>("Crate").velocity), 0.5f);
}

TEST_F(Skills, AShockWaveTravelsAlongItsFacingDroppingBursts) {
  world("");
  step();
  engine::GameObject* wave = engine.scene().instantiate("skills/ground_split", glm::vec3(0.0f));
  run(0.5);
  ASSERT_NE(engine.scene().find("Ground Split"), nullptr);
  EXPECT_NEAR(wave->transform().position().z, 9.0f * 0.5f, 0.3f);
  EXPECT_GE(named(engine.scene(), "Split Burst").size(), 3u);
  run(0.6);
  EXPECT_EQ(engine.scene().find("Ground Split"), nullptr) << "gone after its life time";
}

TEST_F(Skills, ABombGoesOffAfterItsFuseWhereItLies) {
  world("");
  step();
  engine.scene().instantiate("skills/fire_trap", glm::vec3(0, 1, 0));
  run(1.4);
  EXPECT_NE(engine.scene().find("Fire Trap"), nullptr);
  EXPECT_EQ(engine.scene().find("Fire Burst"), nullptr);
  run(0.4);
  EXPECT_EQ(engine.scene().find("Fire Trap"), nullptr);
  EXPECT_NE(engine.scene().find("Fire Burst"), nullptr);
}

TEST_F(Skills, AHomingMissileLocksOnTheNearestTargetInReachAndTurnsToIt) {
  world(character("Near", "Enemy", 6, 6, 0) + ", " + character("Farther", "Enemy", -9, 9, 0));
  step();
  engine::GameObject* m = engine.scene().instantiate("skills/seeker_arrow", glm::vec3(0, 1, 0));
  auto* missile = m->getComponent<adventure::MoverMissile>();
  step(5);
  EXPECT_FALSE(missile->locked) << "straight flight first";
  step(10);
  EXPECT_TRUE(missile->locked);
  ASSERT_EQ(missile->target.get(), &get("Near"));
  step(10);
  // Turned from +Z towards the target in the +X half.
  EXPECT_GT(m->transform().forward().x, 0.2f);
}

}  // namespace
