// Building positions in the save: where a slot stands when the scene loads, and the 2-second
// save loop that decides what a reload keeps.
#include <gtest/gtest.h>

#include "placement_game.h"
#include "support/temp_assets.h"
#include "village/placement/saveposition.h"

namespace {

using placement_test::body;
using placement_test::kRigAndSelection;
using placement_test::PlacementGame;

/// The village scene file: the Mine slot (id 1) keeps its own position.
std::string layoutScene() {
  return R"({"objects": [)" + kRigAndSelection + R"(,
  {"name": "Village", "children": [)" +
         body("Mine", {5, 0, 5},
              R"(, "components": [{"type": "saveposition", "tipo": 1, "casa": "@."}])") +
         "]}]}";
}

class Layout : public ::testing::Test {
 protected:
  Layout() : g(assets.root()) { assets.scene("village", layoutScene()); }
  void load() {
    ASSERT_TRUE(g.game.load("village"));
    g.game.step();
  }
  /// Loads the village with the Mine slot not yet shown.
  void loadHidden() {
    ASSERT_TRUE(g.game.load("village"));
    g.game.get("/Village/Mine").setActive(false);
    g.game.step();
  }
  glm::vec3 mine() { return g.at("Mine").localPosition(); }
  testing_support::TempAssets assets;
  PlacementGame g;
};

TEST_F(Layout, ASlotWithoutAStoredPositionStandsAtTheOrigin) {
  load();
  EXPECT_EQ(mine(), glm::vec3(0.0f));
}

TEST_F(Layout, ASlotStandsWhereTheSaveSays) {
  g.game.prefs.setFloat("casax1", 3.5f);
  g.game.prefs.setFloat("casay1", 0.25f);
  g.game.prefs.setFloat("casaz1", -7.0f);
  load();
  EXPECT_EQ(mine(), glm::vec3(3.5f, 0.25f, -7.0f));
  const auto& slot = g.game.component<village::saveposition>("Mine");
  EXPECT_FLOAT_EQ(slot.x, 3.5f);
  EXPECT_FLOAT_EQ(slot.z, -7.0f);
}

TEST_F(Layout, TheLoopWritesThePositionEveryTwoSecondsMovedOrNot) {
  load();
  g.at("Mine").setLocalPosition({4, 0, 6});
  g.game.run(1.9);
  EXPECT_FALSE(g.game.prefs.has("casax1"));
  g.game.run(0.2);
  EXPECT_FLOAT_EQ(g.game.f("casax1"), 4.0f);
  EXPECT_FLOAT_EQ(g.game.f("casaz1"), 6.0f);
  // Written again at the next pass even though nothing moved.
  g.game.prefs.setFloat("casax1", 99.0f);
  g.game.run(2.0);
  EXPECT_FLOAT_EQ(g.game.f("casax1"), 4.0f);
}

TEST_F(Layout, ABuildingDraggedAndLeftForTwoSecondsKeepsItsSpotAfterAReload) {
  load();
  g.tapObject("Mine");
  const glm::vec3 target{-6, 0, -8};
  g.drag(g.screenOfObject("Mine"), g.screenOf(target));
  g.up();
  g.game.run(2.1);
  load();
  EXPECT_NEAR(mine().x, target.x, 1e-3f);
  EXPECT_NEAR(mine().z, target.z, 1e-3f);
}

TEST_F(Layout, AMoveAfterTheLastPassIsLostOnReload) {
  g.game.prefs.setFloat("casax1", 1.0f);
  g.game.prefs.setFloat("casaz1", 2.0f);
  load();
  g.game.run(2.5);  // one pass (at 2 s) stored (1, 0, 2)
  g.at("Mine").setLocalPosition({10, 0, 10});
  g.game.run(1.0);  // reload before the pass at 4 s
  load();
  EXPECT_EQ(mine(), glm::vec3(1.0f, 0.0f, 2.0f));
}

TEST_F(Layout, AHiddenSlotTakesItsPlaceAndStartsSavingWhenItIsFirstShown) {
  g.game.prefs.setFloat("casax1", 2.0f);
  loadHidden();
  EXPECT_FLOAT_EQ(g.game.component<village::saveposition>("/Village/Mine").x, 2.0f);
  g.game.run(3.0);
  // Stored while hidden (say, by the new-game reset): the slot reads it when it is shown.
  g.game.prefs.setFloat("casax1", 7.0f);
  g.game.prefs.setFloat("casaz1", -1.0f);
  g.game.get("/Village/Mine").setActive(true);
  g.game.step();
  EXPECT_EQ(mine(), glm::vec3(7.0f, 0.0f, -1.0f));
  g.at("Mine").setLocalPosition({1, 0, 1});
  g.game.run(2.1);
  EXPECT_FLOAT_EQ(g.game.f("casax1"), 1.0f);
}

}  // namespace
