// What the renderer gets from a scene: one batch per shape kind however many objects, only
// running shapes, the shape's size as its scale, and the scene's light.
#include "app/desktop/scene_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/game_object.h"
#include "engine/shape.h"

namespace {

using app::desktop::collectBatches;
using app::desktop::ParticleKind;
using app::desktop::SceneBatches;
using app::desktop::ShapeKind;

// Holds a fresh engine and its scene for each test, as googletest builds a new fixture object
// every time. The helpers fill that scene; a test then runs collectBatches() once and checks the
// SceneBatches it filled.
class Batches : public testing::Test {
 protected:
  engine::Engine engine{engine::EngineConfig{QUILL_ASSET_DIR}};
  // Bound from the engine above, so it must stay declared after it: members are initialised in
  // declaration order.
  engine::Scene& scene = engine.scene();

  // Adds an object named after its mesh with one Shape on it. The reference returned is to the
  // component in the scene, so a test can go on changing it, or reach its object through
  // gameObject(), before collecting.
  engine::Shape& shape(const std::string& mesh, glm::vec3 position = {0, 0, 0},
                       glm::vec3 size = {1, 1, 1}) {
    engine::GameObject& o = scene.createObject(mesh);
    o.transform().setLocalPosition(position);
    auto& s = o.addComponent<engine::Shape>();
    s.mesh = mesh;
    s.size = size;
    return s;
  }
  // Indexes byKind by the enum's numeric value. The result refers into `b`, so `b` has to outlive
  // it.
  const std::vector<app::desktop::ShapeInstance>& of(const SceneBatches& b, ShapeKind k) {
    return b.byKind[static_cast<int>(k)];
  }
  /// A system that has emitted `count` particles at `position`.
  engine::fx::ParticleSystem& particles(const std::string& kind, int count,
                                        glm::vec3 position = {0, 0, 0}) {
    engine::GameObject& o = scene.createObject("fx " + kind);
    o.transform().setLocalPosition(position);
    auto& s = o.addComponent<engine::fx::ParticleSystem>();
    s.kind = kind;
    // One burst at time 0 emits the whole count. With no start speed the particles stay where they
    // were born, and a lifetime of 10 outlasts the 0.1 simulated below, so all of them are still
    // alive when collected.
    s.bursts = {{0.0f, count, 0.0f}};
    s.startSpeed = {0, 0};
    s.lifetime = {10, 10};
    // The burst goes off in here, with the settings made so far. A test that changes how particles
    // are born must clear, play and simulate again.
    s.simulate(0.1f);
    return s;
  }
};

TEST_F(Batches, ManyObjectsStillMakeOneBatchPerKind) {
  constexpr int kPerKind = 30;
  for (int i = 0; i < kPerKind * app::desktop::kShapeKindCount; ++i) {
    // The modulo cycles through the kind names, so the kinds are interleaved in the scene and each
    // still comes up exactly kPerKind times.
    shape(std::string(app::desktop::kShapeKindNames[i % app::desktop::kShapeKindCount]),
          {float(i), 0, 0});
  }
  SceneBatches b;
  collectBatches(scene, b);
  EXPECT_EQ(b.instanceCount(), std::size_t(kPerKind * app::desktop::kShapeKindCount));
  for (int k = 0; k < app::desktop::kShapeKindCount; ++k) {
    EXPECT_EQ(b.byKind[k].size(), std::size_t(kPerKind)) << app::desktop::kShapeKindNames[k];
  }
}

TEST_F(Batches, HiddenObjectsAndDisabledShapesAreNotDrawn) {
  shape("box");
  shape("box").gameObject().setActive(false);
  shape("box").setEnabled(false);
  engine::GameObject& parent = scene.createObject("hidden parent");
  // The sphere itself stays active. It must drop out because its parent is switched off
  // afterwards, which tests the state inherited through the hierarchy and not the object's own
  // flag.
  shape("sphere").gameObject().setParent(&parent);
  parent.setActive(false);
  SceneBatches b;
  collectBatches(scene, b);
  EXPECT_EQ(b.instanceCount(), 1u);
  // Together with the total of 1 this proves that the survivor is a box and that the sphere was
  // left out.
  EXPECT_EQ(of(b, ShapeKind::Box).size(), 1u);
}

TEST_F(Batches, AnUnknownMeshIsDrawnAsABox) {
  shape("teapot");
  SceneBatches b;
  collectBatches(scene, b);
  EXPECT_EQ(of(b, ShapeKind::Box).size(), 1u);
}

TEST_F(Batches, SizeOffsetAndTransformMakeTheInstanceMatrix) {
  engine::Shape& s = shape("box", {10, 0, 5}, {2, 1, 3});
  s.offset = {0, 0.5f, 0};
  s.gameObject().transform().setLocalScale(glm::vec3(4));
  s.color = {0.2f, 0.4f, 0.6f, 1.0f};
  SceneBatches b;
  collectBatches(scene, b);
  // at() throws on an empty batch, so a missing instance fails the test instead of reading past
  // the end.
  const auto& i = of(b, ShapeKind::Box).at(0);
  glm::vec3 centre(i.model * glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(centre.x, 10.0f, 1e-4);
  EXPECT_NEAR(centre.y, 2.0f, 1e-4);  // the offset, scaled by the object
  EXPECT_NEAR(centre.z, 5.0f, 1e-4);
  // The unit box reaches 0.5 from its middle on each axis, so this corner gives the half extents:
  // 3 / 2 * 4 = 6 on Z.
  glm::vec3 corner(i.model * glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_NEAR(corner.x - centre.x, 4.0f, 1e-4);  // half of 2, times 4
  EXPECT_NEAR(corner.z - centre.z, 6.0f, 1e-4);
  EXPECT_FLOAT_EQ(i.color.b, 0.6f);
  EXPECT_TRUE(b.hasCasters);
  // The casters' bounds take in the box's full extent, not just its centre: 10 + 4 = 14.
  EXPECT_NEAR(b.castersMax.x, 14.0f, 1e-4);
}

TEST_F(Batches, LongCapsulesKeepRoundCaps) {
  shape("capsule", {}, {1, 3, 1});
  shape("capsule", {}, {2, 1, 2});  // shorter than wide: a flattened ball
  SceneBatches b;
  collectBatches(scene, b);
  const auto& caps = of(b, ShapeKind::Capsule);
  ASSERT_EQ(caps.size(), 2u);
  // Scaled by the diameter, with the caps moved apart by the rest of the height.
  EXPECT_NEAR(glm::length(glm::vec3(caps[0].model[1])), 1.0f, 1e-5);
  EXPECT_NEAR(caps[0].stretch, 1.0f, 1e-5);  // (3 - 1) / (2 * 1)
  // Here Y is scaled by the height of 1, not by the diameter of 2. The stretch must stop at 0,
  // where the formula above would give (1 - 2) / (2 * 2) = -0.25.
  EXPECT_NEAR(glm::length(glm::vec3(caps[1].model[1])), 1.0f, 1e-5);
  EXPECT_NEAR(caps[1].stretch, 0.0f, 1e-5);
}

TEST_F(Batches, OnlyLargePlanesAreGroundAndPlanesCastNoShadow) {
  shape("plane", {}, {90, 0, 80});
  shape("plane", {}, {2, 0, 2});
  SceneBatches b;
  collectBatches(scene, b);
  const auto& planes = of(b, ShapeKind::Plane);
  ASSERT_EQ(planes.size(), 2u);
  // Relies on instances keeping the order in which the shapes were created: the 90 by 80 plane
  // first, the 2 by 2 one second.
  EXPECT_EQ(planes[0].groundPattern, 1.0f);
  EXPECT_EQ(planes[1].groundPattern, 0.0f);
  EXPECT_FALSE(b.hasCasters);
}

TEST_F(Batches, ParticleSystemsOfOneKindMakeOneBatch) {
  for (int i = 0; i < 12; ++i) particles("spark", 10, {float(i), 0, 0});
  particles("disc", 4);
  particles("smoke?", 3);  // an unknown kind is drawn soft
  SceneBatches b;
  collectBatches(scene, b);
  EXPECT_EQ(b.particles[static_cast<int>(ParticleKind::Spark)].size(), 120u);
  EXPECT_EQ(b.particles[static_cast<int>(ParticleKind::Disc)].size(), 4u);
  EXPECT_EQ(b.particles[static_cast<int>(ParticleKind::Soft)].size(), 3u);
  EXPECT_EQ(b.particleCount(), 127u);
  EXPECT_EQ(b.instanceCount(), 0u);  // particles are not shapes: they cast no shadow
  EXPECT_FALSE(b.hasCasters);
}

TEST_F(Batches, ParticlesOfHiddenObjectsAndDisabledSystemsAreNotDrawn) {
  particles("soft", 5);
  particles("soft", 7).gameObject().setActive(false);
  particles("soft", 9).setEnabled(false);
  SceneBatches b;
  collectBatches(scene, b);
  // The three counts differ so that a wrong total names the culprit: 12 means the hidden object
  // got through, 14 the disabled system, 21 both.
  EXPECT_EQ(b.particleCount(), 5u);
}

TEST_F(Batches, LocalSpaceParticlesAreDrawnWhereTheirObjectIsNow) {
  engine::fx::ParticleSystem& local = particles("soft", 1, {2, 0, 0});
  local.simulationSpace = "local";
  // The helper has already emitted in the default space, so the system is emptied and restarted to
  // have its particle born in local space.
  local.clear();
  local.play();
  local.simulate(0.1f);
  // Nothing is simulated after this move, so the new position can only come from collecting the
  // batches.
  local.gameObject().transform().setLocalPosition({5, 1, 0});
  engine::fx::ParticleSystem& world = particles("spark", 1, {2, 0, 0});
  world.gameObject().transform().setLocalPosition({5, 1, 0});
  SceneBatches b;
  collectBatches(scene, b);
  const auto& soft = b.particles[static_cast<int>(ParticleKind::Soft)].at(0);
  const auto& spark = b.particles[static_cast<int>(ParticleKind::Spark)].at(0);
  EXPECT_NEAR(soft.position.x, 5.0f, 1e-5);
  EXPECT_NEAR(soft.position.y, 1.0f, 1e-5);
  EXPECT_NEAR(spark.position.x, 2.0f, 1e-5);  // left where it was born
}

TEST_F(Batches, EveryNewShapeKindHasItsOwnBatchAndATorusKeepsItsTubeRound) {
  for (const char* mesh : {"pyramid", "wedge", "ramp", "torus"}) shape(mesh);
  shape("torus", {}, {4, 0.5f, 4});
  SceneBatches b;
  collectBatches(scene, b);
  for (ShapeKind k : {ShapeKind::Pyramid, ShapeKind::Wedge, ShapeKind::Ramp}) {
    EXPECT_EQ(of(b, k).size(), 1u) << app::desktop::kShapeKindNames[static_cast<int>(k)];
  }
  // Index 0 is the torus of default size from the loop, index 1 the resized one checked below.
  const auto& tori = of(b, ShapeKind::Torus);
  ASSERT_EQ(tori.size(), 2u);
  // A ring 4 across with a tube 0.5 thick: scaled like the ring on Y too, with a tube radius
  // of 0.25 world units, 1/16 of the unit ring.
  EXPECT_NEAR(glm::length(glm::vec3(tori[1].model[1])), 4.0f, 1e-5);
  EXPECT_NEAR(tori[1].stretch, 0.0625f, 1e-6);
}

TEST(UnitMeshes, FitTheUnitCubeWithUnitNormalsAndFlatFacesOnFacetedKinds) {
  using app::desktop::buildUnitMesh;
  for (int k = 0; k < app::desktop::kShapeKindCount; ++k) {
    const auto kind = static_cast<ShapeKind>(k);
    const auto name = app::desktop::kShapeKindNames[k];
    const app::desktop::Mesh m = buildUnitMesh(kind);
    ASSERT_FALSE(m.indices.empty()) << name;
    // The torus at its thickest tube (0.25): its vertices must stay in the cube too.
    const float stretch = kind == ShapeKind::Torus ? 0.25f : 0.0f;
    for (const auto& v : m.vertices) {
      // A vertex moves along its own stretch vector by the instance's stretch, so the bounds are
      // checked on the moved position.
      const glm::vec3 p = v.position + v.stretch * stretch;
      EXPECT_LE(glm::max(glm::abs(p.x), glm::max(glm::abs(p.y), glm::abs(p.z))), 0.5f + 1e-5f)
          << name;
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4) << name;
    }
    const bool faceted = kind == ShapeKind::Box || kind == ShapeKind::Pyramid ||
                         kind == ShapeKind::Wedge || kind == ShapeKind::Ramp;
    // The remaining kinds are not held to one flat normal per triangle, so the checks below would
    // not suit them.
    if (!faceted) continue;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const auto& a = m.vertices[m.indices[i]];
      const auto& b = m.vertices[m.indices[i + 1]];
      const auto& c = m.vertices[m.indices[i + 2]];
      const glm::vec3 face =
          glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
      // The absolute value accepts either winding; that the stored normal points outward is
      // checked separately below.
      EXPECT_NEAR(std::abs(glm::dot(face, a.normal)), 1.0f, 1e-4) << name << " triangle " << i / 3;
      EXPECT_EQ(a.normal, b.normal) << name;
      EXPECT_EQ(a.normal, c.normal) << name;
      // Outward: away from the middle of the solid's base-to-top axis.
      EXPECT_GT(glm::dot(a.normal, (a.position + b.position + c.position) / 3.0f -
                                       glm::vec3(0, -0.2f, kind == ShapeKind::Ramp ? 0.2f : 0)),
                0.0f)
          << name << " triangle " << i / 3;
    }
  }
}

TEST_F(Batches, TheSceneLightShinesAlongItsForwardAxis) {
  engine::GameObject& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles({90, 0, 0});  // +Z turned straight down
  auto& light = sun.addComponent<engine::Light>();
  light.intensity = 2.0f;
  light.color = {1, 0.5f, 0.25f, 1};
  SceneBatches b;
  collectBatches(scene, b);
  // The direction is the reverse of the light's forward axis: forward is -Y here, so towards the
  // light is +Y.
  EXPECT_NEAR(b.light.towardsLight.y, 1.0f, 1e-4);
  // The intensity is already multiplied into the colour: 0.5 * 2 = 1.
  EXPECT_NEAR(b.light.color.g, 1.0f, 1e-5);
}

}  // namespace
