// The adventure test level: every template on it loads, the hero kills the skeleton in front
// of it by attack presses alone and levels up on its experience, and the fight and the walk
// are heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "character_fixture.h"
#include "engine/audio/audio_service.h"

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

TEST_F(Level, TheFightAndTheWalkAreHeard) {
  ASSERT_TRUE(load("adventure_test"));
  step();
  std::set<std::string> heard;
  auto listen = [&](double seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      step();
      for (const engine::PlayRecord& r : engine.audio().recent())
        heard.insert(r.clip + " " + r.object);
    }
  };
  for (int press = 0; press < 8 && find("Skeleton"); ++press) {
    system("Hero").Attack();
    listen(1.5);
  }
  ASSERT_EQ(find("Skeleton"), nullptr);
  engine.input().feedKey("left", true);
  listen(1.0);
  engine.input().feedKey("left", false);
  auto heardFrom = [&](const std::string& clip, const std::string& object) {
    return std::any_of(heard.begin(), heard.end(),
                       [&](const std::string& h) { return h.rfind(clip + " " + object, 0) == 0; });
  };
  // The hero's sword gives it its swing and its clang.
  EXPECT_TRUE(heardFrom("swing", "/Hero/Figure/Body/ArmR/Weapon/"));
  EXPECT_TRUE(heardFrom("sword", "/Hero/Figure/Body/ArmR/Weapon/"));
  EXPECT_TRUE(heardFrom("hit", "/Skeleton/Sounds/Hurt"));  // the skeleton's cry when hit
  EXPECT_TRUE(heardFrom("death", "/Dead Body"));           // its body falling
  EXPECT_TRUE(heardFrom("footstep", "/Hero/Figure"));      // the hero's steps
}

}  // namespace
