// Two-finger gestures: pinch zoom about the fingers, twist, vertical swipe tilt, and the end
// of a pinch.
#include <gtest/gtest.h>

#include "camera_rig.h"
#include "village/camera/rig_euler.h"

namespace {

using camera_test::CameraGame;
using camera_test::RigOptions;
using village::PinchType;

/// Puts both fingers down in one frame.
void twoDown(CameraGame& g, glm::vec2 a, glm::vec2 b) {
  // Both fingers are fed before the single step, so the camera meets them in the same frame and
  // sees no frame with one finger alone.
  g.input().feedFingerDown(0, a);
  g.input().feedFingerDown(1, b);
  g.hold(1);
}
/// Moves both fingers in `steps` frames.
void twoMove(CameraGame& g, glm::vec2 a0, glm::vec2 b0, glm::vec2 a1, glm::vec2 b1, int steps) {
  // Counting from 1 skips the start positions, already fed by twoDown, and the last step has t =
  // 1, which puts the fingers on a1 and b1.
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    g.input().feedFingerMove(0, a0 + (a1 - a0) * t);
    g.input().feedFingerMove(1, b0 + (b1 - b0) * t);
    g.hold(1);
  }
}
void twoUp(CameraGame& g, glm::vec2 a, glm::vec2 b) {
  g.input().feedFingerUp(0, a);
  g.input().feedFingerUp(1, b);
  g.hold(1);
}

// The zoom follows the inverse of the finger distance: 200 pixels grow to 400, so 40 * 200 / 400 =
// 20, which is also the closest zoom allowed.
TEST(CameraPinch, DoublingTheFingerDistanceFromZoom40Gives20) {
  CameraGame g(camera_test::rigOf(false, 40));
  twoDown(g, {540, 360}, {740, 360});
  EXPECT_TRUE(g.cam().InPinch);
  // The pinch switches the public panning flag off while it lasts; the test of lifting the fingers
  // checks that it comes back on.
  EXPECT_FALSE(g.cam().camPanningUse);
  EXPECT_FLOAT_EQ(g.cam().fPinchDistanceStart, 200.0f);
  twoMove(g, {540, 360}, {740, 360}, {440, 360}, {840, 360}, 10);
  EXPECT_EQ(g.cam().pinchType, PinchType::Zoom);
  EXPECT_NEAR(g.cam().zoomCurrent, 20.0f, 1e-4f);
  EXPECT_NEAR(g.camera().transform().localPosition().z, -20.0f, 1e-4f);
}

TEST(CameraPinch, ThePinchZoomsAboutTheGroundPointBetweenTheFingers) {
  CameraGame g(camera_test::rigOf(false, 30));
  const glm::vec2 a{700, 250}, b{900, 250};
  // Must be read before the fingers go down, while the view is still unzoomed. The midpoint is
  // (800, 250), away from the screen's centre, so a zoom that left the rig in place would shift
  // it.
  const glm::vec3 centre = g.groundUnder((a + b) * 0.5f);
  twoDown(g, a, b);
  twoMove(g, a, b, {650, 250}, {950, 250}, 6);  // spread about the same midpoint
  EXPECT_EQ(g.cam().pinchType, PinchType::Zoom);
  EXPECT_LT(g.cam().zoomCurrent, 30.0f);
  const glm::vec2 shown = g.screenOf(centre);
  EXPECT_NEAR(shown.x, 800.0f, 0.05f);
  EXPECT_NEAR(shown.y, 250.0f, 0.05f);
}

TEST(CameraPinch, ATwistTurnsTheRigAboutTheVerticalByTheFingersAngle) {
  CameraGame g(camera_test::rigOf(false, 40, {50, 0, 0}));
  const glm::vec2 c{640, 360};
  twoDown(g, c + glm::vec2(-100, 0), c + glm::vec2(100, 0));
  // A quarter turn counter-clockwise on the screen, in small steps about the midpoint.
  for (int i = 1; i <= 9; ++i) {
    // Nine steps of 10 degrees make the 90 degrees of yaw expected below. The fingers stay
    // opposite each other at 100 pixels from c, so neither their midpoint nor their distance
    // changes and only the twist is left to act on.
    const float r = glm::radians(10.0f * i);
    const glm::vec2 d(100 * std::cos(r), 100 * std::sin(r));
    g.input().feedFingerMove(0, c - d);
    g.input().feedFingerMove(1, c + d);
    g.hold(1);
  }
  const glm::vec3 angles = village::rigEulerAngles(g.rig().localRotation());
  EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
  EXPECT_NEAR(angles.x, 50.0f, 1e-3f);
  EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
  EXPECT_NEAR(g.cam().zoomCurrent, 40.0f, 1e-3f);  // the distance did not change
}

TEST(CameraPinch, AVerticalTwoFingerSwipeTiltsWithinTenToNinety) {
  // Capturing starts before the rig exists, so that the message logged during the tilt can be
  // looked up below.
  engine::LogCapture log;
  CameraGame g(camera_test::rigOf(false, 40, {45, 0, 0}));
  twoDown(g, {540, 300}, {740, 300});
  // Both fingers up by 6 px a frame: pitch falls by 6 * (1/60) * 10 = 1 degree a frame.
  twoMove(g, {540, 300}, {740, 300}, {540, 360}, {740, 360}, 10);
  EXPECT_EQ(g.cam().pinchType, PinchType::Up);
  EXPECT_NEAR(village::rigEulerAngles(g.rig().localRotation()).x, 45.0f - 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(g.cam().zoomCurrent, 40.0f);
  EXPECT_TRUE(log.contains("change rotation 1"));
  // Far enough up, the pitch stops at 10 degrees; far enough down, at 90.
  twoMove(g, {540, 360}, {740, 360}, {540, 660}, {740, 660}, 10);
  EXPECT_NEAR(village::rigEulerAngles(g.rig().localRotation()).x, 10.0f, 1e-3f);
  twoMove(g, {540, 660}, {740, 660}, {540, 60}, {740, 60}, 10);
  // Read from the camera's own stored angles: at a pitch of 90, yaw and roll turn about the same
  // axis, so angles recovered from the rotation are not unique.
  EXPECT_NEAR(g.cam().vCamRootRot.x, 90.0f, 1e-3f);
}

TEST(CameraPinch, LiftingTheFingersEndsThePinchWithoutATap) {
  CameraGame g;
  // The first finger lands a frame ahead and reports the one TouchDown counted below. The second
  // finger turns that press into a pinch, which ends with neither TouchUp nor Touch.
  g.down({540, 360});
  g.input().feedFingerDown(1, {740, 360});
  g.hold(1);
  twoMove(g, {540, 360}, {740, 360}, {500, 360}, {780, 360}, 4);
  twoUp(g, {500, 360}, {780, 360});
  g.hold(1);
  EXPECT_FALSE(g.cam().InPinch);
  EXPECT_TRUE(g.cam().camPanningUse);
  EXPECT_EQ(g.cam().pinchType, PinchType::None);
  EXPECT_FALSE(g.cam().bInTouch);
  EXPECT_EQ(g.listener.count("Touch"), 0);
  EXPECT_EQ(g.listener.count("TouchUp"), 0);
  EXPECT_EQ(g.listener.count("TouchDown"), 1);
}

TEST(CameraPinch, TheFingerLeftAfterAPinchStartsANewPress) {
  CameraGame g;
  twoDown(g, {540, 360}, {740, 360});
  twoMove(g, {540, 360}, {740, 360}, {500, 360}, {780, 360}, 4);
  // Lifts only finger 1, at its last known position; finger 0 stays down at (500, 360).
  g.up(1);
  g.hold(1);
  EXPECT_FALSE(g.cam().InPinch);
  EXPECT_TRUE(g.cam().bInTouch);
  EXPECT_EQ(g.listener.count("TouchDown"), 2);
  // The new press starts where the finger is now and not where it first landed, (540, 360), so the
  // pinch's movement does not count as a drag.
  EXPECT_EQ(glm::vec2(g.cam().mousePosStart), glm::vec2(500, 360));
}

}  // namespace
