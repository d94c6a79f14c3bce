// The top-down control: a tap on the ground walks the hero there, a tap on something hurtable
// walks it there and attacks once in reach, a tap on nothing changes nothing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "adventure/controllers/player_character_topdown_controller.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "fake_character.h"
#include "support/game_harness.h"

namespace {

using adventure::PlayerCharacterTopdownController;
using controllers_test::FakeCharacter;
using testing_support::GameHarness;

// Plays taps through the real input, camera and colliders, then checks what the controller chose
// and what the hero did. The scene has a hero, a hurtable enemy, a plain crate and two inactive
// markers. A tap helper feeds a finger and steps one frame, after which the controller's target
// can be read. Running on lets FakeCharacter walk and count its attacks. The fixture is built anew
// for each test, so no target or position carries over.
class TopDown : public testing::Test {
 protected:
  void SetUp() override {
    // The camera looks straight down from 30 units, so 60 degrees reach 30 * tan(30) = 17.3 units
    // from the centre, past the ground's edge at 15. The ground's top lies at y = 0. Only the
    // enemy has a DamageManager, which is what tells it from the crate.
    g.loadJson(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 30, 0], "rotation": [90, 0, 0],
       "camera": {"fieldOfView": 60}},
      {"name": "Ground", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [30, 1, 30]}},
      {"name": "Enemy", "position": [9, 0.5, 0], "collider": {"type": "box", "size": [1, 1, 1]},
       "components": [{"type": "DamageManager"}]},
      {"name": "Crate", "position": [0, 0.5, 8], "collider": {"type": "box", "size": [1, 1, 1]}},
      {"name": "Tap Mark", "active": false},
      {"name": "Enemy Mark", "active": false},
      {"name": "Hero", "position": [0, 0, 0], "components": [
        {"type": "FakeCharacter", "speed": 4, "reach": 2}, {"type": "PlayerManager"}]},
      {"name": "Controls", "components": [{"type": "PlayerCharacterTopdownController",
        "Indicator": "@/Tap Mark", "Indicator_Attack": "@/Enemy Mark"}]}]})");
    g.step();
  }
  /// A finger down and up on the screen point over a world point.
  void tapAt(glm::vec3 world) {
    const glm::vec3 s = engine::Camera::main(g.engine.scene())->worldToScreenPoint(world);
    g.engine.input().feedFingerDown(1, {s.x, s.y});
    g.step();
    // The release is only fed here; the next step handles it. Checks right after a tap therefore
    // see the frame in which the finger came down.
    g.engine.input().feedFingerUp(1, {s.x, s.y});
  }
  void tapScreen(glm::vec2 s) {
    g.engine.input().feedFingerDown(1, s);
    g.step();
    g.engine.input().feedFingerUp(1, s);
  }
  PlayerCharacterTopdownController& ctl() {
    return g.component<PlayerCharacterTopdownController>("Controls");
  }
  FakeCharacter& hero() { return g.component<FakeCharacter>("Hero"); }
  glm::vec3 heroPos() { return g.get("Hero").transform().position(); }
  // Counts active objects whose name starts with the given text, so a copy with a suffix counts
  // too, while the inactive marks of the scene do not.
  int marks(const char* name) {
    int n = 0;
    for (engine::GameObject* o : g.engine.scene().objectsInOrder())
      if (o->name().rfind(name, 0) == 0 && o->activeSelf()) ++n;
    return n;
  }
  GameHarness g;
};

TEST_F(TopDown, TappingTheGroundWalksTheHeroThereAtItsOwnHeight) {
  tapAt({-6, 0, 3});
  EXPECT_EQ(ctl().objectFollowing.get(), nullptr);
  EXPECT_NEAR(ctl().positionTarget.x, -6.0f, 0.05f);
  EXPECT_NEAR(ctl().positionTarget.z, 3.0f, 0.05f);
  EXPECT_EQ(ctl().positionTarget.y, heroPos().y);
  EXPECT_EQ(marks("Tap Mark"), 1) << "the marker shows where the ground was tapped";
  // The way is sqrt(36 + 9) = 6.7 units, about 1.7 s at speed 4. The hero halts up to 0.1 short,
  // hence the 0.15 below.
  g.run(3.0);
  EXPECT_NEAR(glm::distance(heroPos(), ctl().positionTarget), 0.0f, 0.15f);
  EXPECT_EQ(marks("Tap Mark"), 0) << "and is gone after 3 s";
  EXPECT_EQ(hero().attacks, 0);
}

TEST_F(TopDown, TappingSomethingThatCannotBeHurtIsAGroundPoint) {
  tapAt({0, 1, 8});
  EXPECT_EQ(ctl().objectFollowing.get(), nullptr);
  // Wide enough for the crate's top at z = 8 and for the ground behind it, where the same ray
  // lands at 8 * 30 / 29 = 8.28.
  EXPECT_NEAR(ctl().positionTarget.z, 8.0f, 0.6f);
}

TEST_F(TopDown, TappingAnEnemyBeyondReachWalksToItAndAttacksInReach) {
  tapAt({9, 1, 0});
  ASSERT_EQ(ctl().objectFollowing.get(), g.find("Enemy"));
  EXPECT_EQ(marks("Enemy Mark"), 1) << "the enemy marker shows under it";
  EXPECT_EQ(hero().attacks, 0) << "9 units away: out of reach";
  // One second covers about 4 of the 9 units, which leaves 5, still more than the reach of 2.
  g.run(1.0);
  EXPECT_EQ(hero().attacks, 0);
  EXPECT_GT(heroPos().x, 3.0f) << "it walks towards the enemy";
  g.run(2.0);
  EXPECT_GT(hero().attacks, 0) << "in reach it attacks";
  EXPECT_LE(glm::distance(heroPos(), glm::vec3(9, 0, 0)), 2.0f + 0.1f);
  const glm::vec3 stopped = heroPos();
  g.run(1.0);
  EXPECT_EQ(heroPos(), stopped) << "and stops there, attacking";
  // Once in reach the controller names the hero's own position as the goal, so FakeCharacter takes
  // no step and exact comparison holds.
  EXPECT_EQ(hero().lastMoveTo, stopped);
}

TEST_F(TopDown, ATapOnNothingLeavesTheTargetAsItWas) {
  tapAt({-6, 0, 3});
  const glm::vec3 target = ctl().positionTarget;
  tapScreen({1, 1});  // the corner of the screen looks past the ground
  EXPECT_EQ(ctl().positionTarget, target);
  tapAt({9, 1, 0});
  tapScreen({1, 1});
  EXPECT_EQ(ctl().objectFollowing.get(), g.find("Enemy")) << "the chosen enemy stays chosen";
}

}  // namespace
