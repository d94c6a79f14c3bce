// Moving buildings in the "gameplay" village with a finger: a building dropped onto another
// jumps to a random spot and its save loop keeps the new place, one dropped on free ground
// stays there, and a tap on the empty ground leaves the next drag panning the view.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <ostream>
#include <string>

#include "village/camera/mobile_rts_cam.h"
#include "village/placement/scene_test.h"
#include "village_fingers.h"

namespace village_scene {
namespace {

/// A new village past its tutorial, with the first second of the camera behind it.
class GameplayLayout : public testing::Test {
 protected:
  void SetUp() override {
    writeNewGame(g);
    g.prefs.setInt("tutorial1", 30);
    ASSERT_TRUE(g.load("gameplay"));
    g.run(1.5);
    ASSERT_TRUE(shown(g, kMine));
    ASSERT_TRUE(shown(g, kTownHall));
  }
  village::SceneTest& selection() { return g.component<village::SceneTest>("/Selection"); }
  village::MobileRTSCam& cam() { return *village::MobileRTSCam::instance; }
  glm::vec3 rig() { return g.get("/Camera Rig").transform().position(); }
  glm::vec3 mine() { return g.get(kMine).transform().localPosition(); }
  glm::vec3 savedMine() { return {g.f("casax1"), g.f("casay1"), g.f("casaz1")}; }

  /// Taps Gold Mine 1 and lets its arrow come up.
  void selectMine() {
    finger.tap(finger.screenOfObject(kMine));
    g.step(2);
    ASSERT_EQ(g.get(kMine).transform().localScale(), glm::vec3(4.4f));
    ASSERT_EQ(g.i("blockmove"), 1);
    ASSERT_TRUE(shown(g, std::string(kMine) + "/Arrow"));
  }
  /// Drags the selected Gold Mine 1 to `to` (on the ground), holds still a moment and lifts.
  void dropMineAt(const glm::vec3& to) {
    finger.drag(finger.screenOfObject(kMine), finger.screenOf(to));
    g.step(3);
    finger.up();
  }

  GameHarness g;
  VillageFinger finger{g};
};

TEST_F(GameplayLayout, GoldMineDroppedOnTheTownHallJumpsAwayAndTheSaveLoopKeepsTheNewSpot) {
  const glm::vec3 hall = g.get(kTownHall).transform().localPosition();
  selectMine();
  const glm::vec3 view = rig();
  dropMineAt(hall);
  EXPECT_EQ(rig(), view) << "the drag moved the building, not the view";

  const glm::vec3 at = mine();
  EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(hall.x, hall.z)), 0.5f)
      << "the mine stayed on top of the town hall";
  EXPECT_GE(at.x, -28.0f);
  EXPECT_LE(at.x, 36.0f);
  EXPECT_GE(at.z, -25.0f);
  EXPECT_LE(at.z, 28.0f);
  EXPECT_EQ(at.y, 0.0f);
  EXPECT_EQ(g.get(kTownHall).transform().localPosition(), hall) << "only the dropped one jumps";
  // The drop itself deselected it, as any drag of the selected building does.
  EXPECT_FALSE(selection().trSelected);
  EXPECT_EQ(g.get(kMine).transform().localScale(), glm::vec3(4.0f));
  EXPECT_EQ(g.i("blockmove"), 0);

  g.run(2.1);  // one pass of the save loop
  EXPECT_EQ(mine(), at) << "nothing moved it again";
  EXPECT_EQ(savedMine(), at);
}

TEST_F(GameplayLayout, GoldMineDroppedOnFreeGroundStaysWhereTheFingerLeftIt) {
  const glm::vec3 freeGround{14.0f, 0.0f, -6.0f};
  ASSERT_TRUE(finger.nothingUnder(finger.screenOf(freeGround)));
  selectMine();
  dropMineAt(freeGround);

  EXPECT_NEAR(mine().x, freeGround.x, 1e-2f);
  EXPECT_EQ(mine().y, 0.0f);
  EXPECT_NEAR(mine().z, freeGround.z, 1e-2f);
  g.run(2.1);
  EXPECT_EQ(savedMine(), mine());
}

/// What is selected when the empty ground is tapped.
struct GroundTapCase {
  const char* name;
  bool mineSelectedFirst;
};
std::ostream& operator<<(std::ostream& os, const GroundTapCase& c) {
  return os << c.name;
}

class GroundTapThenDrag : public GameplayLayout,
                          public testing::WithParamInterface<GroundTapCase> {};

TEST_P(GroundTapThenDrag, TheDragPansTheCameraAndHoldsTheGroundUnderTheFinger) {
  if (GetParam().mineSelectedFirst) selectMine();
  const glm::vec3 mineBefore = mine();
  const glm::vec2 bare = finger.screenOf({-12.0f, 0.0f, -6.0f});
  ASSERT_TRUE(finger.nothingUnder(bare));
  finger.tap(bare);
  g.step(2);
  // The ground is not something to select: the tap selects nothing (and drops the selection).
  EXPECT_FALSE(selection().trSelected);
  EXPECT_EQ(g.i("blockmove"), 0);
  EXPECT_EQ(g.get(kMine).transform().localScale(), glm::vec3(4.0f));

  const glm::vec3 before = rig();
  const glm::vec2 from = finger.screenOf({-14.0f, 0.0f, 0.0f});
  ASSERT_TRUE(finger.nothingUnder(from));
  const glm::vec3 grabbed = finger.groundUnder(from);
  const glm::vec2 to = from + glm::vec2(160.0f, 90.0f);
  finger.drag(from, to);
  EXPECT_TRUE(cam().camPanningUse);
  EXPECT_GT(glm::distance(rig(), before), 1.0f) << "the view did not pan";
  const glm::vec3 under = finger.groundUnder(to);
  EXPECT_NEAR(under.x, grabbed.x, 0.05f);
  EXPECT_NEAR(under.z, grabbed.z, 0.05f);
  finger.up();
  EXPECT_EQ(mine(), mineBefore);
  EXPECT_FALSE(selection().trSelected);
}

INSTANTIATE_TEST_SUITE_P(GameplayLayout, GroundTapThenDrag,
                         testing::Values(GroundTapCase{"NothingSelected", false},
                                         GroundTapCase{"GoldMineSelected", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace village_scene

namespace village_scene {
namespace {

/// Every kind of building hosts the relocation: its first slot, selected and put on top of
/// another building, jumps to a random spot of the village.
class RelocationOfKind : public testing::TestWithParam<Kind> {};

TEST_P(RelocationOfKind, ASelectedSlotPutOnAnotherBuildingJumpsAway) {
  const Kind& kind = GetParam();
  const std::string slot = slotPath(kind, kind.ids[0]);
  const std::string other = slot == kTownHall ? kMine : kTownHall;
  GameHarness g;
  writeNewGame(g);
  g.prefs.setInt("tutorial1", 30);
  if (*kind.counter) g.prefs.setInt(kind.counter, 1);  // bought
  ASSERT_TRUE(g.load("gameplay"));
  g.run(1.5);
  ASSERT_TRUE(shown(g, slot));
  ASSERT_TRUE(shown(g, other));
  engine::Transform& moved = g.get(slot).transform();
  const glm::vec3 target = g.get(other).transform().localPosition();

  // Not selected: it may stand on top of another building.
  const glm::vec3 start = moved.localPosition();
  moved.setLocalPosition(target);
  g.step(3);
  EXPECT_EQ(moved.localPosition(), target);
  moved.setLocalPosition(start);
  g.step(3);

  moved.setLocalScale(glm::vec3(4.4f));  // what selecting it does
  g.step(2);
  ASSERT_TRUE(shown(g, slot + "/Arrow"));
  moved.setLocalPosition(target);
  g.step(3);
  const glm::vec3 at = moved.localPosition();
  EXPECT_NE(at, target);
  EXPECT_GE(at.x, -28.0f);
  EXPECT_LE(at.x, 36.0f);
  EXPECT_GE(at.z, -25.0f);
  EXPECT_LE(at.z, 28.0f);
  EXPECT_EQ(at.y, 0.0f);
  EXPECT_EQ(g.get(other).transform().localPosition(), target);
}

INSTANTIATE_TEST_SUITE_P(GameplayScene, RelocationOfKind, testing::ValuesIn(kinds()), kindName);

}  // namespace
}  // namespace village_scene
