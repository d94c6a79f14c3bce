// Selecting buildings by tapping and moving them by dragging: the scale marker, "blockmove",
// the camera's panning switch and "blockdrag".
#include <gtest/gtest.h>

#include "placement_game.h"

namespace {

using placement_test::PlacementGame;
using placement_test::villageScene;

// Each test starts with Mine at (-8, 0, 0) and Storage at (8, 0, 4), both at scale 4 and
// unselected, after two frames.
class Selection : public ::testing::Test {
 protected:
  void SetUp() override {
    g.game.loadJson(villageScene());
    g.game.step(2);
  }
  // "Nothing selected" shows in three places that must agree: the selection's reference is empty,
  // both buildings are back at scale 4, and the saved "blockmove" is 0.
  void expectNothingSelected() {
    EXPECT_FALSE(g.selection().trSelected);
    EXPECT_EQ(g.at("Mine").localScale(), glm::vec3(4.0f));
    EXPECT_EQ(g.at("Storage").localScale(), glm::vec3(4.0f));
    EXPECT_EQ(g.game.i("blockmove"), 0);
  }
  PlacementGame g;
};

TEST_F(Selection, TheSelectionRegistersWithTheCameraAndSetsTheStartZoom) {
  EXPECT_EQ(g.cam().Listner, &g.selection());
  // The start zoom lies 70% of the way up a span of 30 that begins at 20: 20 + 21 = 41.
  EXPECT_FLOAT_EQ(g.cam().zoomCurrent, 20.0f + 30.0f * 0.7f);
  expectNothingSelected();
}

TEST_F(Selection, TapSelectsTapAnotherMovesTheSelectionTapAgainKeepsIt) {
  g.tapObject("Mine");
  EXPECT_TRUE(g.selected("Mine"));
  // A selected building grows by a tenth, 4 * 1.1 = 4.4. selected() compares with exactly 4.4f, so
  // a different factor or starting scale breaks that helper.
  EXPECT_EQ(g.at("Mine").localScale(), glm::vec3(4.4f));
  EXPECT_EQ(g.game.i("blockmove"), 1);
  EXPECT_EQ(g.selection().trSelected.get(), &g.game.get("Mine"));

  // Mine has to shrink back as Storage grows. "blockmove" remains 1, since something is still
  // selected.
  g.tapObject("Storage");
  EXPECT_TRUE(g.selected("Storage"));
  EXPECT_EQ(g.at("Mine").localScale(), glm::vec3(4.0f));
  EXPECT_EQ(g.game.i("blockmove"), 1);

  // A second tap on the same building neither toggles the selection off nor grows the building
  // again.
  g.tapObject("Storage");
  EXPECT_TRUE(g.selected("Storage"));
  EXPECT_EQ(g.selection().trSelected.get(), &g.game.get("Storage"));
  EXPECT_EQ(g.game.i("blockmove"), 1);
}

TEST_F(Selection, ATapOnEmptyGroundSelectsNothing) {
  // This point is clear of both boxes, and this scene has no terrain collider, so the tap hits
  // nothing. The second tap below shows that such a miss also clears an existing selection.
  g.tap(g.screenOf({0, 0, -12}));
  expectNothingSelected();
  g.tapObject("Mine");
  g.tap(g.screenOf({0, 0, -12}));
  expectNothingSelected();
}

TEST_F(Selection, ALongPressSelectsBeforeTheFingerIsLifted) {
  g.down(g.screenOfObject("Mine"));
  // The finger stays still for 40 frames, long enough to count as a long press, and the checks run
  // while it is still down.
  g.game.step(40);
  EXPECT_TRUE(g.selection().LongPressed);
  EXPECT_TRUE(g.selected("Mine"));
  // Lifting the finger after a long press must not act as another tap that changes the selection.
  g.up();
  EXPECT_TRUE(g.selected("Mine"));
  EXPECT_EQ(g.game.i("blockmove"), 1);
}

TEST_F(Selection, DraggingTheSelectedBuildingMovesItOverTheGroundAndNotTheCamera) {
  g.tapObject("Mine");
  const glm::vec3 rig = g.at("Rig").position();
  const glm::vec3 target{-2, 0, -9};
  // The finger goes down on the building's projected origin, so the ground point under it and the
  // building's position coincide and the building should end at the target. drag() does not
  // release, so the checks up to up() see the state in mid-drag.
  g.drag(g.screenOfObject("Mine"), g.screenOf(target));
  EXPECT_FALSE(g.cam().camPanningUse);
  EXPECT_FALSE(g.cam().InertiaUse);
  const glm::vec3 moved = g.at("Mine").localPosition();
  EXPECT_NEAR(moved.x, target.x, 1e-3f);
  EXPECT_NEAR(moved.y, 0.0f, 1e-6f);  // the height it had when selected
  EXPECT_NEAR(moved.z, target.z, 1e-3f);
  EXPECT_EQ(g.at("Rig").position(), rig);

  g.up();
  // Twenty more frames give any leftover inertia time to show as movement of the rig.
  g.game.step(20);
  EXPECT_EQ(g.at("Rig").position(), rig);  // no glide after dropping a building
  EXPECT_TRUE(g.cam().camPanningUse);
  EXPECT_TRUE(g.cam().InertiaUse);
  // Dropping a dragged building ends its selection, while lifting the finger after a tap or a long
  // press keeps it.
  expectNothingSelected();
  EXPECT_FALSE(g.selection().trPreClicked);
}

TEST_F(Selection, ADragThatStartsElsewherePansTheCameraAndKeepsTheSelection) {
  g.tapObject("Mine");
  const glm::vec3 mine = g.at("Mine").position();
  const glm::vec3 rig = g.at("Rig").position();
  // The press lands on empty ground while Mine is selected, so the gesture belongs to the camera.
  // Unlike a tap on the same spot, it leaves the selection alone.
  g.drag(g.screenOf({0, 0, -12}), g.screenOf({6, 0, -4}));
  EXPECT_TRUE(g.cam().camPanningUse);
  EXPECT_NE(g.at("Rig").position(), rig);
  g.up();
  EXPECT_EQ(g.at("Mine").position(), mine);
  EXPECT_TRUE(g.selected("Mine"));
  EXPECT_EQ(g.game.i("blockmove"), 1);
}

TEST_F(Selection, DraggingABuildingThatIsNotSelectedPansTheCamera) {
  g.tapObject("Mine");
  const glm::vec3 storage = g.at("Storage").position();
  const glm::vec3 rig = g.at("Rig").position();
  // Only the selected building follows the finger. Pressing on Storage and moving away pans the
  // camera and does not hand the selection over from Mine.
  g.drag(g.screenOfObject("Storage"), g.screenOf({0, 0, -12}));
  g.up();
  EXPECT_EQ(g.at("Storage").position(), storage);
  EXPECT_NE(g.at("Rig").position(), rig);
  EXPECT_TRUE(g.selected("Mine"));
}

TEST_F(Selection, WithBlockdragTapsAndDragsNeitherSelectNorMove) {
  g.game.prefs.setInt("blockdrag", 1);
  // The component keeps its own copy of the saved flag, so a frame must pass before the gestures
  // below are meant to be blocked.
  g.game.step();
  EXPECT_EQ(g.selection().blockdrag, 1);
  g.tapObject("Mine");
  // A long press selects without waiting for the release, so it needs its own check beside the
  // tap.
  g.down(g.screenOfObject("Mine"));
  g.game.step(40);  // a long press
  g.up();
  expectNothingSelected();

  // A building selected before the collection began stays where it is.
  g.game.prefs.setInt("blockdrag", 0);
  // This frame lets the component pick up the cleared flag. Without it, the tap on Storage could
  // still be blocked.
  g.game.step();
  g.tapObject("Storage");
  g.game.prefs.setInt("blockdrag", 1);
  g.game.step();
  const glm::vec3 storage = g.at("Storage").position();
  g.drag(g.screenOfObject("Storage"), g.screenOf({0, 0, -12}));
  g.up();
  EXPECT_EQ(g.at("Storage").position(), storage);
  EXPECT_EQ(g.at("Mine").localScale(), glm::vec3(4.0f));
}

// Field is 1 high and centred at y = -0.5, so its top lies at y = 0 and taps on the ground now hit
// a collider. Knight has the same shape and scale as a building, which leaves the tag as the
// reason it behaves differently.
TEST(SelectionTags, TerrainAndUnitsAreSelectedButNeverGrowOrMove) {
  PlacementGame g;
  g.game.loadJson(villageScene(R"(, {"name": "Field", "tag": "Ground", "position": [0, -0.5, 0],
      "collider": {"type": "box", "size": [200, 1, 200]}},
    {"name": "Knight", "tag": "Knight", "position": [0, 0, 8], "scale": 4,
      "collider": {"type": "box", "size": [1, 0.5, 1]}})"));
  g.game.step(2);
  g.tapObject("Knight");
  EXPECT_EQ(g.selection().trSelected.get(), &g.game.get("Knight"));
  EXPECT_EQ(g.at("Knight").localScale(), glm::vec3(4.0f));
  // "blockmove" goes to 1 for a unit as well, although the drag below does not move it.
  EXPECT_EQ(g.game.i("blockmove"), 1);
  const glm::vec3 knight = g.at("Knight").position();
  g.drag(g.screenOfObject("Knight"), g.screenOf({5, 0, -10}));
  EXPECT_EQ(g.at("Knight").position(), knight);
  g.up();
  // A tap on the terrain selects the terrain: the building selected before shrinks back.
  g.tapObject("Mine");
  // In the scene without Field, a tap on this same point cleared the selection.
  g.tap(g.screenOf({0, 0, -12}));
  EXPECT_EQ(g.selection().trSelected.get(), &g.game.get("Field"));
  EXPECT_EQ(g.at("Mine").localScale(), glm::vec3(4.0f));
}

}  // namespace
