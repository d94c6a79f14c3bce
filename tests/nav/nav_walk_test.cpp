// Agents walking on the navmesh: around obstacles, stopping short, halting, keeping apart,
// off-mesh destinations and a stopped clock.
#include <gtest/gtest.h>

#include <limits>

#include "nav/nav_scene.h"

namespace {

using nav_test::agent;
using nav_test::flatDistance;
using nav_test::ground;
using nav_test::NavGame;
using nav_test::scene;
using nav_test::wall;

TEST(NavWalk, GoesAroundAWallNotThroughIt) {
  // A 2 x 12 m wall between the agent and its goal.
  NavGame g(scene({ground(), wall("Wall", 0, 0, 2, 12), agent("Unit", -8, 0)}));
  ASSERT_TRUE(g.agent("Unit").setDestination({8, 0, 0}));
  bool arrived = false;
  float widest = 0.0f;
  for (int i = 0; i < 60 * 20 && !arrived; ++i) {
    g.h.step();
    const glm::vec3 p = g.at("Unit");
    EXPECT_FALSE(p.x > -1.0f && p.x < 1.0f && p.z > -6.0f && p.z < 6.0f)
        << "inside the wall at " << p.x << ", " << p.z << " (frame " << i << ")";
    widest = std::max(widest, std::abs(p.z));
    arrived = g.agent("Unit").reached();
  }
  EXPECT_TRUE(arrived);
  EXPECT_LT(flatDistance(g.at("Unit"), {8, 0, 0}), 0.2f);
  EXPECT_GT(widest, 6.0f);  // it went round an end of the wall
}

TEST(NavWalk, StopsAtTheStoppingDistanceAndCountsDownTheWayLeft) {
  NavGame g(scene({ground(), agent("Unit", -10, 0, R"("stoppingDistance": 3, "speed": 4)")}));
  engine::NavAgent& a = g.agent("Unit");
  ASSERT_TRUE(a.setDestination({10, 0, 0}));
  EXPECT_TRUE(a.pathPending());
  EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
  g.h.step(2);
  ASSERT_FALSE(a.pathPending());
  ASSERT_TRUE(a.hasPath());
  float last = a.remainingDistance();
  EXPECT_NEAR(last, 20.0f, 0.6f);
  for (int i = 0; i < 60 && !a.reached(); ++i) {
    g.h.step();
    // The way left is the distance still to walk, falling as the agent walks.
    EXPECT_LE(a.remainingDistance(), last + 1e-3f);
    EXPECT_NEAR(a.remainingDistance(), flatDistance(g.at("Unit"), {10, 0, 0}), 0.05f);
    last = a.remainingDistance();
  }
  ASSERT_TRUE(g.walk("Unit", 10));
  g.h.run(1.0);  // it stays there
  EXPECT_NEAR(flatDistance(g.at("Unit"), {10, 0, 0}), 3.0f, 0.25f);
  EXPECT_LT(glm::length(a.velocity()), 1e-3f);
  EXPECT_TRUE(a.hasPath());
  // The unit faces the way it walked (+X).
  EXPECT_GT(g.h.get("Unit").transform().forward().x, 0.99f);
}

TEST(NavWalk, HaltStopsInPlaceAndReleaseWalksOn) {
  NavGame g(scene({ground(), agent("Unit", -10, 0)}));
  engine::NavAgent& a = g.agent("Unit");
  ASSERT_TRUE(a.setDestination({10, 0, 0}));
  g.h.run(2.0);
  const glm::vec3 haltedAt = g.at("Unit");
  ASSERT_GT(haltedAt.x, -8.0f);
  a.isStopped = true;
  g.h.step();
  const glm::vec3 stoodAt = g.at("Unit");
  EXPECT_LT(flatDistance(stoodAt, haltedAt), 0.1f);  // one frame of walking at most
  g.h.run(2.0);
  EXPECT_LT(flatDistance(g.at("Unit"), stoodAt), 1e-3f);
  EXPECT_TRUE(a.hasPath());
  EXPECT_NEAR(a.remainingDistance(), flatDistance(stoodAt, {10, 0, 0}), 0.05f);
  a.isStopped = false;
  EXPECT_TRUE(g.walk("Unit", 10));
  EXPECT_LT(flatDistance(g.at("Unit"), {10, 0, 0}), 0.2f);
}

TEST(NavWalk, TwoAgentsWalkingAtEachOtherDoNotOverlap) {
  NavGame g(scene(
      {ground(), agent("A", -8, 0, R"("radius": 0.5)"), agent("B", 8, 0.1f, R"("radius": 0.6)")}));
  ASSERT_TRUE(g.agent("A").setDestination({8, 0, 0}));
  ASSERT_TRUE(g.agent("B").setDestination({-8, 0, 0}));
  float closest = 1e9f;
  for (int i = 0; i < 60 * 12; ++i) {
    g.h.step();
    closest = std::min(closest, flatDistance(g.at("A"), g.at("B")));
  }
  EXPECT_GE(closest, 1.1f - 0.1f);
  EXPECT_LT(flatDistance(g.at("A"), {8, 0, 0}), 0.5f);
  EXPECT_LT(flatDistance(g.at("B"), {-8, 0, 0}), 0.5f);
}

TEST(NavWalk, DestinationOffTheMeshIsSnappedWhenNearAndRefusedWhenFar) {
  NavGame g(scene({ground(), agent("Unit", 0, 0)}));
  engine::NavAgent& a = g.agent("Unit");
  // 1 m beyond the ground's edge: the nearest point of the mesh, on the edge less the radius.
  ASSERT_TRUE(a.setDestination({16, 0, 0}));
  EXPECT_NEAR(a.destination.x, 14.5f, 0.5f);
  ASSERT_TRUE(g.walk("Unit", 10));
  // Detour keeps agents a radius from the mesh's edge: it stops within its radius of the goal.
  EXPECT_LE(flatDistance(g.at("Unit"), a.destination), a.radius);
  EXPECT_GT(g.at("Unit").x, 13.0f);
  // Far off the ground: refused, and the agent keeps what it had.
  const glm::vec3 kept = a.destination;
  EXPECT_FALSE(a.setDestination({40, 0, 0}));
  EXPECT_FALSE(a.setDestination({0, 30, 0}));
  EXPECT_EQ(a.destination, kept);
  const glm::vec3 stood = g.at("Unit");
  g.h.run(1.0);
  EXPECT_LT(flatDistance(g.at("Unit"), stood), 1e-3f);
}

TEST(NavWalk, TimeScaleZeroHoldsEveryAgent) {
  NavGame g(scene({ground(), agent("Unit", -10, 0)}));
  ASSERT_TRUE(g.agent("Unit").setDestination({10, 0, 0}));
  g.h.run(0.5);
  const glm::vec3 before = g.at("Unit");
  g.h.engine.time().timeScale = 0.0f;
  g.h.run(2.0);
  EXPECT_EQ(g.at("Unit"), before);
  g.h.engine.time().timeScale = 1.0f;
  g.h.run(0.5);
  EXPECT_GT(g.at("Unit").x, before.x + 1.0f);
}

TEST(NavWalk, DestinationInTheSceneDataIsWalkedToAndMovingByHandWarps) {
  NavGame g(scene({ground(), agent("Unit", -10, 0, R"("destination": [-10, 0, 10])")}));
  EXPECT_TRUE(g.walk("Unit", 10));
  EXPECT_LT(flatDistance(g.at("Unit"), {-10, 0, 10}), 0.2f);
  // Put somewhere else by hand: it walks back from there.
  g.h.get("Unit").transform().setPosition({5, 0, 5});
  g.h.step();
  EXPECT_LT(flatDistance(g.at("Unit"), {5, 0, 5}), 0.2f);
  ASSERT_TRUE(g.agent("Unit").warp({5, 0, -5}));
  EXPECT_LT(flatDistance(g.at("Unit"), {5, 0, -5}), 1e-3f);
  EXPECT_TRUE(g.walk("Unit", 10));
  EXPECT_LT(flatDistance(g.at("Unit"), {-10, 0, 10}), 0.2f);
}

}  // namespace
