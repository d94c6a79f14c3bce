// The orbit camera: where it stands around the hero, the wall pull-in and what it ignores,
// the shake offset and the easing of the game speed; and the fixed-point camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <numbers>
#include <string>

#include "adventure/common/component_lookup.h"
#include "adventure/controllers/orbit_game_object.h"
#include "adventure/controllers/shake_camera.h"
#include "fake_character.h"
#include "support/game_harness.h"

namespace {

using adventure::OrbitGameObject;
using testing_support::GameHarness;

/// The camera starts 10 units behind the hero at zenith -0.25: it looks down at it from
/// above and behind (negative Z).
class OrbitCamera : public testing::Test {
 protected:
  void load(const std::string& wall, const std::string& rigFields = "") {
    g = std::make_unique<GameHarness>();
    g->loadJson(R"({"objects": [
      {"name": "Hero", "position": [0, 0, 0], "collider": {"type": "box", "size": [1, 2, 1]},
       "components": [{"type": "PlayerManager"}]},
      {"name": "Rig", "components": [{"type": "OrbitGameObject", "CameraLength": -10,
        "CameraObject": "@/Rig/Camera")" +
                (rigFields.empty() ? "" : ", " + rigFields) + R"(}],
       "children": [{"name": "Camera", "camera": {}}]})" +
                (wall.empty() ? "" : ", " + wall) + "]}");
  }
  OrbitGameObject& orbit() { return g->component<OrbitGameObject>("Rig"); }
  std::unique_ptr<GameHarness> g;
};

/// A wall 3.75 units behind the hero: the ray back along the view (zenith -0.25, so tilted
/// up by an eighth of a turn) meets it at 3.75 / cos(pi/8); the camera stays 0.3 in front.
const std::string kWall = R"({"name": "Wall", "position": [0, 1, -4],
  "collider": {"type": "box", "size": [8, 12, 0.5]}})";
const float kWallReach = 3.75f / std::cos(std::numbers::pi_v<float> / 8.0f) - 0.3f;

struct WallCase {
  const char* name;
  std::string wall;
  std::string rigFields;
  float length;
};

TEST_F(OrbitCamera, AWallBetweenHeroAndCameraPullsItIn) {
  const std::string trigger = R"({"name": "Zone", "position": [0, 1, -4],
    "collider": {"type": "box", "size": [8, 12, 0.5], "isTrigger": true}})";
  const std::string monsterWall = R"({"name": "Troll", "position": [0, 1, -4],
    "collider": {"type": "box", "size": [8, 12, 0.5]}, "components": [{"type": "FakeCharacter"}]})";
  const WallCase cases[] = {
      {"open ground", "", "", -10.0f},
      {"a wall", kWall, "", -kWallReach},
      {"collision off", kWall, R"("CameraCollision": false)", -10.0f},
      {"a trigger zone", trigger, "", -10.0f},
      {"a trigger zone, triggers count", trigger, R"("IgnoreTrigger": true)", -kWallReach},
      {"a character in the way", monsterWall, "", -10.0f},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.wall, c.rigFields);
    g->step(300);
    EXPECT_NEAR(orbit().Data.Length, c.length, 0.02f);
    const glm::vec3 cam = g->get("Rig").transform().position();
    EXPECT_NEAR(glm::distance(cam, glm::vec3(0.0f)), -c.length, 0.03f);
    EXPECT_LT(cam.z, 0.0f) << "behind the hero";
    EXPECT_GT(cam.y, 0.0f) << "above it";
  }
}

TEST_F(OrbitCamera, ThePullInEasesByATenthPerFrame) {
  load(kWall);
  g->step(3);  // found the hero, then two frames of pulling in
  const float l1 = orbit().Data.Length;
  g->step();
  const float l2 = orbit().Data.Length;
  EXPECT_NEAR(l2 - l1, (-kWallReach - l1) / 10.0f, 0.05f);
}

TEST_F(OrbitCamera, StandsOnItsSphereLooksAtTheFocusAndCarriesTheShake) {
  load("", R"("TargetOffset": [0, 1, 0], "AngleOffset": [0.5, -0.5])");
  g->step(300);
  const glm::vec3 focus(0, 1, 0);
  // azimuth 0.5 is a quarter turn, zenith -0.5 an eighth turn down
  const float a = std::numbers::pi_v<float> / 4.0f;
  const glm::vec3 want = -10.0f * glm::vec3(std::cos(-a), std::sin(-a), 0.0f) + focus;
  const glm::vec3 cam = g->get("Rig").transform().position();
  EXPECT_NEAR(glm::distance(cam, want), 0.0f, 0.02f);
  const glm::vec3 fwd = g->get("Rig").transform().forward();
  EXPECT_NEAR(glm::dot(fwd, glm::normalize(focus - cam)), 1.0f, 1e-4f);

  orbit().ShakeVal = {0.3f, 0, 0};
  g->step();
  EXPECT_NEAR(g->get("Rig").transform().position().x - cam.x, 0.3f, 1e-3f);
}

TEST_F(OrbitCamera, AShakeTremblesTheCameraVerticallyFadingOutAndThenRemovesItself) {
  load("");
  g->step(10);
  adventure::shakeCamera(g->engine.scene(), 0.5f, 0.5f);
  auto* shake = g->get("Rig").getComponent<adventure::ShakeCamera>();
  ASSERT_NE(shake, nullptr);
  float largest = 0.0f;
  for (int frame = 0; frame < 12; ++frame) {
    g->step();
    largest = std::max(largest, std::abs(orbit().ShakeVal.y));
    // Never more than what is left of the shake, times its strength.
    EXPECT_LE(std::abs(orbit().ShakeVal.y), 0.5f * 0.5f + 1e-4f);
    EXPECT_EQ(orbit().ShakeVal.x, 0.0f);
  }
  EXPECT_GT(largest, 0.05f) << "it trembles";
  g->run(0.5);
  EXPECT_EQ(g->get("Rig").getComponent<adventure::ShakeCamera>(), nullptr);
  EXPECT_EQ(orbit().ShakeVal.y, 0.0f) << "at rest once it is over";
}

TEST_F(OrbitCamera, TheGameSpeedEasesBackToNormal) {
  load("");
  g->step();
  g->engine.time().timeScale = 0.5f;
  g->step();
  EXPECT_NEAR(g->engine.time().timeScale, 0.55f, 1e-6f);
}

TEST(OrbitLookAtCamera, CirclesAFixedPointSixUnitsOut) {
  GameHarness g;
  g.loadJson(R"({"objects": [{"name": "Cam", "components": [
    {"type": "OrbitLookAt", "LookAt": [2, 0, 3]}]}]})");
  g.step();
  const float z = -0.3f * std::numbers::pi_v<float> / 2.0f;
  const glm::vec3 want = -6.0f * glm::vec3(0.0f, std::sin(z), std::cos(z)) + glm::vec3(2, 0, 3);
  EXPECT_NEAR(glm::distance(g.get("Cam").transform().position(), want), 0.0f, 1e-4f);
}

}  // namespace
