// Input snapshots, retained UI buttons with bound calls, the scripted GUI and the camera.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine_test_frame.h"
#include "probe.h"
#include "support/temp_assets.h"

using probe::journal;

namespace {

using engine_tests::kFrame;

// The feed calls come first and beginFrame() turns what was fed into the state the queries show,
// so each step here feeds, begins a frame, then reads.
TEST(InputState, MouseBecomesTouchZeroWithPhasesAndDeltas) {
  engine::Input in;
  in.feedPointerMove({100, 100});
  in.feedMouseButton(0, true);
  in.beginFrame(0.016f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(in.getTouch(0).fingerId, 0);
  EXPECT_TRUE(in.getMouseButtonDown(0));

  // The pointer goes from (100, 100) to (110, 95), so the delta is (10, -5). "Mouse X" gives the
  // same 10, not divided by the 0.016 frame time. The button was fed only once, so it still reads
  // as held but no longer as newly down.
  in.feedPointerMove({110, 95});
  in.beginFrame(0.016f);
  EXPECT_EQ(in.getTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(10, -5));
  EXPECT_FALSE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getMouseButton(0));
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 10.0f);

  // Nothing is fed before this frame: a held touch stays in the list and only its phase changes.
  in.beginFrame(0.016f);
  EXPECT_EQ(in.getTouch(0).phase, engine::TouchPhase::Stationary);

  in.feedMouseButton(0, false);
  in.beginFrame(0.016f);
  EXPECT_EQ(in.getTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  // An ended touch can be read for one frame and is dropped by the next beginFrame().
  in.beginFrame(0.016f);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, TwoFingersAndAQuickTapBetweenFrames) {
  engine::Input in;
  in.feedFingerDown(0, {10, 10});
  in.feedFingerDown(1, {50, 50});
  in.beginFrame(0.016f);
  EXPECT_EQ(in.touchCount(), 2);
  // Both fingers lift in the same frame, yet index 1 is still readable, because ended touches stay
  // listed for that frame.
  in.feedFingerUp(0, {10, 10});
  in.feedFingerUp(1, {50, 50});
  in.beginFrame(0.016f);
  EXPECT_EQ(in.getTouch(1).phase, engine::TouchPhase::Ended);

  // Down and up between two frames still shows Began, then Ended.
  in.feedFingerDown(3, {5, 5});
  in.feedFingerUp(3, {5, 5});
  in.beginFrame(0.016f);
  ASSERT_EQ(in.touchCount(), 1);
  // getTouch() takes a position in the list, not a finger id: finger 3 is the only touch, so it is
  // at index 0.
  EXPECT_EQ(in.getTouch(0).phase, engine::TouchPhase::Began);
  in.beginFrame(0.016f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, engine::TouchPhase::Ended);
  in.beginFrame(0.016f);
  EXPECT_EQ(in.touchCount(), 0);

  // The axis follows the held key, while getKeyDown() is true only in the frame that first sees
  // the press.
  in.feedKey("a", true);
  in.beginFrame(0.016f);
  EXPECT_TRUE(in.getKeyDown("a"));
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);
  in.beginFrame(0.016f);
  EXPECT_FALSE(in.getKeyDown("a"));
  EXPECT_TRUE(in.getKey("a"));
}

TEST(UiButtons, PressRunsBoundCallsInOrderWithArguments) {
  testing_support::TempAssets assets;
  engine::Engine e({assets.root()});
  engine::SceneLoader(e.scene(), e.assets())
      .loadDocument(nlohmann::json::parse(R"({"objects": [
    {"name": "Shop", "components": [{"type": "Probe", "id": "shop"}],
     "children": [{"name": "Card", "components": [{"type": "Probe", "id": "card"}]}]},
    {"name": "HUD", "children": [{"name": "Buy", "rect": {"size": [80, 20]},
      "button": {"onClick": [
        {"target": "@/Shop", "component": "Probe", "method": "poke"},
        {"target": "@/Shop/Card", "component": "Probe", "method": "add", "arg": 5},
        {"target": "@/Shop", "component": "Probe", "method": "say", "arg": "hello"}]}}]}
  ]})"),
                    "inline");
  // The first tick lets the probes start and update, which also writes to the journal. Clearing it
  // afterwards leaves only the entries of the button's calls for the exact comparison below.
  e.tick(kFrame);
  journal().clear();
  auto* button = e.scene().find("/HUD/Buy")->getComponent<engine::UiButton>();
  ASSERT_TRUE(button->press());
  EXPECT_EQ(journal(), (std::vector<std::string>{"shop:poke", "card:add:5", "shop:say:hello"}));

  journal().clear();
  // A button that is not interactable refuses the press: press() returns false and none of the
  // three calls run.
  button->interactable = false;
  EXPECT_FALSE(button->press());
  EXPECT_TRUE(journal().empty());

  // A call whose component lives in the target's children finds it depth first.
  engine::BoundCall viaChild{e.scene().find("HUD"), "Probe", "poke", std::nullopt};
  // The capture has to exist before the call so that it catches the message. The failed lookup is
  // reported by a false result and a log line.
  engine::LogCapture log;
  EXPECT_FALSE(engine::invokeBoundCall(viaChild)) << "HUD has no Probe anywhere below it";
  EXPECT_TRUE(log.contains("has no Probe component"));
}

TEST(UiDropdowns, ChoosingAnEntryPassesItsIndexInPlaceOfTheDataArgument) {
  testing_support::TempAssets assets;
  engine::Engine e({assets.root()});
  engine::SceneLoader(e.scene(), e.assets())
      .loadDocument(nlohmann::json::parse(R"({"objects": [
    {"name": "Menu", "components": [{"type": "Probe", "id": "menu"}]},
    {"name": "Choice", "rect": {"size": [80, 20]}, "dropdown": {"options": ["a", "b", "c"],
      "onValueChanged": [{"target": "@/Menu", "component": "Probe", "method": "add", "arg": 0}]}}
  ]})"),
                    "inline");
  e.tick(kFrame);
  journal().clear();
  auto* d = e.scene().find("/Choice")->getComponent<engine::UiDropdown>();
  // The data holds "arg": 0, but the probe gets the chosen index, so select(2) is journaled as
  // "menu:add:2".
  d->select(2);
  d->select(1);
  // Three options make 0 to 2 the valid indices. Index 3 runs no call and leaves value at 1.
  d->select(3);  // no such entry: nothing happens
  EXPECT_EQ(journal(), (std::vector<std::string>{"menu:add:2", "menu:add:1"}));
  EXPECT_EQ(d->value, 1);
}

TEST(ScriptedGuiPass, RecordsControlsAndPressesTheNamedButtonInTheNextPass) {
  // button() returns true in the pass where it is pressed, so clicks counts the presses that reach
  // onGui().
  struct Menu : engine::Component {
    int clicks = 0;
    void onGui(engine::Gui& gui) override {
      gui.label({10, 10, 100, 20}, "Heroes");
      if (gui.button({10, 40, 100, 20}, "Play")) ++clicks;
    }
  };
  testing_support::TempAssets assets;
  engine::Engine e({assets.root()});
  auto& menu = e.scene().createObject("Menu").addComponent<Menu>();
  engine::ScriptedGui gui;
  e.tick(kFrame, &gui);
  EXPECT_TRUE(gui.drew("label", "Heroes"));
  EXPECT_EQ(menu.clicks, 0);
  // The press is only armed here; the next tick that is given the gui delivers it and uses it up,
  // so clicks goes 0, 1, 1 over the three ticks.
  gui.pressNext("Play");
  e.tick(kFrame, &gui);
  EXPECT_EQ(menu.clicks, 1);
  e.tick(kFrame, &gui);
  EXPECT_EQ(menu.clicks, 1) << "a press counts once";
}

TEST(UiLayout, AnchoredRectanglesNestInTheirParents) {
  testing_support::TempAssets assets;
  engine::Engine e({assets.root()});
  engine::SceneLoader(e.scene(), e.assets())
      .loadDocument(nlohmann::json::parse(R"({"objects": [
    {"name": "Bar", "rect": {"anchor": [1, 0], "pivot": [1, 0], "position": [-10, 10], "size": [200, 40]},
     "children": [{"name": "Fill", "rect": {"anchor": [0, 0.5], "pivot": [0, 0.5], "size": [100, 20]}}]}]})"),
                    "inline");
  // The right edge is anchored at 1280 and moved by -10; the pivot of 1 then takes off the full
  // width: 1280 - 10 - 200 = 1070.
  auto r = e.scene().find("Bar")->getComponent<engine::UiRect>()->screenRect(1280, 720);
  EXPECT_FLOAT_EQ(r.x, 1070);
  EXPECT_FLOAT_EQ(r.y, 10);
  // Fill is placed within Bar, not the screen: half of Bar's height less half its own gives 10 +
  // 20 - 10 = 20.
  auto f = e.scene().find("/Bar/Fill")->getComponent<engine::UiRect>()->screenRect(1280, 720);
  EXPECT_FLOAT_EQ(f.x, 1070);
  EXPECT_FLOAT_EQ(f.y, 20);
}

TEST(CameraRays, CentreRayFollowsForwardAndScreenPointsRoundTrip) {
  testing_support::TempAssets assets;
  // With a screen of 800 by 600 the centre is (400, 300), the point used for the first ray.
  engine::Engine e({assets.root(), 0, 800, 600});
  auto& camObj = e.scene().createObject("Main Camera");
  camObj.transform().setLocalPosition({0, 10, -10});
  camObj.transform().lookAt({0, 0, 0});
  auto& cam = camObj.addComponent<engine::Camera>();
  engine::Ray ray = cam.screenPointToRay({400, 300});
  // From (0, 10, -10) to the origin the direction is (0, -10, 10). The dot product of two unit
  // vectors is 1 only when they point the same way.
  EXPECT_NEAR(glm::dot(ray.direction, glm::normalize(glm::vec3(0, -10, 10))), 1.0f, 1e-4f);
  glm::vec3 p = cam.worldToScreenPoint({3, 0, 1});
  engine::Ray back = cam.screenPointToRay({p.x, p.y});
  // The ray through the projected point passes the original point.
  glm::vec3 toPoint = glm::vec3(3, 0, 1) - back.origin;
  // For unit vectors the cross product's length is the sine of the angle between them, so near 0
  // means the ray lies along the line to the point.
  EXPECT_NEAR(glm::length(glm::cross(back.direction, glm::normalize(toPoint))), 0.0f, 1e-3f);
  // +X in the world is to the right on screen when looking down +Z.
  EXPECT_GT(cam.worldToScreenPoint({1, 0, 0}).x, 400.0f);
}

}  // namespace
