// Rigid bodies: falling and landing, kinematic bodies pushing dynamic ones, force modes,
// velocities read and written through the component, gravity switches.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"

namespace {

using physics_test::PhysicsFixture;

class Dynamics : public PhysicsFixture {
 protected:
  // Returns the live component, so tests can write velocity through it as well as read it. The
  // named object must have a Rigidbody, since the pointer is dereferenced unchecked.
  engine::Rigidbody& body(const std::string& name) {
    return *get(name).getComponent<engine::Rigidbody>();
  }
};

TEST_F(Dynamics, ADroppedSphereFallsFreelyThenRestsOnThePlane) {
  load(R"({"objects": [
    {"name": "Ground", "collider": {"type": "plane"}},
    {"name": "Ball", "position": [2, 5, -1], "collider": {"type": "sphere", "radius": 0.5},
     "rigidbody": {"mass": 2}}
  ]})");
  step(30);  // half a second of free fall: 5 - g t^2 / 2
  glm::vec3 p = get("Ball").transform().position();
  // Expected height is 5 - 1.226 = 3.774. The tolerance leaves room for stepping error: updating
  // velocity before position in each of the 30 steps would drop the ball 1.267 m instead.
  EXPECT_NEAR(p.y, 5.0f - 0.5f * 9.81f * 0.25f, 0.08f);
  EXPECT_NEAR(body("Ball").velocity.y, -9.81f * 0.5f, 0.1f);
  // The 4.5 m fall takes about 0.96 s, so by three seconds in total the ball has had about two
  // seconds to come to rest.
  step(150);
  p = get("Ball").transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f) << "resting on the plane";
  EXPECT_NEAR(p.x, 2.0f, 1e-3f);
  EXPECT_NEAR(p.z, -1.0f, 1e-3f);
  EXPECT_NEAR(glm::length(body("Ball").velocity), 0.0f, 0.05f);
}

TEST_F(Dynamics, ABoxDroppedFlatOntoThePlaneNeitherSlidesNorSpins) {
  load(R"({"objects": [
    {"name": "Ground", "collider": {"type": "plane"}},
    {"name": "Crate", "position": [4, 3, 4], "collider": {"type": "box"}, "rigidbody": {}}
  ]})");
  step(120);
  glm::vec3 p = get("Crate").transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.01f);
  // Measures horizontal drift only; the height is checked separately above.
  EXPECT_NEAR(glm::length(glm::vec2(p.x - 4.0f, p.z - 4.0f)), 0.0f, 0.01f);
  EXPECT_NEAR(glm::angle(get("Crate").transform().rotation()), 0.0f, glm::radians(1.0f));
}

TEST_F(Dynamics, AKinematicBodyFollowsItsTransformAndPushesADynamicOne) {
  load(R"({"objects": [
    {"name": "Ground", "collider": {"type": "plane"}},
    {"name": "Pusher", "position": [-3, 0.5, 0], "collider": {"type": "box"},
     "rigidbody": {"isKinematic": true}},
    {"name": "Crate", "position": [0, 0.5, 0], "collider": {"type": "box"},
     "rigidbody": {"mass": 1}}
  ]})");
  step(20);  // settle
  // Measured after settling, so any small shift from the first contact is not counted as pushing.
  const float crateStart = get("Crate").transform().position().x;
  // The pusher travels 3 m, from x -3 to 0. Its front face starts at -2.5 and meets the crate's
  // face at -0.5 after 2 m, or 40 steps. The last 20 steps push the crate about 1 m.
  for (int i = 0; i < 60; ++i) {
    {
      engine::Transform& t = get("Pusher").transform();
      glm::vec3 v = t.localPosition();
      v.x += 0.05f;  // 3 m/s for a second
      t.setLocalPosition(v);
    }
    step();
  }
  EXPECT_NEAR(get("Pusher").transform().position().x, 0.0f, 1e-4f) << "not pushed back";
  EXPECT_GT(get("Crate").transform().position().x, crateStart + 0.9f);
  // With both boxes 1 m wide and the pusher at 0, touching faces put the crate at x 1; 0.95 allows
  // 5 cm of overlap.
  EXPECT_GE(get("Crate").transform().position().x, 0.95f) << "never inside the pusher";
}

struct ForceCase {
  const char* what;
  engine::ForceMode mode;
  glm::vec3 amount;
  glm::vec3 velocityAfterOneStep;  // mass 2, one 1/60 s step
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const ForceCase& c, std::ostream* os) {
  *os << c.what;
}

class ForceModes : public Dynamics, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAsTheModeSays) {
  const ForceCase& c = GetParam();
  load(R"({"objects": [
    {"name": "Puck", "collider": {"type": "sphere"}, "rigidbody": {"mass": 2, "useGravity": false}}
  ]})");
  step();
  body("Puck").addForce(c.amount, c.mode);
  step();
  glm::vec3 v = body("Puck").velocity;
  EXPECT_NEAR(glm::length(v - c.velocityAfterOneStep), 0.0f, 1e-4f) << v.x;
  // It lasts one step: the velocity stays as it is afterwards (no drag, no gravity).
  step(5);
  // A force that stayed active would keep adding velocity over these five steps.
  EXPECT_NEAR(glm::length(body("Puck").velocity - c.velocityAfterOneStep), 0.0f, 1e-4f);
}

// Must equal the fixture's step length, because the Force and Acceleration expectations are scaled
// by it.
constexpr float kStep = 1.0f / 60.0f;

// With mass 2, a force of 12 gives 6 m/s², or 0.1 m/s after one step. Acceleration 6 gives the
// same without dividing by mass. Impulse 10 gives 10/2 = 5 m/s at once, and a velocity change of 3
// is taken as it is.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(
        ForceCase{"force", engine::ForceMode::Force, {12, 0, 0}, {6 * kStep, 0, 0}},
        ForceCase{"acceleration", engine::ForceMode::Acceleration, {0, 6, 0}, {0, 6 * kStep, 0}},
        ForceCase{"impulse", engine::ForceMode::Impulse, {0, 0, 10}, {0, 0, 5}},
        ForceCase{"velocity_change", engine::ForceMode::VelocityChange, {3, 0, 0}, {3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Dynamics, TorqueImpulseSpinsAndFreezeRotationStopsIt) {
  load(R"({"objects": [
    {"name": "Top", "collider": {"type": "box"}, "rigidbody": {"useGravity": false}},
    {"name": "Frozen", "position": [5, 0, 0], "collider": {"type": "box"},
     "rigidbody": {"useGravity": false, "freezeRotation": true}}
  ]})");
  step();
  // VelocityChange bypasses inertia, so the box should turn at about 1 rad/s whatever its mass or
  // shape.
  body("Top").addTorque({0, 1, 0}, engine::ForceMode::VelocityChange);
  body("Frozen").addTorque({0, 1, 0}, engine::ForceMode::VelocityChange);
  step(30);
  EXPECT_GT(body("Top").angularVelocity.y, 0.9f);
  // Half a second at 1 rad/s is about 28.6 degrees; the lower bound leaves room for some angular
  // damping.
  EXPECT_GT(std::abs(get("Top").transform().eulerAngles().y), 20.0f);
  EXPECT_NEAR(glm::length(body("Frozen").angularVelocity), 0.0f, 1e-5f);
}

TEST_F(Dynamics, WrittenVelocityIsUsedAndTeleportsAreKept) {
  load(R"({"objects": [
    {"name": "Drifter", "collider": {"type": "sphere"}, "rigidbody": {"useGravity": false}}
  ]})");
  body("Drifter").velocity = {1, 0, 0};
  step(60);
  EXPECT_NEAR(get("Drifter").transform().position().x, 1.0f, 0.02f);
  get("Drifter").transform().setLocalPosition({0, 10, 0});
  step();
  EXPECT_NEAR(get("Drifter").transform().position().y, 10.0f, 1e-4f);
  // The teleport put x back to 0, so one step at 1 m/s gives 1/60. Near 1.017 would mean the old
  // position had survived; exactly 0 would mean the velocity was lost.
  EXPECT_NEAR(get("Drifter").transform().position().x, 1.0f / 60.0f, 1e-3f);
}

TEST_F(Dynamics, DragSlowsAndWorldGravityCanChange) {
  load(R"({"objects": [
    {"name": "Slow", "collider": {"type": "sphere"},
     "rigidbody": {"useGravity": false, "drag": 2, "velocity": [4, 0, 0]}},
    {"name": "Faller", "position": [10, 0, 0], "collider": {"type": "sphere"},
     "rigidbody": {}}
  ]})");
  world().setGravity({0, 0, 5});
  EXPECT_EQ(world().gravity(), glm::vec3(0, 0, 5));
  step(60);
  float v = body("Slow").velocity.x;
  // Drag 2 over one second leaves roughly 4·e^-2 = 0.54 m/s, under the 0.8 bound. The next check
  // makes sure drag does not reverse the motion.
  EXPECT_LT(v, 4.0f * 0.2f);
  EXPECT_GT(v, 0.0f);
  EXPECT_NEAR(body("Slow").velocity.z, 0.0f, 1e-6f) << "gravity off stays off";
  EXPECT_NEAR(body("Faller").velocity.z, 5.0f, 0.05f);
  // The new gravity replaces the default one; no downward pull may remain.
  EXPECT_NEAR(body("Faller").velocity.y, 0.0f, 1e-5f);
}

TEST_F(Dynamics, DisablingTheRigidbodyMakesTheColliderStatic) {
  load(R"({"objects": [
    {"name": "Rock", "position": [0, 5, 0], "collider": {"type": "sphere"}, "rigidbody": {}}
  ]})");
  body("Rock").setEnabled(false);
  step(30);
  // Exact equality is intended: a static collider's transform must not be moved at all, not even
  // by rounding.
  EXPECT_EQ(get("Rock").transform().position().y, 5.0f);
  body("Rock").setEnabled(true);
  step(30);
  // Half a second of free fall from 5 m ends near 3.8, so re-enabling has to make the body dynamic
  // again.
  EXPECT_LT(get("Rock").transform().position().y, 4.0f);
}

}  // namespace
