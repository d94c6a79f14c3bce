// The third-person touch control: the stick on the left half, attacks on the right quarters,
// and how it finds the hero it drives.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "adventure/controllers/player_character_controller.h"
#include "adventure/controllers/touch_screen_val.h"
#include "fake_character.h"
#include "support/game_harness.h"

namespace {

using controllers_test::FakeCharacter;
using testing_support::GameHarness;

/// The default screen is 1280 x 720; touch points have their origin at the bottom left.
class TouchControl : public testing::Test {
 protected:
  // The PlayerManager marks the hero for the controller's lookup. The counters are reset after the
  // first frame, so calls made while settling in do not disturb a test's numbers.
  void SetUp() override {
    g.loadJson(R"({"objects": [
      {"name": "Hero", "components": [{"type": "FakeCharacter", "skill": true},
                                      {"type": "PlayerManager"}]},
      {"name": "Controls", "components": [{"type": "PlayerCharacterController"}]}]})");
    g.step();
    hero().resetCounts();
  }
  FakeCharacter& hero() { return g.component<FakeCharacter>("Hero"); }
  engine::Input& input() { return g.engine.input(); }
  GameHarness g;
};

// One press and the calls expected from its first frame alone.
struct PressCase {
  const char* where;
  glm::vec2 point;
  int attacks;
  int skills;
};

TEST_F(TouchControl, TheRightQuartersAttackAndTheUpperOneDeploysTheSkill) {
  // The upper quarter attacks as well as deploying the skill. Areas include their edges, so y =
  // 360, half of 720, lies in both quarters: two attacks, one skill. The corner at x = 1280 still
  // counts for the same reason.
  const PressCase cases[] = {
      {"lower right", {1000, 100}, 1, 0},
      {"upper right", {1000, 600}, 1, 1},
      {"left half", {300, 300}, 0, 0},
      {"bottom right corner", {1280, 0}, 1, 0},
      {"the two quarters' edge", {1000, 360}, 2, 1},
  };
  // A new id for each case makes each press a new touch.
  int finger = 0;
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.where);
    hero().resetCounts();
    input().feedFingerDown(++finger, c.point);
    g.step();
    EXPECT_EQ(hero().attacks, c.attacks);
    EXPECT_EQ(hero().skills, c.skills);
    input().feedFingerUp(finger, c.point);
    // Lets the release pass through before the next case; whatever these frames count is dropped
    // by the reset at the top of the loop.
    g.step(2);
  }
}

TEST_F(TouchControl, ARestingFingerPressesEveryFrameAndAMovingOneDoesNot) {
  input().feedFingerDown(1, {1000, 100});
  g.step(3);
  // One press as the finger lands and one for each of the two frames it rests.
  EXPECT_EQ(hero().attacks, 3);
  input().feedFingerMove(1, {1010, 110});
  g.step();
  EXPECT_EQ(hero().attacks, 3) << "a moving finger does not press";
  g.step();
  EXPECT_EQ(hero().attacks, 4) << "resting again, it presses again";
}

TEST_F(TouchControl, TheStickMovesTheHeroAlongTheWorldAxes) {
  input().feedFingerDown(1, {300, 300});
  g.step();
  EXPECT_EQ(hero().lastMoving, glm::vec3(0.0f)) << "a new finger only anchors the stick";
  input().feedFingerMove(1, {301, 300});
  g.step();
  EXPECT_EQ(hero().lastMoving, glm::vec3(1, 0, 0)) << "no dead zone: one pixel is full speed";
  input().feedFingerMove(1, {300, 340});
  g.step();
  EXPECT_EQ(hero().lastMoving, glm::vec3(0, 0, 1)) << "screen up is world +Z";
  // Measured from the anchor (300, 300), not from the previous point: (-30, -40) has length 50, so
  // the direction is (-0.6, -0.8).
  input().feedFingerMove(1, {270, 260});
  g.step();
  const glm::vec3 d = hero().lastMoving;
  EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
  EXPECT_NEAR(d.x, -30.0f / 50.0f, 1e-5f);
  EXPECT_NEAR(d.z, -40.0f / 50.0f, 1e-5f);
  g.step();
  EXPECT_EQ(hero().lastMoving, d) << "a resting finger holds the stick where it is";
  EXPECT_EQ(hero().attacks, 0) << "the stick never attacks";
}

TEST_F(TouchControl, AFingerOnTheRightHalfDoesNotSteer) {
  // The screen's middle is x = 640, so this finger starts on the right and its later drag must not
  // become a stick.
  input().feedFingerDown(1, {900, 300});
  g.step();
  input().feedFingerMove(1, {1000, 400});
  g.step();
  EXPECT_EQ(hero().lastMoving, glm::vec3(0.0f));
}

TEST_F(TouchControl, TheArrowAxesSteerWhileNoFingerDoes) {
  input().feedAxis("Horizontal", 1.0f);
  input().feedAxis("Vertical", 1.0f);
  g.step();
  // Both axes at 1 would give a length of 1.41; the direction is normalized, so each part is 0.707
  // and a diagonal is no faster than a straight walk.
  EXPECT_NEAR(hero().lastMoving.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(hero().lastMoving.z, std::sqrt(0.5f), 1e-5f);
}

TEST(TouchArea, EdgesAreInsideAndOnlyBeganOrRestingTouchesPress) {
  adventure::TouchScreenVal area;
  // Position, then size: the area spans x 100 to 300 and y 50 to 150. Two of the points inside are
  // its opposite corners, and those outside miss by as little as 0.1.
  area.AreaTouch = {100, 50, 200, 100};
  for (glm::vec2 p : {glm::vec2(100, 50), glm::vec2(300, 150), glm::vec2(200, 100)})
    EXPECT_TRUE(area.contains(p)) << p.x << "," << p.y;
  for (glm::vec2 p : {glm::vec2(99.9f, 60), glm::vec2(301, 60), glm::vec2(150, 150.5f)})
    EXPECT_FALSE(area.contains(p)) << p.x << "," << p.y;
  engine::Input in;
  EXPECT_EQ(area.OnTouchPosition(in), glm::vec2(0.0f)) << "(0, 0) without a touch";
  in.feedFingerDown(3, {120, 60});
  // No harness runs frames here, so the test starts one itself before asking about the fed touch.
  in.beginFrame(0.016f);
  EXPECT_TRUE(area.OnTouchPress(in));
  EXPECT_EQ(area.OnTouchPosition(in), glm::vec2(120, 60));
}

// The marker is the component type put beside FakeCharacter, looking is the value for
// lookingForPlayerManager, and driven says whether the controller should end up steering that
// hero.
struct LookupCase {
  const char* name;
  const char* marker;
  bool looking;
  bool driven;
};

TEST(TouchControlLookup, FindsThePlayerManagerOrAPlayerInstanceWhenAllowed) {
  const LookupCase cases[] = {
      {"player manager", "PlayerManager", true, true},
      {"instance, looking for the manager", "PlayerInstance", true, false},
      {"instance allowed", "PlayerInstance", false, true},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness g;
    g.loadJson(std::string(R"({"objects": [
      {"name": "Hero", "components": [{"type": "FakeCharacter"}, {"type": ")") +
               c.marker +
               R"("}]},
      {"name": "Controls", "components": [{"type": "PlayerCharacterController",
        "lookingForPlayerManager": )" +
               (c.looking ? "true" : "false") + "}]}]}");
    // A held axis gives the controller something to steer with, so a hero it found receives Moving
    // calls.
    g.engine.input().feedAxis("Horizontal", 1.0f);
    // Two frames, so that a hero found in the first can still be driven in the second.
    g.step(2);
    auto& hero = g.component<FakeCharacter>("Hero");
    // Only whether Moving was called matters, not how often. Zero calls prove that the
    // PlayerInstance was passed over while the manager was being looked for.
    EXPECT_EQ(hero.movingCalls > 0, c.driven);
  }
}

}  // namespace
