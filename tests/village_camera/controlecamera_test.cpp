// The plain touch camera: one finger slides its object, two fingers dolly the main camera.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/log.h"
#include "support/game_harness.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Board", "components": [{"type": "controlecamera", "PanSpeed": 0.025}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "camera": {}}
]})";

TEST(Controlecamera, OneFingerSlidesTheObjectAgainstTheFinger) {
  testing_support::GameHarness g;
  g.loadJson(kScene);
  g.engine.input().feedFingerDown(0, {100, 100});
  g.step();
  g.engine.input().feedFingerMove(0, {110, 120});
  g.step();
  const glm::vec3 at = g.get("Board").transform().position();
  EXPECT_NEAR(at.x, -0.25f, 1e-5f);
  EXPECT_NEAR(at.y, 0.0f, 1e-5f);
  EXPECT_NEAR(at.z, -0.5f, 1e-5f);
  g.step(5);  // a finger held still moves nothing
  EXPECT_EQ(g.get("Board").transform().position(), at);
}

TEST(Controlecamera, TwoFingersSpreadingDollyTheMainCameraForward) {
  testing_support::GameHarness g;
  g.loadJson(kScene);
  engine::Transform& cam = g.get("Main Camera").transform();
  const glm::vec3 forward = cam.forward();
  const glm::vec3 start = cam.position();
  g.engine.input().feedFingerDown(0, {500, 300});
  g.engine.input().feedFingerDown(1, {600, 300});
  g.step();
  // The first finger stays, the second moves 100 px further away: 100 * 0.05 = 5 units.
  g.engine.input().feedFingerMove(1, {700, 300});
  g.step();
  const glm::vec3 moved = cam.position() - start;
  EXPECT_NEAR(glm::dot(moved, forward), 5.0f, 1e-4f);
  EXPECT_NEAR(glm::length(moved), 5.0f, 1e-4f);
}

}  // namespace
