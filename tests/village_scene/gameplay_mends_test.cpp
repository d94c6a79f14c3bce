// The village through the controls a player has, where it once lost money, builders,
// positions or the view: a second press on Upgrade, flags left in the save by a quit, a
// building moved just before a pause, the view panned off the plot, currencies at the top of
// their range, and a finger on a HUD button.
#include <gtest/gtest.h>

#include <climits>
#include <glm/glm.hpp>
#include <string>

#include "engine/ui.h"
#include "village/camera/mobile_rts_cam.h"
#include "village_fingers.h"

namespace village_scene {
namespace {

/// A new village past its tutorial with a second builder's hut, a few seconds in.
class VillageMends : public testing::Test {
 protected:
  void SetUp() override {
    writeNewGame(g);
    g.prefs.setInt("tutorial1", 30);
    g.prefs.setInt("hut", 2);
    ASSERT_TRUE(g.load("gameplay"));
    g.run(2.0);
    ASSERT_EQ(g.i("construtor2"), 1) << "the second hut gives a second builder";
  }
  /// A finger on the building: the selection grows it and tells the HUD. With `openPanel`
  /// the building's own touch handler runs too, which opens its panel (and collects what a
  /// producer holds, which blocks dragging for 2 s).
  void select(const std::string& path, bool openPanel = false) {
    finger.tap(finger.screenOfObject(path));
    if (openPanel) g.tap(path);
    g.step(2);
    ASSERT_EQ(g.get(path).transform().localScale(), glm::vec3(4.4f)) << path << " selected";
  }
  /// The screen centre of a HUD widget, bottom-left origin as fingers use.
  glm::vec2 screenOfWidget(const std::string& path) {
    const auto r = g.get(path).getComponent<engine::UiRect>()->screenRect(
        static_cast<float>(g.engine.screenWidth()), static_cast<float>(g.engine.screenHeight()));
    return {r.x + r.w / 2, static_cast<float>(g.engine.screenHeight()) - (r.y + r.h / 2)};
  }

  GameHarness g;
  VillageFinger finger{g};
};

struct SecondPress {
  const char* testName;
  const char* slot;
  const char* paidIn;
  int id;
};

class UpgradePressedTwice : public VillageMends, public testing::WithParamInterface<SecondPress> {};

TEST_P(UpgradePressedTwice, PaysOnceAndTakesOneBuilder) {
  const SecondPress& c = GetParam();
  g.prefs.setInt("moeda", 100000);
  g.prefs.setInt("elixir", 100000);
  g.step();
  select(c.slot, /*openPanel=*/true);
  const std::string upgrade = std::string(c.slot) + "/Arrow/Panel/Upgrade";
  const int before = g.i(c.paidIn);
  ASSERT_TRUE(g.press(upgrade));
  const int paid = before - g.i(c.paidIn);
  ASSERT_GT(paid, 0);
  g.step();
  g.press(upgrade);  // the bar may still show: the second press must change nothing
  EXPECT_EQ(g.i(c.paidIn), before - paid) << "paid once";
  EXPECT_EQ(g.i("builder1"), 1);
  EXPECT_EQ(g.i("builder2"), 0) << "the second builder stays free";

  const std::string id = std::to_string(c.id);
  g.run(g.f("tempobuild" + id) + 3.0f);
  EXPECT_EQ(g.i("build" + id), 2) << "the upgrade completed";
  EXPECT_EQ(g.i("builder1"), 0) << "and freed its builder";
  EXPECT_EQ(g.i("builder2"), 0);
}

INSTANTIATE_TEST_SUITE_P(Slots, UpgradePressedTwice,
                         testing::Values(SecondPress{"GoldMine", kMine, "elixir", 1},
                                         SecondPress{"TownHall", "/Town Hall 100", "moeda", 100}),
                         [](const auto& info) { return std::string(info.param.testName); });

TEST(VillageStart, FlagsLeftByAQuitDoNotBlockTheNextVisit) {
  // A quit within 2 s of a collection, with a building selected, leaves both flags at 1.
  GameHarness g;
  writeNewGame(g);
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("blockdrag", 1);
  g.prefs.setInt("blockmove", 1);
  ASSERT_TRUE(g.load("gameplay"));
  g.step();
  EXPECT_EQ(g.i("blockdrag"), 0);
  EXPECT_EQ(g.i("blockmove"), 0);
  g.run(2.0);
  VillageFinger finger{g};
  finger.tap(finger.screenOfObject(kMine));
  g.step(2);
  EXPECT_EQ(g.get(kMine).transform().localScale(), glm::vec3(4.4f)) << "a building selects again";
}

TEST_F(VillageMends, ABuildingMovedJustBeforeAPauseOrQuitKeepsItsNewPlace) {
  select(kMine);
  const glm::vec3 to(14.0f, 0.0f, -6.0f);  // free ground: no building to jump away from
  ASSERT_TRUE(finger.nothingUnder(finger.screenOf(to)));
  // Past the last pass of the 2 s save loop, so only the pause can store the new place.
  g.run(1.9);
  finger.drag(finger.screenOfObject(kMine), finger.screenOf(to));
  g.step(2);
  finger.up();
  const glm::vec3 moved = g.get(kMine).transform().localPosition();
  ASSERT_LT(glm::distance(moved, glm::vec3(to.x, moved.y, to.z)), 1.5f) << "the mine followed";
  g.engine.setPaused(true);
  EXPECT_FLOAT_EQ(g.f("casax1"), moved.x);
  EXPECT_FLOAT_EQ(g.f("casaz1"), moved.z);
  g.engine.setPaused(false);

  g.get(kMine).transform().setLocalPosition(glm::vec3(20.0f, 1.0f, -8.0f));
  g.engine.quit();
  EXPECT_FLOAT_EQ(g.f("casax1"), 20.0f);
  EXPECT_FLOAT_EQ(g.f("casaz1"), -8.0f);
}

TEST_F(VillageMends, TheViewCannotBePannedOffThePlot) {
  const village::MobileRTSCam& cam = *village::MobileRTSCam::instance;
  ASSERT_EQ(cam.borderType, village::BorderType::Rect);
  // Long drags of the bare ground far to one side and then the other.
  for (const glm::vec2 step : {glm::vec2(600, 0), glm::vec2(-600, 0), glm::vec2(0, 300)}) {
    for (int i = 0; i < 6; ++i) {
      const glm::vec2 from(640 - step.x / 2, 360 - step.y / 2);
      finger.drag(from, from + step);
      finger.up();
      g.step(30);
    }
    const glm::vec3 rig = g.get("/Camera Rig").transform().position();
    EXPECT_GE(rig.x, cam.XMin - 1e-3f);
    EXPECT_LE(rig.x, cam.XMax + 1e-3f);
    EXPECT_GE(rig.z, cam.ZMin - 1e-3f);
    EXPECT_LE(rig.z, cam.ZMax + 1e-3f);
  }
}

TEST_F(VillageMends, ResourceOffersStopAtTheLargestStorableAmount) {
  // With no storage cap (0) the manager clamps nothing: only the addition can keep the sum.
  g.prefs.setInt("gema", 100);
  g.prefs.setInt("moeda", INT_MAX - 50);
  g.prefs.setInt("elixir", INT_MAX - 50);
  g.step();
  ASSERT_TRUE(g.press("/Village HUD/UIgame/Shop Button"));
  ASSERT_TRUE(g.press("/Village HUD/Shop/Categories/Resources"));
  g.step(2);
  ASSERT_TRUE(g.press("/Village HUD/Shop/Resources/Offers/Offer 3/Buy"));
  ASSERT_TRUE(g.press("/Village HUD/Shop/Resources/Offers/Offer 6/Buy"));
  g.step();
  EXPECT_EQ(g.i("moeda"), INT_MAX);
  EXPECT_EQ(g.i("elixir"), INT_MAX);
  EXPECT_EQ(g.i("gema"), 100 - 6 - 11) << "both offers were paid";
}

TEST_F(VillageMends, CollectingNearTheTopOfTheRangeSaturates) {
  g.prefs.setInt("moeda", INT_MAX - 3);
  g.trusted.advanceSeconds(1000.0);  // the mine fills up
  g.step(2);
  g.tap(kMine);
  g.run(3.0);
  EXPECT_EQ(g.i("moeda"), INT_MAX);
}

TEST_F(VillageMends, AFingerOnAHudButtonDoesNotReachTheVillageBehindIt) {
  select(kMine);
  const glm::vec2 army = screenOfWidget("/Village HUD/UIgame/Army Button");
  finger.tap(army);
  g.step(2);
  EXPECT_EQ(g.get(kMine).transform().localScale(), glm::vec3(4.4f)) << "still selected";
  EXPECT_EQ(g.i("blockmove"), 1);
  // The same tap on open ground lets the mine go.
  finger.tap(finger.screenOf(glm::vec3(-10.0f, 0.0f, 0.0f)));
  g.step(2);
  EXPECT_EQ(g.get(kMine).transform().localScale(), glm::vec3(4.0f));
}

}  // namespace
}  // namespace village_scene
