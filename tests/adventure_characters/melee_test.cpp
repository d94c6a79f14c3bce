// Melee hits: the sphere and the arc in front of the attacker, one hurt per target and move,
// no hurt for the attacker's own kind, and the push.
#include <gtest/gtest.h>

#include "character_fixture.h"

namespace {

using adventure_test::CharacterScene;

class Melee : public CharacterScene {
 protected:
  // Attacker at the origin facing +Z (reach 2, Damage 7); targets of HP 50, Defend 3.
  void arena(const std::string& targets) {
    world(character("Hero", "Player", 0, 0, 0) + "," + targets);
    step();
  }
  static std::string target(const std::string& name, const std::string& tag, float x, float z) {
    return character(name, tag, x, z, 180, "{}", R"({"HP": 50, "BaseHPmax": 40, "HPregen": 0})");
  }
  int lost(const std::string& name) { return 50 - status(name).HP; }
};

TEST_F(Melee, HitsWhatIsInReachAndInFrontOnly) {
  arena(target("Front", "Enemy", 0, 1.5) + "," + target("Side", "Enemy", 1.5, 0.3) + "," +
        target("Behind", "Enemy", 0, -1.5) + "," + target("Far", "Enemy", 0, 4) + "," +
        target("Friend", "Player", -0.3, 1.5));
  attack("Hero").DoDamage();
  // Damage 7: a roll of 4..8 less the defence of 3.
  EXPECT_GE(lost("Front"), 1);
  EXPECT_LE(lost("Front"), 5);
  EXPECT_EQ(lost("Side"), 0) << "cosine below 0.5";
  EXPECT_EQ(lost("Behind"), 0);
  EXPECT_EQ(lost("Far"), 0) << "outside the sphere";
  EXPECT_EQ(lost("Friend"), 0) << "same tag as the attacker";
  EXPECT_GE(attack("Hero").AverageDamage, 4);
  EXPECT_LE(attack("Hero").AverageDamage, 8);
  EXPECT_TRUE(attack("Hero").Activated);
}

TEST_F(Melee, OneMoveHurtsATargetOnceAndATargetThatComesRoundLaterIsStillHittable) {
  arena(target("Front", "Enemy", 0, 1.5) + "," + target("Side", "Enemy", 1.6, 0));
  attack("Hero").DoDamage();
  const int first = lost("Front");
  ASSERT_GT(first, 0);
  ASSERT_EQ(lost("Side"), 0);
  // The side target walks round into the arc during the same move.
  get("Side").transform().setPosition({0.6f, 0, 1.4f});
  attack("Hero").DoDamage();
  EXPECT_EQ(lost("Front"), first) << "hit once per move";
  EXPECT_GT(lost("Side"), 0);
  attack("Hero").StartDamage();  // the next move
  EXPECT_FALSE(attack("Hero").Activated);
  attack("Hero").DoDamage();
  EXPECT_GT(lost("Front"), first);
}

TEST_F(Melee, MonstersNeverHurtMonsters) {
  world(character("Orc", "Enemy", 0, 0, 0) + "," + target("Goblin", "Enemy", 0, 1.2) + "," +
        target("Hero", "Player", 0.3, 1.4));
  step();
  attack("Orc").DoDamage();
  EXPECT_EQ(lost("Goblin"), 0);
  EXPECT_GT(lost("Hero"), 0);
}

TEST_F(Melee, TheHitRemembersItsAttackerAndPush) {
  arena(target("Front", "Enemy", 0, 1.5));
  attack("Hero").DoDamage();
  EXPECT_EQ(status("Front").killer.get(), &get("Hero"));
  EXPECT_EQ(status("Front").velocityDamage, glm::vec3(0, 500, 500));
}

}  // namespace
