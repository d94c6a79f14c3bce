// A building bought in the shop on the real "gameplay" scene: it follows the player's finger
// with its footprint (red over another building) and the build grid, a drag moves it and not
// the view, and it stays and is saved where it is set down on free ground.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/shape.h"
#include "village/displays/building_look.h"
#include "village/placement/shop_placement.h"
#include "village_fingers.h"

namespace village_scene {
namespace {

const std::string kHud = "/Village HUD";
// The number in a slot's name is its building id, so this collector is the one whose place is
// saved under casax8 and casaz8 below.
constexpr const char* kCollector = "/Elixir Collector 8";
constexpr const char* kTownHall = "/Town Hall 100";

class ShopPlacement : public testing::Test {
 protected:
  // Preferences are set before the scene loads so that it starts from them, and after writeNewGame
  // so that they stand over what it writes. The default of 30 is a finished tutorial, which gives
  // the player the shop button; the gold leaves the purse out of the question.
  void open(int tutorial = 30) {
    writeNewGame(g);
    g.prefs.setInt("tutorial1", tutorial);
    g.prefs.setInt("moeda", 100000);
    ASSERT_TRUE(g.load("gameplay"));
    g.run(1.5);
  }
  // Buys through the same buttons a player presses, one page at a time, with a step between so the
  // next page is open before it is pressed. A failed ASSERT in here ends only this helper and not
  // the test that called it, so tests assert placing() again before relying on it.
  void buyCollector() {
    ASSERT_TRUE(g.press(kHud + "/UIgame/Shop Button"));
    g.step();
    ASSERT_TRUE(g.press(kHud + "/Shop/Categories/Resources"));
    g.step();
    ASSERT_TRUE(g.press(kHud + "/Shop/Resources/Cards/Elixir Collector/Buy"));
    g.run(0.5);
    ASSERT_TRUE(shown(g, kCollector));
  }
  village::ShopPlacement& placement() { return g.component<village::ShopPlacement>("/Selection"); }
  // Compares object identity, so another building being placed does not count.
  bool placing(const std::string& slot) { return placement().placing.get() == &g.get(slot); }
  glm::vec3 at(const std::string& slot) { return g.get(slot).transform().position(); }
  GameHarness g;
  // Declared after g because members are built in declaration order and the finger is constructed
  // from the harness.
  VillageFinger finger{g};
};

TEST_F(ShopPlacement, ABoughtBuildingFollowsTheDragAndStaysWhereItIsDropped) {
  open();
  buyCollector();
  ASSERT_TRUE(placing(kCollector));
  const std::string c = kCollector;
  EXPECT_FLOAT_EQ(g.get(c).transform().localScale().x, 4.4f) << "it shows as selected";
  EXPECT_TRUE(shown(g, c + "/Footprint Tint"));
  EXPECT_TRUE(shown(g, "/Build Grid"));
  EXPECT_FALSE(shown(g, c + "/Arrow/Panel")) << "no panel before it stands anywhere";

  // Noted before the finger goes down, for the exact comparison once the drag is over.
  const glm::vec3 rig = at("/Camera Rig");
  const glm::vec2 from = finger.screenOf({-14.0f, 0.0f, -4.0f});
  const glm::vec2 to = finger.screenOf({-16.0f, 0.0f, 18.0f});
  finger.drag(from, to);
  // The expected spot is worked out from the screen point where the drag ended, close to x -16, z
  // 18, so the test holds the building to the finger and not to fixed coordinates.
  const glm::vec3 target = finger.groundUnder(to);
  EXPECT_NEAR(at(c).x, target.x, 0.05f);
  EXPECT_NEAR(at(c).z, target.z, 0.05f);
  EXPECT_TRUE(placing(kCollector)) << "held until the finger lifts";
  finger.up();
  g.step(2);
  EXPECT_FALSE(placement().placing);
  EXPECT_EQ(at("/Camera Rig"), rig) << "the drag moved the building, not the view";
  EXPECT_FLOAT_EQ(g.get(c).transform().localScale().x, 4.0f);
  EXPECT_EQ(g.i("blockmove"), 0);
  EXPECT_NEAR(g.f("casax8"), target.x, 0.05f) << "saved where it was dropped";
  EXPECT_NEAR(g.f("casaz8"), target.z, 0.05f);

  // A while later it is still there, and the finger pans the view again.
  g.run(3.0);
  // Three seconds outlast a pass of the 2-second save loop, so a loop that put back an older place
  // would show here.
  EXPECT_NEAR(at(c).x, target.x, 0.05f);
  EXPECT_NEAR(at(c).z, target.z, 0.05f);
}

TEST_F(ShopPlacement, OverAnotherBuildingItShowsRedAndIsNotDropped) {
  open();
  buyCollector();
  const std::string c = kCollector;
  // A tap includes the lift that would set the building down on free ground; here it has to leave
  // the placement open.
  finger.tap(finger.screenOfObject(kTownHall));
  g.step(2);
  EXPECT_TRUE(placing(kCollector)) << "refused over the town hall";
  EXPECT_TRUE(placement().blocked);
  auto& tint = g.component<village::FootprintTint>(c + "/Footprint Tint");
  EXPECT_EQ(g.component<engine::Shape>(c + "/Footprint Tint").color, tint.blocked);
  EXPECT_FLOAT_EQ(g.get(kTownHall).transform().localScale().x, 4.0f) << "nothing else selected";

  // The same purchase is then dropped elsewhere, which shows that a refusal does not end the
  // placement. The spot is asserted to be empty first, so a scene change that puts something there
  // fails here and not as a placement error.
  const glm::vec2 free = finger.screenOf({-14.0f, 0.0f, -4.0f});
  ASSERT_TRUE(finger.nothingUnder(free));
  finger.tap(free);
  g.step(2);
  EXPECT_FALSE(placement().placing);
  EXPECT_NEAR(g.f("casax8"), -14.0f, 0.1f);
  EXPECT_NEAR(g.f("casaz8"), -4.0f, 0.1f);
}

TEST_F(ShopPlacement, WithAMouseItFollowsThePointerAndAClickSetsItDown) {
  open();
  buyCollector();
  const glm::vec2 over = finger.screenOf({-10.0f, 0.0f, 20.0f});
  // No button is held: moving the pointer is enough to carry the building.
  g.engine.input().feedPointerMove(over);
  g.step();
  const glm::vec3 target = finger.groundUnder(over);
  EXPECT_NEAR(at(kCollector).x, target.x, 0.05f);
  EXPECT_NEAR(at(kCollector).z, target.z, 0.05f);
  // Over the HUD the pointer leaves it where it was.
  g.engine.input().feedPointerOverUi(true);
  // This point lies at x 20 while the building waits near x -10, so following the pointer by
  // mistake would miss by about 30 units.
  g.engine.input().feedPointerMove(finger.screenOf({20.0f, 0.0f, -20.0f}));
  g.step();
  EXPECT_NEAR(at(kCollector).x, target.x, 0.05f);
  g.engine.input().feedPointerOverUi(false);
  // Back to the first point before the click, since target was worked out for it and the saved
  // place is compared with it.
  g.engine.input().feedPointerMove(over);
  g.step();
  g.engine.input().feedMouseButton(0, true);  // the left button is touch 0
  g.step();
  g.engine.input().feedMouseButton(0, false);
  g.step(2);
  EXPECT_FALSE(placement().placing);
  EXPECT_NEAR(g.f("casax8"), target.x, 0.05f);
  EXPECT_NEAR(g.f("casaz8"), target.z, 0.05f);
}

// Here the counter is raised directly at tutorial step 5, without the shop. The collector must
// appear without being handed to the finger, unlike a purchase at step 30.
TEST_F(ShopPlacement, TheTutorialsPurchaseKeepsItsSpot) {
  open(5);
  g.prefs.setInt("collector", 1);  // as the tutorial's sale raises the counter
  g.step(3);
  ASSERT_TRUE(shown(g, kCollector));
  EXPECT_FALSE(placement().placing);
}

}  // namespace
}  // namespace village_scene
