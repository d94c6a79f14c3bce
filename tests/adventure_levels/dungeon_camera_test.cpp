// The dungeon's game camera: backed up to the way out, whose beam and the wall behind it would
// stand between the camera and the hero, it pulls in and keeps the whole hero in view; in the
// open hall it keeps its length.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "adventure/controllers/orbit_game_object.h"
#include "engine/physics/physics_world.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

class DungeonCamera : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.load("adventure_dungeon"));
    g.step(5);  // the game manager brings the hero in; the camera finds it
    ASSERT_NE(orbit().Target.get(), nullptr);
  }
  adventure::OrbitGameObject& orbit() {
    return g.component<adventure::OrbitGameObject>("/Game Camera");
  }
  glm::vec3 hero() { return orbit().Target->transform().position(); }
  glm::vec3 camera() { return g.get("/Game Camera/Main Camera").transform().position(); }
  /// Whether the line from the camera to a point of the hero is free of the level's walls.
  bool sees(glm::vec3 point) {
    engine::Ray ray;
    ray.origin = camera();
    const glm::vec3 span = point - ray.origin;
    ray.direction = glm::normalize(span);
    for (const engine::RaycastHit& hit : g.engine.findService<engine::PhysicsWorld>()->raycastAll(
             ray, glm::length(span), engine::kAllLayers, false))
      if (hit.gameObject != orbit().Target.get()) return false;
    return true;
  }
  GameHarness g;
};

TEST_F(DungeonCamera, InTheOpenHallItKeepsItsLength) {
  g.run(2.0);
  const glm::vec3 focus = hero() + orbit().TargetOffset;
  EXPECT_NEAR(glm::distance(camera(), focus), -orbit().CameraLength, 0.05f);
}

TEST_F(DungeonCamera, BackedUpToTheWayOutItPullsInAndSeesTheWholeHero) {
  // Walking back (south) towards the way out: the beam over it and the wall behind it.
  g.engine.input().feedKey("down", true);
  g.run(0.3);
  g.engine.input().feedKey("down", false);
  g.run(2.0);
  const glm::vec3 focus = hero() + orbit().TargetOffset;
  EXPECT_LT(glm::distance(camera(), focus), -orbit().CameraLength - 1.0f) << "pulled in";
  EXPECT_GT(camera().z, -7.0f) << "in front of the entrance's south wall";
  for (float height : {0.3f, 1.0f, 1.8f}) {
    SCOPED_TRACE(height);
    EXPECT_TRUE(sees(hero() + glm::vec3(0, height, 0)));
  }
}

}  // namespace
