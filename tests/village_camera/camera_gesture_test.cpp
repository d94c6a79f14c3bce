// The village camera's gestures: taps, long presses, drags, presses over the HUD, and the
// listener calls each produces.
#include <gtest/gtest.h>

#include <vector>

#include "camera_rig.h"

namespace {

using camera_test::CameraGame;
using Events = std::vector<std::string>;

const glm::vec2 kCentre{640.0f, 360.0f};

struct PressCase {
  const char* name;
  int heldFrames;   ///< frames the finger stays down after the press frame
  glm::vec2 nudge;  ///< one move while held (zero: none)
  Events expected;
};

std::ostream& operator<<(std::ostream& os, const PressCase& c) {
  return os << c.name;
}

class CameraPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(CameraPress, ReportsTheGesturesOfThePress) {
  const PressCase& c = GetParam();
  CameraGame g;
  g.down(kCentre);
  if (c.nudge != glm::vec2(0.0f)) g.move(kCentre + c.nudge);
  g.hold(c.heldFrames);
  g.up();
  g.hold(2);
  EXPECT_EQ(g.listener.events, c.expected);
}

// At 60 frames a second the long press fires once the press stayed put for more than 0.5 s;
// the tap follows it. A 0.1-pixel move is still a tap, 0.2 pixels is a drag.
INSTANTIATE_TEST_SUITE_P(
    Presses, CameraPress,
    ::testing::Values(
        PressCase{"QuickTap", 3, {0, 0}, {"TouchDown", "TouchUp", "Touch"}},
        PressCase{"HeldJustUnderHalfASecond", 29, {0, 0}, {"TouchDown", "TouchUp", "Touch"}},
        PressCase{
            "HeldOverHalfASecond", 40, {0, 0}, {"TouchDown", "LongPress", "TouchUp", "Touch"}},
        PressCase{"HeldTwoSecondsLongPressOnce",
                  120,
                  {0, 0},
                  {"TouchDown", "LongPress", "TouchUp", "Touch"}},
        PressCase{"UnderATenthOfAPixelIsATap", 3, {0.09f, 0}, {"TouchDown", "TouchUp", "Touch"}},
        PressCase{"TwoTenthsOfAPixelIsADrag",
                  3,
                  {0.2f, 0},
                  {"TouchDown", "DragStart", "Drag", "TouchUp", "DragEnd"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraPress, ADragThatComesBackToItsStartStillDragsAndNeverLongPresses) {
  CameraGame g;
  g.down(kCentre);
  g.move(kCentre + glm::vec2(30, 0));
  g.move(kCentre);  // back near the start: a drag frame without panning
  g.hold(60);
  g.up();
  EXPECT_EQ(g.listener.count("LongPress"), 0);
  EXPECT_EQ(g.listener.count("Touch"), 0);
  EXPECT_EQ(g.listener.count("DragStart"), 1);
  EXPECT_EQ(g.listener.count("DragEnd"), 1);
  // One drag for the move away, then one for every frame spent back at the start.
  EXPECT_EQ(g.listener.count("Drag"), 1 + 1 + 60);
}

TEST(CameraOverUi, APressOverTheHudIsNoGestureNoWheelAndNoPan) {
  CameraGame g;
  const glm::vec3 rigBefore = g.rig().position();
  g.input().feedPointerOverUi(true);
  g.down(kCentre);
  g.input().feedScroll(1.0f);
  g.move(kCentre + glm::vec2(100, 50));
  g.hold(40);
  const float zoomBefore = g.cam().zoomCurrent;
  g.input().feedScroll(1.0f);
  g.hold(1);
  EXPECT_TRUE(g.listener.events.empty());
  EXPECT_FALSE(g.cam().bInTouch);
  EXPECT_FLOAT_EQ(g.cam().zoomCurrent, zoomBefore);
  EXPECT_EQ(g.rig().position(), rigBefore);
  // Only the frame before the press (not pressed) reported the wheel at all.
  EXPECT_EQ(g.listener.wheelValues.size(), 1u);
}

TEST(CameraOverUi, APressThatSlidesOffAButtonStartsWhereItLeavesIt) {
  CameraGame g;
  g.input().feedPointerOverUi(true);
  g.down(kCentre);
  g.move(kCentre + glm::vec2(40, 0));
  g.input().feedPointerOverUi(false);
  const glm::vec2 leftAt = kCentre + glm::vec2(80, 0);
  g.move(leftAt);
  EXPECT_EQ(g.listener.events, (Events{"TouchDown"}));
  EXPECT_EQ(glm::vec2(g.cam().mousePosStart), leftAt);
  g.up();
  EXPECT_EQ(g.listener.events, (Events{"TouchDown", "TouchUp", "Touch"}));
}

TEST(CameraPress, TheMouseButtonIsAPointerToo) {
  CameraGame g;
  g.input().mouseAsTouch = false;
  g.input().feedPointerMove(kCentre);
  g.input().feedMouseButton(0, true);
  g.hold(1);
  g.input().feedPointerMove(kCentre + glm::vec2(20, 0));
  g.hold(1);
  g.input().feedMouseButton(0, false);
  g.hold(1);
  EXPECT_EQ(g.listener.events, (Events{"TouchDown", "DragStart", "Drag", "TouchUp", "DragEnd"}));
}

TEST(CameraSettling, AnOrthographicCameraShowsSize27DuringTheFirstSecond) {
  CameraGame g(camera_test::rigOf(true, 40));
  g.cam().SetCameraZoom(40.0f);
  EXPECT_FLOAT_EQ(g.camera().orthographicSize, 40.0f);
  g.hold(1);
  EXPECT_FLOAT_EQ(g.camera().orthographicSize, 27.0f);
  g.hold(50);  // 52 frames in: still the first second
  g.cam().SetCameraZoom(35.0f);
  g.hold(1);
  EXPECT_FLOAT_EQ(g.camera().orthographicSize, 27.0f);
  EXPECT_EQ(g.cam().pode, 0);
  g.hold(10);
  EXPECT_EQ(g.cam().pode, 1);
  g.cam().SetCameraZoom(35.0f);
  g.hold(5);
  EXPECT_FLOAT_EQ(g.camera().orthographicSize, 35.0f);
}

TEST(CameraData, SceneDataSetsTheFieldsByName) {
  CameraGame g(camera_test::rigWith(R"("borderType": "Circle", "CircleBorderRadius": 12,
                 "zoomMin": 10, "zoomMax": 60, "LongTabPeriod": 1.5, "camPanningUse": false,
                 "pinchType": 1, "InertiaUse": false)"));
  village::MobileRTSCam& c = g.cam();
  EXPECT_EQ(c.borderType, village::BorderType::Circle);
  EXPECT_FLOAT_EQ(c.CircleBorderRadius, 12.0f);
  EXPECT_FLOAT_EQ(c.zoomMin, 10.0f);
  EXPECT_FLOAT_EQ(c.zoomMax, 60.0f);
  EXPECT_FLOAT_EQ(c.LongTabPeriod, 1.5f);
  EXPECT_FALSE(c.camPanningUse);
  EXPECT_FALSE(c.InertiaUse);
  EXPECT_EQ(c.pinchType, village::PinchType::Rotate);
  // The zoom comes from where the camera stands, whatever the data says.
  EXPECT_FLOAT_EQ(c.zoomCurrent, 40.0f);
  EXPECT_EQ(village::MobileRTSCam::instance, &c);
}

TEST(CameraData, AnUnknownBorderNameIsAnError) {
  testing_support::GameHarness game;
  EXPECT_THROW(game.loadJson(R"({"objects": [{"name": "Rig", "components": [
                   {"type": "MobileRTSCam", "borderType": "Square"}]}]})"),
               std::exception);
}

}  // namespace
