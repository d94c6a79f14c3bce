// The capsule character mover: stops at walls and slides along them, stands on floors,
// walks over low steps, tells of what it touches, and passes through triggers.
#include <gtest/gtest.h>

#include "engine/physics/character_mover.h"
#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"

namespace {

using physics_test::PhysicsFixture;

// A 2 m capsule of radius 0.5 standing on the floor at y 0, its centre 1 m up.
class Mover : public PhysicsFixture {
 protected:
  void SetUp() override {
    load(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [40, 1, 40]}},
      {"name": "Wall", "position": [3, 1, 0], "collider": {"type": "box", "size": [1, 4, 10]}},
      {"name": "Hero", "position": [0, 1.05, 0], "components": [
        {"type": "CharacterMover", "radius": 0.5, "height": 2, "stepOffset": 0.3}]}
    ]})");
    hero = get("Hero").getComponent<engine::CharacterMover>();
    step();
  }
  glm::vec3 at() const { return hero->transform().position(); }
  engine::CharacterMover* hero = nullptr;
};

TEST_F(Mover, FallsOntoTheFloorAndIsGrounded) {
  hero->move({0, -0.5f, 0});
  EXPECT_TRUE(hero->isGrounded());
  EXPECT_TRUE(hero->collisionFlags() & engine::MoveBelow);
  EXPECT_NEAR(at().y, 1.0f, 0.03f) << "resting on the floor, a skin above it";
  // Standing still on it still counts as standing.
  hero->move({0, 0, 0});
  EXPECT_TRUE(hero->isGrounded());
  // Lifted into the air it is not grounded, and a small fall does not reach the floor.
  {
    engine::Transform& t = hero->transform();
    glm::vec3 v = t.localPosition();
    v.y = 3.0f;
    t.setLocalPosition(v);
  }
  hero->move({0, -0.1f, 0});
  EXPECT_FALSE(hero->isGrounded());
  EXPECT_NEAR(at().y, 2.9f, 1e-4f);
}

TEST_F(Mover, StopsAtAWallAndSlidesAlongIt) {
  std::vector<engine::MoverHit> hits;
  hero->onHit = [&](const engine::MoverHit& h) { hits.push_back(h); };
  hero->move({5, -0.1f, 0});
  // The wall's face is at x 2.5; the capsule's radius keeps its centre 0.5 before it.
  EXPECT_NEAR(at().x, 2.0f, 0.04f);
  EXPECT_LT(at().x, 2.0f);
  EXPECT_TRUE(hero->collisionFlags() & engine::MoveSides);
  EXPECT_TRUE(hero->isGrounded());
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].gameObject, &get("Wall"));
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hits[0].moveDirection.x, 1.0f, 1e-3f);
  // Into the wall at an angle: the part along it is kept.
  glm::vec3 before = at();
  hero->move({1, -0.1f, 2});
  EXPECT_NEAR(at().x, before.x, 0.03f);
  EXPECT_NEAR(at().z, before.z + 2.0f, 0.05f);
}

TEST_F(Mover, WalksOverALowStepButNotOverAHighOne) {
  load(R"({"objects": [
    {"name": "Kerb", "position": [0, 0.1, 2], "collider": {"type": "box", "size": [4, 0.2, 1]}},
    {"name": "Crate", "position": [0, 0.5, -2], "collider": {"type": "box", "size": [4, 1, 1]}}
  ]})");
  hero->move({0, -0.1f, 2});
  EXPECT_NEAR(at().z, 2.0f, 0.02f) << "on the kerb";
  EXPECT_NEAR(at().y, 1.2f, 0.04f);
  EXPECT_TRUE(hero->isGrounded());
  hero->transform().setLocalPosition({0, 1.05f, 0});
  hero->move({0, -0.1f, -2});
  EXPECT_NEAR(at().z, -1.0f, 0.04f) << "stopped before the crate (face at -1.5)";
  EXPECT_NEAR(at().y, 1.0f, 0.04f);
}

TEST_F(Mover, PassesThroughTriggersAndSetsThemOff) {
  load(R"({"objects": [
    {"name": "Door zone", "position": [0, 1.5, -3], "collider": {"type": "box", "size": [2, 1, 1],
     "isTrigger": true}}
  ]})");
  physics_test::ContactLog& zone = log("Door zone");
  hero->move({0, -0.1f, -3});
  EXPECT_NEAR(at().z, -3.0f, 1e-4f);
  step();
  EXPECT_EQ(zone.events, (std::vector<std::string>{"triggerEnter:Hero"}));
  // Rays see the capsule.
  engine::RaycastHit hit;
  ASSERT_TRUE(world().raycast({{0, 1, -10}, {0, 0, 1}}, hit, 100.0f, engine::kAllLayers, false));
  EXPECT_EQ(hit.gameObject, &get("Hero"));
  EXPECT_NEAR(hit.distance, 6.5f, 0.01f);
}

TEST_F(Mover, MovesFreelyWithoutAPhysicsWorld) {
  runtime.reset();
  hero->move({10, 0, 0});
  EXPECT_NEAR(at().x, 10.0f, 1e-5f) << "nothing stops it";
  EXPECT_FALSE(hero->isGrounded());
}

}  // namespace

namespace {

TEST_F(Mover, ReportsLooseBodiesItRunsIntoSoTheGameCanPushThem) {
  load(R"({"objects": [
    {"name": "Barrel", "position": [0, 0.5, 2], "collider": {"type": "box"},
     "rigidbody": {"mass": 1}}
  ]})");
  step();
  engine::Rigidbody* pushed = nullptr;
  hero->onHit = [&](const engine::MoverHit& h) {
    if (h.rigidbody && !h.rigidbody->isKinematic && h.moveDirection.y >= -0.3f) {
      pushed = h.rigidbody;
      h.rigidbody->velocity = glm::vec3(h.moveDirection.x, 0, h.moveDirection.z) * 2.0f;
    }
  };
  hero->move({0, -0.1f, 1});
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(&pushed->gameObject(), &get("Barrel"));
  EXPECT_NEAR(at().z, 1.0f, 0.04f) << "the barrel's face is at 1.5";
  float before = get("Barrel").transform().position().z;
  step(10);
  EXPECT_GT(get("Barrel").transform().position().z, before + 0.1f);
}

TEST_F(Mover, ACallbackMayDestroyTheCharacter) {
  hero->onHit = [&](const engine::MoverHit&) { engine.scene().destroy(hero->gameObject()); };
  hero->move({5, -0.1f, 0});  // the wall and the floor: the first call destroys it
  EXPECT_EQ(engine.scene().find("Hero"), nullptr);
  step(2);
  EXPECT_EQ(runtime->world().bodyCount(), 2u);
}

}  // namespace

namespace {

struct RampCase {
  const char* what;
  float degrees;
  bool climbs;
};

void PrintTo(const RampCase& c, std::ostream* os) {
  *os << c.what;
}

class Ramps : public Mover, public ::testing::WithParamInterface<RampCase> {};

// A ramp rising towards +Z from about z 5.8; the character walks 8 m at it with gravity.
TEST_P(Ramps, AreClimbedUpToTheSlopeLimit) {
  const RampCase& c = GetParam();
  load(R"({"objects": [{"name": "Ramp", "position": [0, 0, 6], "rotation": [)" +
       std::to_string(-c.degrees) +
       R"(, 0, 0], "collider": {"type": "box", "size": [4, 0.2, 10]}}]})");
  for (int i = 0; i < 40; ++i) hero->move({0, -0.2f, 0.2f});
  if (c.climbs) {
    EXPECT_GT(at().z, 7.5f);
    // Resting on the ramp's top face: the lower half-sphere (radius 0.5, a skin away) touches
    // it below the centre's downhill side.
    float slope = glm::radians(c.degrees);
    float surface = (at().z - 6.0f) * std::tan(slope) + 0.1f / std::cos(slope);
    float centre = surface + 0.5f + (0.5f + hero->skinWidth) / std::cos(slope);
    EXPECT_NEAR(at().y, centre, 0.02f) << "up on the ramp";
    EXPECT_TRUE(hero->isGrounded());
  } else {
    EXPECT_LT(at().z, 6.5f) << "held at the foot of the slope";
    EXPECT_LT(at().y, 1.6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Slopes, Ramps,
                         ::testing::Values(RampCase{"gentle_20", 20, true},
                                           RampCase{"walkable_35", 35, true},
                                           RampCase{"too_steep_60", 60, false},
                                           RampCase{"wall_like_80", 80, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Mover, StandsAndWalksOnAMeshFloor) {
  load(R"({"objects": [
    {"name": "Terrain", "position": [0, 2, 20], "shape": {"mesh": "plane", "size": [20, 1, 20]},
     "collider": {"type": "mesh"}}
  ]})");
  hero->transform().setLocalPosition({0, 4, 20});
  for (int i = 0; i < 20; ++i) hero->move({0.1f, -0.3f, 0});
  EXPECT_TRUE(hero->isGrounded());
  EXPECT_NEAR(at().y, 3.0f, 0.04f);
  EXPECT_NEAR(at().x, 2.0f, 0.01f);
}

TEST_F(Mover, StopsInACorner) {
  load(R"({"objects": [
    {"name": "Back wall", "position": [0, 1, -3], "collider": {"type": "box", "size": [10, 4, 1]}}
  ]})");
  // The fixture's wall stands at x 2.5; this one at z -2.5: push into the corner they make.
  for (int i = 0; i < 10; ++i) hero->move({1, -0.1f, -1});
  EXPECT_NEAR(at().x, 2.0f, 0.05f);
  EXPECT_NEAR(at().z, -2.0f, 0.05f);
}

}  // namespace

namespace {

TEST_F(Mover, ACharacterPlacedIntoTheFloorIsPushedOut) {
  hero->transform().setLocalPosition({0, 0.8f, 0});  // 0.2 m sunk
  hero->move({0, 0, 0});
  EXPECT_NEAR(at().y, 1.0f, 0.03f);
  EXPECT_TRUE(hero->isGrounded());
}

}  // namespace
