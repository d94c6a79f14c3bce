// Touch picking through the main camera, the components in scene data, and detaching.
#include <gtest/gtest.h>

#include "engine/data/assets.h"
#include "engine/data/registry.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"

namespace {

using physics_test::PhysicsFixture;

// An 800 x 600 screen; the camera at z -10 looks along +Z at a 2 m box at the origin, so the
// screen centre is on the box and the corners are not.
class Picking : public PhysicsFixture {
 protected:
  // Sets the scene up through load and then keeps a pointer to the target's log, so the object
  // must exist before log is asked for it. The pointer stays in use after the layer test calls
  // load a second time, so these tests rely on a further load adding objects and leaving the
  // earlier ones alone.
  void SetUp() override {
    load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "camera": {}},
      {"name": "Target", "collider": {"type": "box", "size": [2, 2, 2]}}
    ]})");
    target = &log("Target");
  }
  // Holds the button down for one frame and releases it in the next. The release needs its own
  // step: without it the button would still be down at the next call, and a second press in the
  // same test would not be a new one.
  void press(glm::vec2 at) {
    engine.input().feedPointerMove(at);
    engine.input().feedMouseButton(0, true);
    step();
    engine.input().feedMouseButton(0, false);
    step();
  }
  physics_test::ContactLog* target = nullptr;
};

TEST_F(Picking, APressOverTheColliderCallsOnMouseDown) {
  // Half of 800 by 600, so the ray starts at (0, 0, -10), runs straight along +Z and meets the
  // near face of the box at z -1.
  press({400, 300});
  EXPECT_EQ(target->count("mouseDown"), 1);
  press({10, 10});
  // Counts add up over the whole test, so a press that misses shows as an unchanged 1, not as 0.
  EXPECT_EQ(target->count("mouseDown"), 1) << "a press beside it";
}

TEST_F(Picking, ObjectsOnTheLayerRaysIgnoreAreLookedThrough) {
  load(R"({"objects": [
    {"name": "Veil", "layer": 2, "position": [0, 0, -5], "collider": {"type": "box", "size": [4, 4, 1]}},
    {"name": "Blocker", "position": [6, 0, -5], "collider": {"type": "box", "size": [4, 4, 1]}}
  ]})");
  physics_test::ContactLog& veil = log("Veil");
  physics_test::ContactLog& blocker = log("Blocker");
  // The centre ray crosses z -5 at x 0. Veil covers x -2 to 2 there and lies in the way, while
  // Blocker covers x 4 to 8 and does not, so only the layer decides whether the press gets through
  // to Target.
  press({400, 300});
  EXPECT_EQ(target->count("mouseDown"), 1);
  EXPECT_EQ(veil.count("mouseDown"), 0);
  // A solid object in front takes the press instead.
  {
    engine::Transform& t = get("Blocker").transform();
    glm::vec3 v = t.localPosition();
    // Going from x 6 to 0 makes Blocker cover x -2 to 2, across the centre ray. The next press
    // must pick against the moved position, not the one the collider was loaded with.
    v.x = 0.0f;
    t.setLocalPosition(v);
  }
  press({400, 300});
  EXPECT_EQ(target->count("mouseDown"), 1);
  EXPECT_EQ(blocker.count("mouseDown"), 1);
}

TEST_F(Picking, APressOverScreenUiOrWithoutACameraPicksNothing) {
  engine.input().feedPointerOverUi(true);
  press({400, 300});
  EXPECT_EQ(target->count("mouseDown"), 0);
  // The flag is fed as a state and has to be cleared here; otherwise the second press could be
  // stopped by the UI again and would prove nothing about the camera.
  engine.input().feedPointerOverUi(false);
  get("Main Camera").setActive(false);
  press({400, 300});
  EXPECT_EQ(target->count("mouseDown"), 0);
}

TEST_F(Picking, DetachingLeavesAnEmptyWorldAndNoPicker) {
  // Kept only as an address to compare with; it is not dereferenced once the runtime has been
  // reset.
  engine::PhysicsWorld* before = &world();
  runtime.reset();
  EXPECT_EQ(engine.picker(), nullptr);
  engine::PhysicsWorld& after = engine.service<engine::PhysicsWorld>();
  EXPECT_NE(&after, before);
  engine::RaycastHit hit;
  // This is the ray a centre press casts, which would meet Target in the old world. A miss shows
  // that the world handed out after the reset holds none of the scene's colliders.
  EXPECT_FALSE(after.raycast({{0, 0, -10}, {0, 0, 1}}, hit));
  press({400, 300});  // frames run without physics
  EXPECT_EQ(target->count("mouseDown"), 0);
}

class PhysicsData : public PhysicsFixture {};

TEST_F(PhysicsData, SceneFilesSetColliderRigidbodyAndMoverFields) {
  load(R"({"objects": [
    {"name": "Crate", "collider": {"type": "sphere", "radius": 2, "center": [0, 1, 0],
     "isTrigger": true}, "rigidbody": {"mass": 3, "isKinematic": true, "drag": 0.5}},
    {"name": "Hero", "components": [
      {"type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0],
       "stepOffset": 0.5, "slopeLimit": 30, "skinWidth": 0.05}]},
    {"name": "Wall", "components": [{"type": "Collider", "size": [1, 2, 3]},
                                    {"type": "Collider", "shape": "capsule"}]}
  ]})");
  auto* c = get("Crate").getComponent<engine::Collider>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->type, "sphere");
  EXPECT_EQ(c->radius, 2.0f);
  EXPECT_EQ(c->center, glm::vec3(0, 1, 0));
  EXPECT_TRUE(c->isTrigger);
  auto* rb = get("Crate").getComponent<engine::Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass, 3.0f);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_EQ(rb->drag, 0.5f);
  auto* m = get("Hero").getComponent<engine::CharacterMover>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->type, "capsule");
  // 0.4 and 1.8 have no exact binary form, so these exact comparisons hold only if loading rounds
  // to the same float as the literal.
  EXPECT_EQ(m->radius, 0.4f);
  EXPECT_EQ(m->height, 1.8f);
  EXPECT_EQ(m->stepOffset, 0.5f);
  EXPECT_EQ(m->slopeLimit, 30.0f);
  EXPECT_EQ(m->skinWidth, 0.05f);
  auto walls = get("Wall").getComponentsInChildren<engine::Collider>();
  ASSERT_EQ(walls.size(), 2u);
  // The first entry names no shape, so this also checks that box is the default. Indexing relies
  // on components coming back in the order they are listed.
  EXPECT_EQ(walls[0]->type, "box");
  EXPECT_EQ(walls[0]->size, glm::vec3(1, 2, 3));
  EXPECT_EQ(walls[1]->type, "capsule") << "a listed collider names its type as 'shape'";
  EXPECT_EQ(m->typeName(), "CharacterMover");
  EXPECT_EQ(c->typeName(), "Collider");
}

// One malformed object and what its error must say. The `what` text becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores; `object` is pasted as
// JSON into the objects list.
struct BadData {
  const char* what;
  const char* object;
  const char* fragment;
};

// GoogleTest finds this through the parameter's namespace and prints the label in place of the
// struct's raw contents.
void PrintTo(const BadData& c, std::ostream* os) {
  *os << c.what;
}

class PhysicsDataErrors : public PhysicsFixture, public ::testing::WithParamInterface<BadData> {};

TEST_P(PhysicsDataErrors, NameTheField) {
  const BadData& c = GetParam();
  try {
    load(std::string(R"({"objects": [)") + c.object + "]}");
    // Reached only when load accepts the bad object. An exception of another type passes the
    // handler below and fails the test too.
    FAIL() << "no error";
  } catch (const engine::SceneDataError& e) {
    std::string msg = e.what();
    // The closing quote is part of the search, so the message must quote a name or path that ends
    // in Thing.
    EXPECT_NE(msg.find("Thing'"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.fragment), std::string::npos) << msg;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsDataErrors,
    ::testing::Values(
        BadData{"unknown_collider_type", R"({"name": "Thing", "collider": {"type": "pyramid"}})",
                "pyramid"},
        BadData{"unknown_listed_collider_shape",
                R"({"name": "Thing", "components": [{"type": "Collider", "shape": "cube"}]})",
                "unknown collider type 'cube'"},
        BadData{"unknown_collider_field", R"({"name": "Thing", "collider": {"mass": 1}})",
                "no field 'mass'"},
        BadData{"wrong_value_type", R"({"name": "Thing", "rigidbody": {"mass": "heavy"}})",
                "Rigidbody.mass"},
        BadData{
            "mover_has_no_type_field",
            R"({"name": "Thing", "components": [{"type": "CharacterMover", "size": [1, 1, 1]}]})",
            "no field 'size'"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
