// The free placement mode: the preview over the terrain, the flatness test with five down
// rays, the collision tint, placement on a press, template switching and the build menu.
#include <gtest/gtest.h>

#include "engine/shape.h"
#include "engine/ui.h"
#include "placement_game.h"
#include "village/placement/build_manager.h"
#include "village/placement/building_collision.h"
#include "village/placement/gui_script.h"
#include "village/placement/snapping.h"

namespace {

using placement_test::PlacementGame;

/// A plateau with its top at y 0 for x < 0, a pit whose top lies at `pitTop` for x > 0, a
/// rock on the plateau, two hidden templates and a camera looking straight down.
std::string buildScene(float pitTop) {
  // The plateau's centre is at y -10 with a height of 20, so its top is at 0; it covers x -40 to 0
  // and z -30 to 30. The pit's centre is pitTop - 10, which puts its top at pitTop for x 0 to 40.
  // The rock fills x -13 to -11 and z 9 to 11, and its tag differs from the terrain tag.
  return R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [-5, 60, 0], "rotation": [90, 0, 0],
   "camera": {}},
  {"name": "BuildManager", "components": [{"type": "BuildManager",
     "Building": ["@/Templates/Cube", "@/Templates/Tower"], "TerrainCollisionTag": "Terrain"}]},
  {"name": "Templates", "active": false, "children": [
    {"name": "Cube", "scale": 2, "shape": {"mesh": "box", "color": "#808080"},
     "collider": {"type": "box", "isTrigger": true}},
    {"name": "Tower", "scale": [2, 3, 2], "shape": {"mesh": "cylinder"},
     "collider": {"type": "box", "isTrigger": true}}]},
  {"name": "Plateau", "tag": "Terrain", "position": [-20, -10, 0],
   "collider": {"type": "box", "size": [40, 20, 60]}},
  {"name": "Pit", "tag": "Terrain", "position": [20, )" +
         std::to_string(pitTop - 10.0f) + R"(, 0],
   "collider": {"type": "box", "size": [40, 20, 60]}},
  {"name": "Rock", "tag": "predio", "position": [-12, 0.5, 10],
   "collider": {"type": "box", "size": [2, 1, 2]}}
]})";
}

// The usual order in these tests is load(), ActivateBuildingmode(), pointAt(), then click().
// Without the mode switched on no preview appears, and without a pointer position the preview has
// no defined place.
class BuildMode : public ::testing::Test {
 protected:
  void load(float pitTop = -10.0f) {
    g.game.loadJson(buildScene(pitTop));
    g.game.step();
  }
  village::BuildManager& manager() {
    return g.game.component<village::BuildManager>("BuildManager");
  }
  /// Points at a spot on the terrain top (y as given) and lets a few frames pass.
  void pointAt(glm::vec3 world, int frames = 4) {
    // The camera must already be in the scene, since the world point is turned into a screen point
    // first. Several frames are run because the preview needs some to appear and settle; the
    // template test below shows that creating one takes a step of its own.
    g.input().feedPointerMove(g.screenOf(world));
    g.game.step(frames);
  }
  void click() {
    // Press and release each get their own frame, so the next click() starts from a released
    // button and counts as a new press.
    g.input().feedMouseButton(0, true);
    g.game.step();
    g.input().feedMouseButton(0, false);
    g.game.step();
  }
  // Null while there is no preview. ghostTint() dereferences it, so a test has to assert that the
  // preview exists before asking for the colour.
  engine::GameObject* ghost() { return manager().ghost.get(); }
  engine::Color ghostTint() { return ghost()->getComponent<engine::Shape>()->color; }
  PlacementGame g;
};

const engine::Color kGreen{0, 1, 0, 0.6f};
const engine::Color kRed{1, 0, 0, 0.6f};

// The pointer rests on good flat ground, so only the mode being off can explain the missing
// preview.
TEST_F(BuildMode, OffThereIsNoPreview) {
  load();
  pointAt({-10, 0, 0});
  EXPECT_FALSE(manager().isBuildingEnabled());
  EXPECT_FALSE(manager().ghostOn);
  EXPECT_EQ(ghost(), nullptr);
}

TEST_F(BuildMode, APreviewFollowsThePointerGreenOnFlatGroundAndAPressPlacesIt) {
  load();
  manager().ActivateBuildingmode();
  pointAt({-10, 0, -5});
  ASSERT_NE(ghost(), nullptr);
  EXPECT_TRUE(manager().ghostOn);
  EXPECT_EQ(ghost()->name(), "Cube(Ghost)");
  // On this layer the preview is skipped by raycasts. Otherwise the rays cast from above could hit
  // the preview itself instead of the ground.
  EXPECT_EQ(ghost()->layer, engine::kIgnoreRaycastLayer);
  EXPECT_NE(ghost()->getComponent<village::BuildingCollision>(), nullptr);
  const glm::vec3 p = ghost()->transform().position();
  EXPECT_NEAR(p.x, -10.0f, 1e-3f);
  EXPECT_NEAR(p.y, 1.0f, 1e-3f);  // half the template's height above the ground
  EXPECT_NEAR(p.z, -5.0f, 1e-3f);
  EXPECT_TRUE(manager().isFlat);
  EXPECT_EQ(ghostTint(), kGreen);

  pointAt({-6, 0, -3});
  EXPECT_NEAR(ghost()->transform().position().x, -6.0f, 1e-3f);
  click();
  // A successful press ends the mode as well as the preview, so placing another building means
  // activating it again.
  EXPECT_EQ(ghost(), nullptr);
  EXPECT_FALSE(manager().ghostOn);
  EXPECT_FALSE(manager().isBuildingEnabled());
  ASSERT_EQ(manager().buildings.size(), 1u);
  const village::BuildingList& placed = manager().buildings[0];
  EXPECT_EQ(placed.buildingName, "Cube");
  ASSERT_TRUE(placed.buildingGameObject);
  const glm::vec3 q = placed.buildingGameObject->transform().position();
  EXPECT_NEAR(q.x, -6.0f, 1e-3f);
  EXPECT_NEAR(q.y, 1.0f, 1e-3f);
  EXPECT_NEAR(q.z, -3.0f, 1e-3f);
  // The template sits under an inactive parent. The placed copy must be active itself and not hang
  // below that parent, or it would exist unseen.
  EXPECT_TRUE(placed.buildingGameObject->activeInHierarchy());
  EXPECT_NE(placed.buildingGameObject->getComponent<village::BuildingCollision>(), nullptr);
  // Constructor() returns a second list entry for the same building: the name is copied, and both
  // entries refer to one game object.
  const village::BuildingList copy = placed.Constructor();
  EXPECT_EQ(copy.buildingName, "Cube");
  EXPECT_EQ(copy.buildingGameObject, placed.buildingGameObject);
}

// The height of the low ground and whether the preview still counts as flat above it.
struct SlopeCase {
  const char* name;
  float pitTop;  ///< the height of the ground under one footprint corner
  bool flat;
};
std::ostream& operator<<(std::ostream& os, const SlopeCase& c) {
  return os << c.name;
}

class BuildModeSlope : public BuildMode, public ::testing::WithParamInterface<SlopeCase> {};

// The rays start at the preview's top, y 2; the preview is 2 high and maxSlopeHigh is 5, so
// a corner may hang over ground down to 2 - 5 - 2 = -5.
TEST_P(BuildModeSlope, ACornerOverLowGroundMakesThePreviewRedAndUnplaceable) {
  // The pit height has to go in at load time, since it becomes part of the scene text. The cube is
  // 2 wide, so with its centre at x -0.5 its corners lie at -1.5 and 0.5, two over the plateau and
  // two over the pit.
  load(GetParam().pitTop);
  manager().ActivateBuildingmode();
  pointAt({-0.5f, 0, 0});  // the corners at x 0.5 hang over the pit
  ASSERT_NE(ghost(), nullptr);
  EXPECT_EQ(manager().isFlat, GetParam().flat);
  EXPECT_EQ(ghostTint(), GetParam().flat ? kGreen : kRed);
  click();
  EXPECT_EQ(manager().buildings.size(), GetParam().flat ? 1u : 0u);
  // A refused press leaves the mode on, so the player can move the preview and try again.
  EXPECT_EQ(manager().isBuildingEnabled(), !GetParam().flat);
}

// -4.9 and -5.1 enclose the limit of -5 worked out above. Changing maxSlopeHigh or the cube's
// height moves that limit and these cases with it.
INSTANTIATE_TEST_SUITE_P(Pits, BuildModeSlope,
                         ::testing::Values(SlopeCase{"Shallow", -3.0f, true},
                                           SlopeCase{"JustWithin", -4.9f, true},
                                           SlopeCase{"JustBeyond", -5.1f, false},
                                           SlopeCase{"Deep", -10.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the centre at z 29.5 the corners lie at 28.5 and 30.5, so two rays pass the edge at 30 and
// find no ground at all. A ray without a hit must make the spot unfit rather than be ignored.
TEST_F(BuildMode, ACornerOffTheTerrainIsNotFlat) {
  load();
  manager().ActivateBuildingmode();
  pointAt({-10, 0, 29.5f});  // the plateau ends at z 30
  ASSERT_NE(ghost(), nullptr);
  EXPECT_FALSE(manager().isFlat);
  EXPECT_EQ(ghostTint(), kRed);
}

// The 2 by 2 cube covers exactly the rock's footprint. Flatness and collision are separate tests:
// the ground counts as flat, but the contact alone turns the preview red and blocks the press.
TEST_F(BuildMode, APreviewOverAnotherBuildingIsRedAndAPressDoesNothing) {
  load();
  manager().ActivateBuildingmode();
  pointAt({-12, 0, 10}, 6);
  ASSERT_NE(ghost(), nullptr);
  EXPECT_TRUE(ghost()->getComponent<village::BuildingCollision>()->Collided());
  EXPECT_TRUE(manager().isFlat);  // the rays look past the rock
  EXPECT_EQ(ghostTint(), kRed);
  click();
  EXPECT_TRUE(manager().buildings.empty());
  EXPECT_TRUE(manager().isBuildingEnabled());
  ASSERT_NE(ghost(), nullptr);
  // Moved off the rock, the contact ends and the preview turns green again.
  pointAt({-25, 0, -10}, 6);
  // Collided() has to fall back to false when the contact ends; if it stayed set, the preview
  // would remain red for good after touching one building.
  EXPECT_FALSE(ghost()->getComponent<village::BuildingCollision>()->Collided());
  EXPECT_EQ(ghostTint(), kGreen);
}

// SelectBuilding() only records the choice. The next step removes the old preview and updates
// LastSelectedBuilding, and the step after that creates the new one. The tower is 3 high, so its
// centre rests at 1.5.
TEST_F(BuildMode, ChoosingAnotherTemplateReplacesThePreview) {
  load();
  manager().ActivateBuildingmode();
  pointAt({-10, 0, 0});
  ASSERT_NE(ghost(), nullptr);
  manager().SelectBuilding(1);
  EXPECT_EQ(manager().LastSelectedBuilding, 0);
  g.game.step();
  EXPECT_EQ(ghost(), nullptr);
  EXPECT_EQ(manager().LastSelectedBuilding, 1);
  g.game.step();
  ASSERT_NE(ghost(), nullptr);
  EXPECT_EQ(ghost()->name(), "Tower(Ghost)");
  EXPECT_NEAR(ghost()->transform().position().y, 1.5f, 1e-3f);
  // An index outside the templates is ignored.
  manager().SelectBuilding(2);
  // With two templates the valid indexes are 0 and 1. Both calls must leave the selection at 1,
  // not reset it or move it to the nearest valid index.
  manager().SelectBuilding(-1);
  EXPECT_EQ(manager().SelectedBuilding, 1);
}

// The mode is switched by method name through invokeMethod, so the test also fails if either
// method is no longer registered under that name.
TEST_F(BuildMode, SwitchingTheModeOffRemovesThePreview) {
  load();
  engine::invokeMethod(manager(), "ActivateBuildingmode", std::nullopt);
  pointAt({-10, 0, 0});
  ASSERT_NE(ghost(), nullptr);
  engine::invokeMethod(manager(), "DeactivateBuildingmode", std::nullopt);
  g.game.step(2);
  EXPECT_EQ(ghost(), nullptr);
  EXPECT_FALSE(manager().ghostOn);
  // The reference being empty is not enough; looking up the name shows that the object has left
  // the scene too.
  EXPECT_EQ(g.game.find("Cube(Ghost)"), nullptr);
}

// ---- the build menu -------------------------------------------------------------------

std::string menuScene() {
  // Builds the scene text for one button. All the buttons call the same GUIScript method and pass
  // their own name as the argument, so the menu tells them apart by name and renaming a button
  // changes what it does.
  auto button = [](const char* name, bool active) {
    return std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "button": {"onClick": [{"target": "@/Menu", "component": "GUIScript",
               "method": "ActiveteBuilding", "arg": ")" +
           name + R"("}]}})";
  };
  // The templates are bare objects without shape or collider, because the menu test looks only at
  // the selected index and the mode and never places anything.
  return R"({"objects": [
  {"name": "BuildManager", "components": [{"type": "BuildManager",
     "Building": ["@/Templates/Cube", "@/Templates/Tower"], "TerrainCollisionTag": "Terrain"}]},
  {"name": "Templates", "active": false, "children": [{"name": "Cube"}, {"name": "Tower"}]},
  {"name": "Canvas", "children": [)" +
         button("BuildButton", true) + ", " + button("CubeButton", false) + ", " +
         button("CylinderButton", false) + R"(]},
  {"name": "Menu", "components": [{"type": "GUIScript"}]}]})";
}

// One run through the menu: open it, choose a template, leave the mode, close it. Each part relies
// on the state left by the one before, so the order matters.
TEST(BuildMenu, TheBuildButtonTogglesTheMenuAndATemplateButtonStartsPlacing) {
  PlacementGame g;
  g.game.loadJson(menuScene());
  g.game.step();
  auto& menu = g.game.component<village::GUIScript>("Menu");
  auto& bm = g.game.component<village::BuildManager>("BuildManager");
  auto colour = [&](const char* path) {
    return g.game.get(path).getComponent<engine::UiButton>()->color;
  };
  // The scene text gives the menu no reference to the build manager, so the script must have found
  // it by itself during the first step.
  EXPECT_EQ(menu.bm.get(), &bm);

  ASSERT_TRUE(g.game.press("/Canvas/BuildButton"));
  EXPECT_TRUE(menu.buildopen);
  EXPECT_TRUE(g.game.get("/Canvas/CubeButton").activeSelf());
  EXPECT_TRUE(g.game.get("/Canvas/CylinderButton").activeSelf());
  EXPECT_EQ(colour("/Canvas/BuildButton"), (engine::Color{1, 0, 1, 1}));

  ASSERT_TRUE(g.game.press("/Canvas/CylinderButton"));
  // The cylinder button selects index 1, the second entry of the Building list, which is the
  // object named Tower here.
  EXPECT_EQ(bm.SelectedBuilding, 1);
  EXPECT_TRUE(bm.isBuildingEnabled());
  EXPECT_EQ(colour("/Canvas/CylinderButton"), (engine::Color{155 / 255.0f, 120 / 255.0f, 1, 1}));
  g.game.step();
  // Checked again after a frame because the menu resets template buttons to white when the mode is
  // off; while it is on, the highlight must survive.
  EXPECT_EQ(colour("/Canvas/CylinderButton"), (engine::Color{155 / 255.0f, 120 / 255.0f, 1, 1}));

  // Once the mode is off again the open menu's template buttons turn white.
  bm.DeactivateBuildingmode();
  g.game.step();
  EXPECT_EQ(colour("/Canvas/CylinderButton"), (engine::Color{1, 1, 1, 1}));

  ASSERT_TRUE(g.game.press("/Canvas/BuildButton"));
  EXPECT_FALSE(menu.buildopen);
  EXPECT_FALSE(g.game.get("/Canvas/CubeButton").activeSelf());
  // Closing the menu hides the template buttons and turns the build button from magenta back to
  // white.
  EXPECT_EQ(colour("/Canvas/BuildButton"), (engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(bm.isBuildingEnabled());
}

TEST(Snapping, SceneDataSetsTheSettingsAndTheSides) {
  testing_support::GameHarness game;
  game.loadJson(R"({"objects": [{"name": "Snap", "components": [{"type": "Snapping",
      "snappingEnabled": true, "snapMagin": 0.5, "snapSides": {"left": true, "back": true}}]}]})");
  const auto& s = game.component<village::Snapping>("Snap");
  EXPECT_TRUE(s.snappingEnabled);
  // The scene text does not mention snapRadius, so 2 is the component's default.
  EXPECT_FLOAT_EQ(s.snapRadius, 2.0f);
  EXPECT_FLOAT_EQ(s.snapMagin, 0.5f);
  EXPECT_TRUE(s.snapSides.left);
  EXPECT_TRUE(s.snapSides.back);
  EXPECT_FALSE(s.snapSides.right);
  // An unknown side name makes the load throw instead of being skipped, so a typing error in scene
  // data shows up at once.
  EXPECT_THROW(game.loadJson(R"({"objects": [{"name": "Bad", "components": [{"type": "Snapping",
      "snapSides": {"up": true}}]}]})"),
               std::exception);
}

}  // namespace
