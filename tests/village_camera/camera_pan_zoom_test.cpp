// Panning by the held ground point, the bounds, inertia after release, and the wheel zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "camera_rig.h"

namespace {

using camera_test::CameraGame;
using camera_test::RigOptions;

const glm::vec2 kStart{640.0f, 360.0f};

// ---- the held ground point ------------------------------------------------------------

class CameraPan : public ::testing::TestWithParam<RigOptions> {};

// Samples one world point before the press, then projects it back to the screen after every move:
// the pan is right when that point lands on the finger again.
TEST_P(CameraPan, TheGroundPointUnderTheFingerStaysUnderIt) {
  CameraGame g(GetParam());
  g.hold(70);  // past the settling second, so an orthographic camera shows its zoom
  // Set again after the settling second, because an orthographic camera shows a fixed size until
  // then. The ground point below depends on the zoom, so it has to be read after this line.
  g.cam().SetCameraZoom(GetParam().zoom);
  const glm::vec3 held = g.groundUnder(kStart);
  g.down(kStart);
  // The path jumps far and turns back, up to about 335 pixels in one frame, so a pan that is only
  // right for small or one-way steps misses the tolerance.
  const glm::vec2 path[] = {{650, 365}, {700, 400}, {820, 300}, {500, 200}, {300, 500}};
  for (glm::vec2 p : path) {
    g.move(p);
    const glm::vec2 shown = g.screenOf(held);
    EXPECT_NEAR(shown.x, p.x, 0.05f) << "finger at " << p.x << "," << p.y;
    EXPECT_NEAR(shown.y, p.y, 0.05f) << "finger at " << p.x << "," << p.y;
  }
  EXPECT_NE(g.rig().position(), glm::vec3(0.0f));
  EXPECT_NEAR(g.rig().position().y, 0.0f, 1e-4f);  // panning keeps the rig at its height
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraPan,
                         ::testing::Values(camera_test::rigOf(false, 40),
                                           camera_test::rigOf(true, 30),
                                           camera_test::rigOf(false, 25, {60, 35, 0})),
                         [](const auto& info) {
                           // The index keeps the names unique, since two of the rigs are
                           // perspective: Perspective0, Orthographic1, Perspective2.
                           return std::string(info.param.orthographic ? "Orthographic"
                                                                      : "Perspective") +
                                  std::to_string(info.index);
                         });

TEST(CameraPan, WithPanningSwitchedOffTheRigStaysButTheDragIsReported) {
  CameraGame g;
  g.cam().camPanningUse = false;
  g.down(kStart);
  // The ten steps are ten moves of one frame each, which is where the ten Drag calls expected
  // below come from; neither the press nor the release adds one.
  g.dragTo(kStart, {900, 500}, 10);
  g.up();
  EXPECT_EQ(g.rig().position(), glm::vec3(0.0f));
  EXPECT_EQ(g.listener.count("Drag"), 10);
  EXPECT_FALSE(g.cam().InertiaActive);
}

// ---- bounds ---------------------------------------------------------------------------

struct BoundCase {
  const char* name;
  // JSON members spliced into the rig's MobileRTSCam; an empty string leaves the component's
  // defaults.
  std::string fields;
  glm::vec3 asked, lands;
};
std::ostream& operator<<(std::ostream& os, const BoundCase& c) {
  return os << c.name;
}

class CameraBounds : public ::testing::TestWithParam<BoundCase> {};

// The position is read back without stepping a frame, so the bounds have to be applied inside
// SetCameraPosition itself and not by a later update.
TEST_P(CameraBounds, SetCameraPositionBoundsThePosition) {
  CameraGame g(camera_test::rigWith(GetParam().fields));
  g.cam().SetCameraPosition(GetParam().asked);
  const glm::vec3 at = g.rig().position();
  EXPECT_NEAR(at.x, GetParam().lands.x, 1e-4f);
  EXPECT_NEAR(at.y, GetParam().lands.y, 1e-4f);
  EXPECT_NEAR(at.z, GetParam().lands.z, 1e-4f);
}

// The rectangle limits x and z to 30 either way by default. The circle scales by radius over
// horizontal distance: (30, 2, 40) is 50 out, so radius 10 scales it by 0.2 to (6, 0, 8). A
// position that is scaled also loses its height, while one inside the circle keeps it.
INSTANTIATE_TEST_SUITE_P(
    Borders, CameraBounds,
    ::testing::Values(
        BoundCase{"NoneLeavesItAlone", "", {80, 5, -70}, {80, 5, -70}},
        BoundCase{
            "RectClampsXAndZButNotHeight", R"("borderType": "Rect")", {50, 3, -40}, {30, 3, -30}},
        BoundCase{"RectInside", R"("borderType": "Rect")", {12, 0, -29}, {12, 0, -29}},
        BoundCase{"CircleScalesOntoTheRadiusAtHeightZero",
                  R"("borderType": "Circle")",
                  {30, 5, 0},
                  {20, 0, 0}},
        BoundCase{"CircleDiagonal",
                  R"("borderType": 1, "CircleBorderRadius": 10)",
                  {30, 2, 40},
                  {6, 0, 8}},
        BoundCase{
            "CircleInsideKeepsHeight", R"("borderType": "Circle")", {10, 5, 10}, {10, 5, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight equal swipes push the rig the same way, each followed by 60 frames without a finger, so
// the limit is checked while dragging and while gliding.
TEST(CameraBounds, RepeatedSwipesWithRectBoundsStopAtTheRectangle) {
  CameraGame g(camera_test::rigWith(R"("borderType": "Rect")"));
  float reached = 0.0f;
  for (int swipe = 0; swipe < 8; ++swipe) {
    g.down({100, 100});
    for (int i = 1; i <= 8; ++i) {
      g.move(glm::vec2(100, 100) + glm::vec2(1100, 550) * (i / 8.0f));
      const glm::vec3 at = g.rig().position();
      EXPECT_LE(std::abs(at.x), 30.0f);
      EXPECT_LE(std::abs(at.z), 30.0f);
    }
    g.up();
    for (int i = 0; i < 60; ++i) {
      g.hold(1);
      const glm::vec3 at = g.rig().position();
      EXPECT_LE(std::abs(at.x), 30.0f);
      EXPECT_LE(std::abs(at.z), 30.0f);
      reached = std::max({reached, std::abs(at.x), std::abs(at.z)});
    }
  }
  // Reaching exactly 30 proves that the swipes did get to the border; without this the upper
  // limits above would also hold for a rig that hardly moved.
  EXPECT_FLOAT_EQ(reached, 30.0f);
}

// ---- inertia --------------------------------------------------------------------------

TEST(CameraInertia, AfterAFastDragTheRigGlidesOnSlowsDownAndStops) {
  CameraGame g;
  g.down(kStart);
  g.dragTo(kStart, kStart + glm::vec2(300, 0), 6);
  // Read before up(), which runs a frame of its own, so the first step measured in the loop covers
  // the release frame as well.
  const glm::vec3 released = g.rig().position();
  const glm::vec3 lastSpeed = g.cam().InertiaSpeed;
  g.up();
  ASSERT_TRUE(g.cam().InertiaActive);

  // The glide keeps the direction of the pan, each frame's step no longer than the last.
  glm::vec3 prev = released;
  // Larger than any real step, so the first comparison in the loop passes.
  float prevStep = 1e9f;
  int frames = 0;
  // The cap of 600 frames turns a glide that never ends into a failed check below instead of a
  // hanging test.
  while (g.cam().InertiaActive && frames < 600) {
    g.hold(1);
    const glm::vec3 now = g.rig().position();
    const float step = glm::length(now - prev);
    // A step of zero length has no direction: its dot product would be 0 and fail the check. The
    // rig moves against InertiaSpeed, hence the minus sign.
    if (step > 0.0f) {
      EXPECT_GT(glm::dot(now - prev, -lastSpeed), 0.0f);
    }
    EXPECT_LE(step, prevStep + 1e-5f);
    prevStep = step;
    prev = now;
    ++frames;
  }
  EXPECT_FALSE(g.cam().InertiaActive);
  EXPECT_GT(frames, 1);
  EXPECT_LT(frames, 600);
  // The whole glide must be longer than a single frame's worth of the last speed, so the rig
  // really travels on after the release.
  EXPECT_GT(glm::length(g.rig().position() - released), glm::length(lastSpeed));
  const glm::vec3 stopped = g.rig().position();
  g.hold(30);
  EXPECT_EQ(g.rig().position(), stopped);
}

TEST(CameraInertia, ANewPressStopsTheGlide) {
  CameraGame g;
  g.down(kStart);
  g.dragTo(kStart, kStart + glm::vec2(300, 0), 6);
  g.up();
  g.hold(1);
  // Without a glide under way the checks after the new press would prove nothing, so the test
  // stops here.
  ASSERT_TRUE(g.cam().InertiaActive);
  g.down(kStart);
  // Taken after the press frame, so the ten still frames that follow must not move the rig at all.
  const glm::vec3 at = g.rig().position();
  EXPECT_FALSE(g.cam().InertiaActive);
  EXPECT_EQ(g.cam().InertiaSpeed, glm::vec3(0.0f));
  g.hold(10);
  EXPECT_EQ(g.rig().position(), at);
}

TEST(CameraInertia, NoGlideWithInertiaOff) {
  CameraGame g(camera_test::rigWith(R"("InertiaUse": false)"));
  g.down(kStart);
  g.dragTo(kStart, kStart + glm::vec2(300, 0), 6);
  g.up();
  // up() has already run the release frame; a glide would show in the ten frames after this
  // reading.
  const glm::vec3 at = g.rig().position();
  g.hold(10);
  EXPECT_FALSE(g.cam().InertiaActive);
  EXPECT_EQ(g.rig().position(), at);
}

// ---- wheel ----------------------------------------------------------------------------

struct WheelCase {
  const char* name;
  float from, wheel, to;
};
std::ostream& operator<<(std::ostream& os, const WheelCase& c) {
  return os << c.name;
}

class CameraWheel : public ::testing::TestWithParam<WheelCase> {};

// The new zoom is the old one minus twice the wheel value, held between 20 and 50. From 21 a wheel
// of 3 asks for 15 and gets 20; from 49 a wheel of -3 asks for 55 and gets 50.
TEST_P(CameraWheel, AWheelStepZoomsByTwiceItsValueWithinTheLimits) {
  const WheelCase& c = GetParam();
  CameraGame g(camera_test::rigOf(false, c.from));
  g.input().feedPointerMove(kStart);
  g.input().feedScroll(c.wheel);
  g.hold(1);
  EXPECT_FLOAT_EQ(g.cam().zoomCurrent, c.to);
  // A perspective camera zooms by moving along its local z, standing at minus the zoom behind the
  // rig.
  EXPECT_FLOAT_EQ(g.camera().transform().localPosition().z, -c.to);
  // The listener gets the wheel value as fed, even when the zoom was cut off at a limit.
  EXPECT_EQ(g.listener.wheelValues.back(), c.wheel);
}

INSTANTIATE_TEST_SUITE_P(Steps, CameraWheel,
                         ::testing::Values(WheelCase{"InFromThirty", 30, 1, 28},
                                           WheelCase{"OutFromThirty", 30, -1, 32},
                                           WheelCase{"StopsAtTheMinimum", 21, 3, 20},
                                           WheelCase{"StopsAtTheMaximum", 49, -3, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraWheel, ZoomsAboutThePointerAndReportsEveryFrame) {
  CameraGame g(camera_test::rigOf(false, 40));
  const glm::vec2 pointer{900, 200};
  g.input().feedPointerMove(pointer);
  g.hold(1);
  // Read before the first wheel step; the rig has to shift during the zoom to keep this point
  // under an off-centre pointer.
  const glm::vec3 under = g.groundUnder(pointer);
  for (int i = 0; i < 5; ++i) {
    g.input().feedScroll(1.0f);
    g.hold(1);
    EXPECT_TRUE(g.cam().InZoom);
  }
  // Five steps of 2 take the zoom from 40 to 30, clear of both limits.
  EXPECT_FLOAT_EQ(g.cam().zoomCurrent, 30.0f);
  const glm::vec2 shown = g.screenOf(under);
  EXPECT_NEAR(shown.x, pointer.x, 0.05f);
  EXPECT_NEAR(shown.y, pointer.y, 0.05f);
  EXPECT_NE(g.rig().position(), glm::vec3(0.0f));
  g.hold(1);
  EXPECT_FALSE(g.cam().InZoom);
  EXPECT_EQ(g.listener.wheelValues.back(), 0.0f);
  // One report a frame: the constructor's first frame, the pointer move, the five wheel steps and
  // the still frame, 8 in all.
  EXPECT_EQ(g.listener.wheelValues.size(), 1u + 1u + 5u + 1u);
}

TEST(CameraZoom, SetCameraZoomRatioAndTheOrthographicSize) {
  CameraGame g(camera_test::rigOf(true, 40));
  // Lets the settling second pass; before that the orthographic size would not follow the zoom.
  g.hold(70);
  g.cam().SetCameraZoomRatio(0.7f);
  // The ratio runs from the minimum to the maximum zoom: 20 + 0.7 * (50 - 20) = 41. The ratio of 2
  // below would give 80 and ends at 50.
  EXPECT_FLOAT_EQ(g.cam().zoomCurrent, 41.0f);
  EXPECT_FLOAT_EQ(g.camera().orthographicSize, 41.0f);
  // The orthographic camera keeps its place; only its size follows the zoom.
  EXPECT_FLOAT_EQ(g.camera().transform().localPosition().z, -40.0f);
  g.cam().SetCameraZoomRatio(2.0f);
  EXPECT_FLOAT_EQ(g.cam().zoomCurrent, 50.0f);
}

}  // namespace
