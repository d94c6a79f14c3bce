// The navmesh itself: built at scene load and logged, its queries, obstacles that go away
// opening the way, and which agents stand in the crowd.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "nav/nav_scene.h"
#include "support/temp_assets.h"

namespace {

using nav_test::agent;
using nav_test::flatDistance;
using nav_test::ground;
using nav_test::NavGame;
using nav_test::scene;
using nav_test::wall;

TEST(NavWorld, SceneLoadBuildsTheMeshAndLogsOneLine) {
  testing_support::TempAssets assets;
  assets.scene("field", scene({ground(), wall("Castle", 5, 5, 4, 4)}));
  testing_support::GameHarness h(assets.root());
  // Capture starts before the load, because the build and its log line happen during it.
  engine::LogCapture log;
  ASSERT_TRUE(h.load("field"));
  auto& world = h.engine.service<engine::NavWorld>();
  ASSERT_TRUE(world.built());
  // The ground box alone has 6 * 2 = 12 triangles. Counting the castle would make 24, so obstacles
  // are not part of this figure.
  EXPECT_EQ(world.lastBuild().triangles, 12);
  EXPECT_GT(world.lastBuild().polys, 0);
  EXPECT_GT(world.lastBuild().tiles, 1);  // 30 m is more than one 14.4 m tile
  int lines = 0;
  for (const std::string& l : log.lines()) {
    // rfind with position 0 tests for a prefix. The tile count and the time are left open, as the
    // time varies between runs.
    if (l.rfind("navmesh built: 12 triangles, ", 0) == 0 &&
        l.find(" tiles, ") != std::string::npos && l.find(" ms") != std::string::npos) {
      ++lines;
    }
  }
  EXPECT_EQ(lines, 1);
}

TEST(NavWorld, QueriesSnapWalkAndCastOnTheSurface) {
  NavGame g(scene({ground(), wall("Wall", 0, 0, 2, 12)}));
  engine::NavWorld& w = g.world();
  glm::vec3 p;
  // A tapped point a little above the ground snaps down onto it; the wall's ground is carved.
  ASSERT_TRUE(w.nearestPoint({3, 1.5f, 3}, p));
  EXPECT_NEAR(p.x, 3.0f, 0.01f);
  EXPECT_NEAR(p.y, 0.0f, 0.25f);
  ASSERT_TRUE(w.nearestPoint({0, 0, 0}, p));
  EXPECT_GE(std::abs(p.x), 1.4f);  // wall half width + agent radius, less a cell
  EXPECT_FALSE(w.nearestPoint({0, 0, 40}, p));

  const std::vector<glm::vec3> corners = w.straightPath({-8, 0, 0}, {8, 0, 0});
  ASSERT_GE(corners.size(), 3u);  // start, round an end of the wall, goal
  EXPECT_LT(flatDistance(corners.front(), {-8, 0, 0}), 0.01f);
  EXPECT_LT(flatDistance(corners.back(), {8, 0, 0}), 0.01f);
  // Touching the middle of a wall end at (0, 6) would take two legs of 10 m, 20 in all; a real
  // path keeps its radius away and is longer.
  EXPECT_GT(w.pathLength({-8, 0, 0}, {8, 0, 0}), 2 * std::sqrt(64.0f + 36.0f));
  // A goal off the mesh gives an empty path, not one that goes part of the way.
  EXPECT_TRUE(w.straightPath({-8, 0, 0}, {8, 0, 40}).empty());

  engine::NavRaycastHit hit;
  ASSERT_TRUE(w.raycast({-8, 0, 0}, {8, 0, 0}, hit));
  // The ray stops where the mesh does, an agent radius before the wall's face: -1 - 0.5 = -1.5,
  // which is 6.5 m from the start.
  EXPECT_NEAR(hit.point.x, -1.5f, 0.35f);
  EXPECT_NEAR(hit.distance, 6.5f, 0.35f);
  EXPECT_LT(hit.normal.x, -0.9f);
  // At z = 10 the ray passes the wall's end at z = 6. A miss returns false but still sets the
  // point to the ray's end.
  EXPECT_FALSE(w.raycast({-8, 0, 10}, {8, 0, 10}, hit));
  EXPECT_NEAR(hit.point.x, 8.0f, 0.01f);
}

// The ways an obstacle can stop blocking; each must lead to the same rebuild and re-planning.
enum class Removal { Destroy, Disable, Hide };

class ObstacleGone : public ::testing::TestWithParam<Removal> {};

TEST_P(ObstacleGone, OpensTheShorterWayAndAgentsTakeIt) {
  // The wall leaves a gap only at its far end (z 11 to 15).
  NavGame g(scene({ground(), wall("Wall", 0, -2, 2, 26), agent("Unit", -8, -10)}));
  engine::NavWorld& w = g.world();
  // The wall spans z -15 to 11, so each leg to its open end is over 22 m, while the direct line is
  // only 16 m.
  const float around = w.pathLength({-8, 0, -10}, {8, 0, -10});
  EXPECT_GT(around, 40.0f);
  engine::NavAgent& a = g.agent("Unit");
  ASSERT_TRUE(a.setDestination({8, 0, -10}));
  g.h.step(2);
  EXPECT_GT(a.remainingDistance(), 39.0f);

  // Started after the first build, so only messages from the removal onwards are captured.
  engine::LogCapture log;
  engine::GameObject& wallObject = g.h.get("Wall");
  switch (GetParam()) {
    case Removal::Destroy:
      g.h.engine.scene().destroy(wallObject);
      break;
    case Removal::Disable:
      wallObject.getComponent<engine::NavObstacle>()->setEnabled(false);
      break;
    case Removal::Hide:
      wallObject.setActive(false);
      break;
  }
  g.h.step(3);
  EXPECT_TRUE(log.contains("navmesh tiles rebuilt: "));
  EXPECT_GT(w.lastTileRebuild().tiles, 0);
  // At most as many tiles as the full build had.
  EXPECT_LT(w.lastTileRebuild().tiles, w.lastBuild().tiles + 1);
  EXPECT_LT(w.pathLength({-8, 0, -10}, {8, 0, -10}), 16.5f);
  EXPECT_LT(a.remainingDistance(), 16.5f);  // re-planned straight through
  ASSERT_TRUE(g.walk("Unit", 8));
  EXPECT_LT(flatDistance(g.at("Unit"), {8, 0, -10}), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Removals, ObstacleGone,
                         ::testing::Values(Removal::Destroy, Removal::Disable, Removal::Hide));

TEST(NavWorld, AnObstacleThatAppearsClosesTheWay) {
  NavGame g(scene({ground(), agent("Unit", -8, 0)}));
  engine::NavAgent& a = g.agent("Unit");
  ASSERT_TRUE(a.setDestination({8, 0, 0}));
  g.h.step(2);
  EXPECT_NEAR(a.remainingDistance(), 16.0f, 0.6f);
  // This load adds to the running scene, so the ground and the agent stay and a remains valid. The
  // agent gets no new destination: its longer way comes from re-planning around the castle.
  g.h.loadJson(scene({wall("Castle", 0, 0, 4, 8)}));
  g.h.step(3);
  EXPECT_GT(a.remainingDistance(), 17.0f);
  EXPECT_GT(g.world().pathLength({-8, 0, 0}, {8, 0, 0}), 17.0f);
}

TEST(NavWorld, OnlyRunningAgentsStandInTheCrowd) {
  NavGame g(scene({ground(), agent("A", -5, 0), agent("B", 5, 0), agent("C", 0, 5)}));
  engine::NavWorld& w = g.world();
  EXPECT_EQ(w.agentCount(), 3);
  g.h.engine.scene().destroy(g.h.get("A"));
  // The count is read after a step, once the crowd has taken in the change.
  g.h.step();
  EXPECT_EQ(w.agentCount(), 2);
  g.agent("B").setEnabled(false);
  g.h.get("C").setActive(false);
  g.h.step();
  EXPECT_EQ(w.agentCount(), 0);
  EXPECT_FALSE(g.agent("B").isOnNavMesh());
  g.agent("B").setEnabled(true);
  g.h.step();
  EXPECT_EQ(w.agentCount(), 1);
  EXPECT_TRUE(g.agent("B").isOnNavMesh());
}

TEST(NavWorld, ANewSceneStartsANewCrowd) {
  testing_support::TempAssets assets;
  assets.scene("one", scene({ground(), agent("A", -5, 0), agent("B", 5, 0)}));
  assets.scene("two", scene({ground(R"("agentRadius": 0.3)"), agent("C", 0, 0)}));
  testing_support::GameHarness h(assets.root());
  ASSERT_TRUE(h.load("one"));
  h.step();
  // The service belongs to the engine, so this reference is still used after the scene changes.
  auto& w = h.engine.service<engine::NavWorld>();
  EXPECT_EQ(w.agentCount(), 2);
  h.engine.loadScene("two");
  h.step();  // the load happens at the end of this frame
  h.step();
  // One agent, not three: those of the first scene have left the crowd.
  EXPECT_EQ(w.agentCount(), 1);
  EXPECT_TRUE(h.component<engine::NavAgent>("C").isOnNavMesh());
}

}  // namespace
