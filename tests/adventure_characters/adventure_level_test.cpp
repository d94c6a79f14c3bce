// The adventure test level: every template on it loads, and the hero kills the skeleton in
// front of it by attack presses alone and levels up on its experience.
#include <gtest/gtest.h>

#include "character_fixture.h"

namespace {

using adventure_test::CharacterScene;

class Level : public CharacterScene {};

TEST_F(Level, TheLevelHoldsTheHeroesTheMonstersTheBossAndSpawnPoints) {
  ASSERT_TRUE(load("adventure_test"));
  step();
  for (const char* name :
       {"Hero", "Archer", "Mage", "Skeleton", "Wolf", "Goblin Archer", "Ogre King"}) {
    ASSERT_NE(find(name), nullptr) << name;
    EXPECT_NE(get(name).getComponent<adventure::CharacterSystem>(), nullptr) << name;
  }
  EXPECT_EQ(get("Hero").tag(), "Player");
  EXPECT_EQ(get("Ogre King").tag(), "Enemy");
  EXPECT_EQ(engine.scene().findAllWithTag("Respawn").size(), 3u);
  EXPECT_EQ(engine.scene().findAllWithTag("MonsterSpawn").size(), 3u);
  run(1.0);
  // Everyone stands on the ground (or the ledge) rather than falling through.
  EXPECT_NEAR(get("Hero").transform().position().y, 0.0f, 0.1f);
  EXPECT_NEAR(get("Ogre King").transform().position().y, 1.5f, 0.1f);
}

TEST_F(Level, TheHeroKillsTheSkeletonAndGainsItsExperience) {
  ASSERT_TRUE(load("adventure_test"));
  step();
  for (int press = 0; press < 8 && find("Skeleton"); ++press) {
    system("Hero").Attack();
    run(1.5);
  }
  EXPECT_EQ(find("Skeleton"), nullptr);
  EXPECT_NE(find("Dead Body"), nullptr);
  // 20 experience: level 2 at 2, then 18 towards the next 52.
  EXPECT_EQ(status("Hero").LEVEL, 2);
  EXPECT_EQ(status("Hero").EXP, 18);
  EXPECT_NE(find("Level Up"), nullptr);
}

}  // namespace
