// Walking, turning, gravity and jumps over the capsule mover; in the air the wish is ignored.
#include <gtest/gtest.h>

#include "character_fixture.h"
#include "engine/anim/animation.h"

namespace {

using adventure_test::CharacterScene;

// Every test starts from the same small scene: the hero just above the origin and a wall across
// its way along +Z. SetUp runs ten steps so that the hero has dropped the last 0.05 and stands
// before a test feeds it input. The tests then give a wish before each step and read position,
// clip and motor state afterwards.
class Movement : public CharacterScene {
 protected:
  void SetUp() override {
    world(R"({"prefab": "heroes/swordsman", "name": "Hero", "position": [0, 0.05, 0]},
             {"name": "Wall", "position": [0, 1.5, 8], "collider": {"type": "box",
              "size": [10, 3, 1]}})");
    step(10);
  }
};

TEST_F(Movement, TheHeroTurnsTowardsTheStickAndRuns) {
  for (int i = 0; i < 60; ++i) {
    system("Hero").Moving({1, 0, 0}, 1);
    step();
  }
  const glm::vec3 p = get("Hero").transform().position();
  EXPECT_GT(p.x, 2.0f);
  EXPECT_NEAR(get("Hero").transform().forward().x, 1.0f, 0.05f);
  EXPECT_NEAR(p.y, 0.0f, 0.1f) << "stays on the ground";
  EXPECT_EQ(system("Hero").clipPlayer()->currentClip(), "run");
  for (int i = 0; i < 60; ++i) {
    system("Hero").Moving({0, 0, 0}, 1);
    step();
  }
  EXPECT_EQ(system("Hero").clipPlayer()->currentClip(), "idle");
}

TEST_F(Movement, WalkingToAPointStopsThereAndWallsStopTheCapsule) {
  for (int i = 0; i < 240; ++i) {
    system("Hero").MoveToPosition({0, 0, 3}, 1);
    step();
  }
  EXPECT_NEAR(get("Hero").transform().position().z, 3.0f, 0.3f);
  // The goal at z 20 lies behind the wall, so only the collision can end this walk. The box is
  // centred at z 8 and 1 deep, which puts its near face at 7.5.
  for (int i = 0; i < 240; ++i) {
    system("Hero").MoveToPosition({0, 0, 20}, 1);
    step();
  }
  EXPECT_LT(get("Hero").transform().position().z, 7.6f) << "the wall at z 7.5";
}

TEST_F(Movement, InTheAirTheWishIsIgnoredAndTheCharacterKeepsSliding) {
  for (int i = 0; i < 30; ++i) {
    system("Hero").Moving({0, 0, 1}, 1);
    step();
  }
  system("Hero").Jump();
  // Read before the next step, while the jump's starting speed is still untouched by gravity.
  EXPECT_EQ(motor("Hero").fallvelocity, 20.0f);
  step();
  // Taken once the hero is airborne; the sideways wishes below must leave exactly this direction
  // in place.
  const glm::vec3 wish = motor("Hero").targetDirection;
  float top = 0;
  for (int i = 0; i < 10; ++i) {
    system("Hero").Moving({1, 0, 0}, 1);  // sideways in the air
    step();
    top = std::max(top, get("Hero").transform().position().y);
  }
  EXPECT_GT(top, 1.0f);
  EXPECT_EQ(motor("Hero").targetDirection, wish);
  run(2.0);
  EXPECT_NEAR(get("Hero").transform().position().y, 0.0f, 0.1f) << "back on the ground";
  EXPECT_EQ(motor("Hero").fallvelocity, 0.0f);
}

}  // namespace
