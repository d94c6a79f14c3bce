// The controllers on the adventure test level with its real hero and monster characters: the
// arrow keys and the touch stick move the hero, a tap on the ground walks it there, a tap on
// a monster walks it into reach, and a skeleton's AI hunts the hero.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "adventure/character/character_status.h"
#include "adventure/controllers/ai_character_controller.h"
#include "adventure/controllers/markers.h"
#include "adventure/controllers/player_character_controller.h"
#include "adventure/controllers/player_character_topdown_controller.h"
#include "engine/camera.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

class AdventureLevel : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.load("adventure_test"));
    g.get("/Hero").addComponent<adventure::PlayerManager>();
    g.step(5);  // settle on the ground
  }
  /// A controller object of its own, as the level's controls would be.
  template <class T>
  T& controls() {
    engine::GameObject& o = g.engine.scene().createObject("Controls");
    return o.addComponent<T>();
  }
  glm::vec3 hero() { return g.get("/Hero").transform().position(); }
  glm::vec2 screenOf(glm::vec3 world) {
    const glm::vec3 s = engine::Camera::main(g.engine.scene())->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  GameHarness g;
};

TEST_F(AdventureLevel, TheArrowKeysMoveTheHeroAlongTheWorldAxes) {
  controls<adventure::PlayerCharacterController>();
  const glm::vec3 start = hero();
  g.engine.input().feedKey("right", true);
  g.run(1.0);
  g.engine.input().feedKey("right", false);
  const glm::vec3 moved = hero() - start;
  EXPECT_GT(moved.x, 1.0f) << "right is world +X";
  EXPECT_LT(std::abs(moved.z), 0.3f * moved.x);
}

TEST_F(AdventureLevel, TheTouchStickMovesTheHero) {
  controls<adventure::PlayerCharacterController>();
  g.get("/Hero").transform().setPosition({-10, 0, 0});  // open ground ahead, no skeleton
  g.step(2);
  const glm::vec3 start = hero();
  g.engine.input().feedFingerDown(1, {300, 200});
  g.step();
  g.engine.input().feedFingerMove(1, {300, 260});  // up the screen
  g.run(2.0);
  g.engine.input().feedFingerUp(1, {300, 260});
  EXPECT_GT(hero().z - start.z, 1.0f) << "screen up is world +Z";
}

TEST_F(AdventureLevel, ATapOnTheGroundWalksTheHeroThere) {
  controls<adventure::PlayerCharacterTopdownController>();
  g.step();
  const glm::vec3 spot(-5, 0, 4);
  const glm::vec2 s = screenOf(spot);
  g.engine.input().feedFingerDown(1, s);
  g.step();
  g.engine.input().feedFingerUp(1, s);
  g.run(4.0);
  glm::vec3 d = hero() - spot;
  d.y = 0.0f;
  EXPECT_LT(glm::length(d), 0.5f);
}

TEST_F(AdventureLevel, ATapOnAMonsterWalksTheHeroIntoReach) {
  auto& ctl = controls<adventure::PlayerCharacterTopdownController>();
  g.step();
  const glm::vec3 wolf = g.get("/Wolf").transform().position();
  const glm::vec2 s = screenOf(wolf + glm::vec3(0, 0.5f, 0));
  g.engine.input().feedFingerDown(1, s);
  g.step();
  g.engine.input().feedFingerUp(1, s);
  ASSERT_EQ(ctl.objectFollowing.get(), g.find("/Wolf"));
  g.run(4.0);
  const float reach = g.component<adventure::CharacterStatus>("/Hero").PrimaryWeaponDistance;
  glm::vec3 d = hero() - g.get("/Wolf").transform().position();
  d.y = 0.0f;
  EXPECT_LE(glm::length(d), reach + 0.2f);
}

TEST_F(AdventureLevel, ASkeletonHuntsTheHeroWithinSight) {
  // The hero steps 3 units away from the skeleton: within its sight of 5, and nearer than
  // the other heroes of the level.
  engine::GameObject& skeleton = g.get("/Skeleton");
  g.get("/Hero").transform().setPosition(skeleton.transform().position() + glm::vec3(0, 0, 3));
  auto& ai = skeleton.addComponent<adventure::AICharacterController>();
  g.step(2);
  EXPECT_EQ(ai.ObjectTarget.get(), g.find("/Hero"));
  g.run(2.0);
  glm::vec3 d = hero() - skeleton.transform().position();
  d.y = 0.0f;
  EXPECT_LT(glm::length(d), 2.5f) << "it closes in";
}

}  // namespace
