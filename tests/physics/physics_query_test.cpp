// Ray casts and sphere overlaps against known geometry: distances, normals, order, layers,
// triggers, and colliders that are disabled, hidden, moved or destroyed.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {

using physics_test::PhysicsFixture;

// One ray against one object. The object must be named "Target", since the test checks that name.
// The direction may have any length, but the normal must be a unit vector. For a case that expects
// no hit, distance and normal are not read.
struct RayCase {
  // Also becomes the test's name, so it must be unique and use just letters, digits and
  // underscores.
  const char* what;
  const char* object;  // one object definition
  glm::vec3 origin, direction;
  bool hits;
  float distance;
  glm::vec3 normal;
};

// GoogleTest finds this through the namespace of RayCase, so it has to stay beside the struct.
// Without it a failure would print the raw bytes of the parameter.
void PrintTo(const RayCase& c, std::ostream* os) {
  *os << c.what;
}

// PhysicsFixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RayHits : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayHits, AtTheKnownDistanceAndNormal) {
  const RayCase& c = GetParam();
  // Wraps the single object definition into a whole scene document. No step follows, so the cast
  // must find a collider that was loaded a moment ago.
  load(std::string(R"({"objects": [)") + c.object + "]}");
  engine::RaycastHit hit;
  bool got = world().raycast({c.origin, c.direction}, hit);
  // Stops here on a mismatch, because the fields of the hit mean nothing when the ray missed.
  ASSERT_EQ(got, c.hits) << c.what;
  if (!c.hits) return;
  EXPECT_EQ(hit.gameObject->name(), "Target");
  EXPECT_EQ(hit.collider, hit.gameObject->getComponent<engine::Collider>());
  // Distance is in world units, not in multiples of the direction. In ground_plane_slanted_ray the
  // direction (0, -3, 4) has length 5 and reaches the plane after exactly one such length, so 5 is
  // expected and not 1.
  EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
  // Normalising makes the distance valid for directions of any length. For the slanted ray: (0, 3,
  // 0) + (0, -0.6, 0.8) * 5 = (0, 0, 4).
  glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
  EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 3e-3f);
  // The dot product of two unit vectors is 1 just when they point the same way, so one comparison
  // covers all three components.
  EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f)
      << hit.normal.x << "," << hit.normal.y << "," << hit.normal.z;
}

// Unit vectors that serve both as directions and as expected normals. A surface faces the ray that
// hits it, so a kForward ray goes with kBack and a kDown ray with kUp.
const glm::vec3 kForward{0, 0, 1}, kDown{0, -1, 0}, kUp{0, 1, 0}, kBack{0, 0, -1};

// How some distances come about: the turned box has its edge at 10 - 1.414, and at x 0.5 its 45
// degree face lies 0.5 further back. The scaled sphere has radius 3, so 10 - 3 = 7. The capsule's
// height includes its caps, so its top is at y 1 and 5 - 1 = 4. The scaled plane mesh reaches x
// 10, so x 9 hits, while the unscaled one ends at 5 and x 6 misses. Ground planes are hit from
// above and not from below, and a ray starting inside a shape does not hit that shape.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayHits,
    ::testing::Values(RayCase{"box",
                              R"({"name": "Target", "position": [0, 0, 10],
                "collider": {"type": "box", "size": [2, 2, 2]}})",
                              {0, 0, 0},
                              kForward,
                              true,
                              9.0f,
                              kBack},
                      RayCase{"scaled_box",
                              R"({"name": "Target", "position": [0, 0, 10], "scale": 2,
                "collider": {"type": "box"}})",
                              {0, 0, 0},
                              kForward,
                              true,
                              9.0f,
                              kBack},
                      RayCase{"box_centre_offset",
                              R"({"name": "Target", "position": [0, 0, 10],
                "collider": {"type": "box", "size": [2, 2, 2], "center": [0, 0, -1]}})",
                              {0, 0, 0},
                              kForward,
                              true,
                              8.0f,
                              kBack},
                      RayCase{"turned_box",
                              R"({"name": "Target", "position": [0, 0, 10],
                "rotation": [0, 45, 0], "collider": {"type": "box", "size": [2, 2, 2]}})",
                              {0.5f, 0.5f, 0},
                              kForward,
                              true,
                              10.0f - 1.41421356f + 0.5f,
                              glm::normalize(glm::vec3(1, 0, -1))},
                      RayCase{"sphere",
                              R"({"name": "Target", "position": [0, 0, 5],
                "collider": {"type": "sphere", "radius": 1}})",
                              {0, 0, 0},
                              kForward,
                              true,
                              4.0f,
                              kBack},
                      RayCase{"scaled_sphere",
                              R"({"name": "Target", "position": [0, 0, 5], "scale": 3,
                "collider": {"type": "sphere", "radius": 1}})",
                              {0, 0, -5},
                              kForward,
                              true,
                              7.0f,
                              kBack},
                      RayCase{"ground_plane_from_above",
                              R"({"name": "Target", "position": [0, -2, 0],
                "collider": {"type": "plane"}})",
                              {3, 10, 4},
                              kDown,
                              true,
                              12.0f,
                              kUp},
                      RayCase{"ground_plane_slanted_ray",
                              R"({"name": "Target", "collider": {"type": "plane"}})",
                              {0, 3, 0},
                              {0, -3, 4},
                              true,
                              5.0f,
                              kUp},
                      RayCase{"ground_plane_far_away",
                              R"({"name": "Target", "collider": {"type": "plane"}})",
                              {5000, 100, -7000},
                              kDown,
                              true,
                              100.0f,
                              kUp},
                      RayCase{"ground_plane_from_below",
                              R"({"name": "Target", "collider": {"type": "plane"}})",
                              {0, -3, 0},
                              kUp,
                              false,
                              0,
                              kUp},
                      RayCase{"capsule_top",
                              R"({"name": "Target",
                "collider": {"type": "capsule", "radius": 0.5, "height": 2}})",
                              {0, 5, 0},
                              kDown,
                              true,
                              4.0f,
                              kUp},
                      RayCase{"capsule_side",
                              R"({"name": "Target",
                "collider": {"type": "capsule", "radius": 0.5, "height": 2}})",
                              {-5, 0.2f, 0},
                              {1, 0, 0},
                              true,
                              4.5f,
                              {-1, 0, 0}},
                      RayCase{"mesh_from_box_shape",
                              R"({"name": "Target", "position": [0, 0, 10],
                "shape": {"mesh": "box", "size": [2, 2, 2]}, "collider": {"type": "mesh"}})",
                              {0, 0, 0},
                              kForward,
                              true,
                              9.0f,
                              kBack},
                      RayCase{"mesh_from_scaled_plane_shape",
                              R"({"name": "Target", "position": [0, 1, 0],
                "scale": [2, 1, 2], "shape": {"mesh": "plane", "size": [10, 1, 10]},
                "collider": {"type": "mesh"}})",
                              {9, 4, -9},
                              kDown,
                              true,
                              3.0f,
                              kUp},
                      RayCase{"mesh_plane_shape_edge_missed",
                              R"({"name": "Target",
                "shape": {"mesh": "plane", "size": [10, 1, 10]}, "collider": {"type": "mesh"}})",
                              {6, 4, 0},
                              kDown,
                              false,
                              0,
                              kUp},
                      RayCase{"from_inside_a_box",
                              R"({"name": "Target",
                "collider": {"type": "box", "size": [2, 2, 2]}})",
                              {0, 0.3f, 0},
                              kForward,
                              false,
                              0,
                              kUp},
                      RayCase{"from_inside_a_sphere",
                              R"({"name": "Target",
                "collider": {"type": "sphere", "radius": 2}})",
                              {0.5f, 0, 0},
                              kForward,
                              false,
                              0,
                              kUp},
                      RayCase{"box_behind_the_ray",
                              R"({"name": "Target", "position": [0, 0, -10],
                "collider": {"type": "box"}})",
                              {0, 0, 0},
                              kForward,
                              false,
                              0,
                              kUp},
                      RayCase{"beside_the_box",
                              R"({"name": "Target", "position": [2, 0, 10],
                "collider": {"type": "box", "size": [2, 2, 2]}})",
                              {0, 0, 0},
                              kForward,
                              false,
                              0,
                              kUp}),
    [](const auto& info) { return std::string(info.param.what); });

class Queries : public PhysicsFixture {};

TEST_F(Queries, RaycastAllListsEveryColliderNearestFirst) {
  load(R"({"objects": [
    {"name": "Middle", "position": [0, 0, 10], "collider": {"type": "box", "size": [2, 2, 2]}},
    {"name": "Near", "position": [0, 0, 5], "collider": {"type": "sphere", "radius": 1}},
    {"name": "Far", "position": [0, 0, 20], "collider": {"type": "box", "size": [2, 2, 2]}},
    {"name": "Aside", "position": [5, 0, 7], "collider": {"type": "box"}},
    {"name": "Wall mesh", "position": [0, 0, 30], "shape": {"mesh": "box", "size": [4, 4, 4]},
     "collider": {"type": "mesh"}}
  ]})");
  // The objects were loaded with Middle before Near, so the order of the result comes from sorting
  // by distance. Aside spans x 4.5 to 5.5 and is off the ray.
  auto hits = world().raycastAll({{0, 0, 0}, {0, 0, 1}});
  // Must stop on a mismatch: the loop below indexes two arrays of four by the number of hits.
  ASSERT_EQ(hits.size(), 4u);
  const char* names[] = {"Near", "Middle", "Far", "Wall mesh"};
  // Centre minus half the depth or the radius: 5 - 1, 10 - 1, 20 - 1 and 30 - 2.
  const float distances[] = {4.0f, 9.0f, 19.0f, 28.0f};
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].gameObject->name(), names[i]);
    EXPECT_NEAR(hits[i].distance, distances[i], 2e-3f);
  }
  // A mesh reports one hit (its nearest face), not one per triangle.
  EXPECT_EQ(world().raycastAll({{0, 0, 25}, {0, 0, 1}}).size(), 1u);
  // The first hit of raycast is the first of raycastAll; maxDistance cuts the list.
  engine::RaycastHit first;
  ASSERT_TRUE(world().raycast({{0, 0, 0}, {0, 0, 1}}, first));
  EXPECT_EQ(first.gameObject->name(), "Near");
  // A limit of 9.5 keeps the hits at 4 and 9 and drops those at 19 and 28.
  EXPECT_EQ(world().raycastAll({{0, 0, 0}, {0, 0, 1}}, 9.5f).size(), 2u);
  // The nearest surface is at 4, so a ray of length 3.5 ends before it.
  EXPECT_FALSE(world().raycast({{0, 0, 0}, {0, 0, 1}}, first, 3.5f));
}

TEST_F(Queries, ARayFromInsideAColliderSeesWhatLiesBeyondIt) {
  load(R"({"objects": [
    {"name": "Room", "collider": {"type": "box", "size": [4, 4, 4]}},
    {"name": "Beyond", "position": [0, 0, 10], "collider": {"type": "box", "size": [2, 2, 2]}}
  ]})");
  // All three rays start inside Room, at different distances from its centre, and stay within
  // Beyond's half height of 1.
  for (float y : {0.0f, 0.3f, 0.9f}) {
    engine::RaycastHit hit;
    ASSERT_TRUE(world().raycast({{0.2f, y, 0}, {0, 0, 1}}, hit)) << y;
    EXPECT_EQ(hit.gameObject->name(), "Beyond") << y;
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    // Room's far wall at z 2 is crossed from the inside and must not be listed either.
    EXPECT_EQ(world().raycastAll({{0.2f, y, 0}, {0, 0, 1}}).size(), 1u);
  }
}

TEST_F(Queries, LayerTwoIsInvisibleToRaysWhateverTheMaskButNotToOverlaps) {
  load(R"({"objects": [
    {"name": "Ghost", "layer": 2, "position": [0, 0, 5], "collider": {"type": "box"}},
    {"name": "Solid", "position": [0, 0, 10], "collider": {"type": "box"}},
    {"name": "Water", "layer": 4, "position": [0, 0, 15], "collider": {"type": "box"}}
  ]})");
  engine::RaycastHit hit;
  // The mask has one bit for each layer, so 1u << 2 asks for Ghost's layer alone.
  EXPECT_FALSE(world().raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.0f, 1u << 2))
      << "layer 2 is not hit even when the mask asks for it";
  // Ghost stands in front of Solid and its bit is set, yet the ray goes through it. The 1u is the
  // bit of layer 0, where Solid is by default.
  ASSERT_TRUE(world().raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.0f, (1u << 2) | 1u));
  EXPECT_EQ(hit.gameObject->name(), "Solid");
  auto all = world().raycastAll({{0, 0, 0}, {0, 0, 1}});
  // With the default mask Solid and Water are left; Ghost is missing here too.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject->name(), "Solid");
  // The mask leaves layers out.
  ASSERT_TRUE(world().raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.0f, 1u << 4));
  // Solid is nearer but not in the mask, and a collider that is masked out does not block the ray.
  EXPECT_EQ(hit.gameObject->name(), "Water");
  EXPECT_FALSE(world().raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.0f, 1u << 7));
  // Overlaps see layer 2 like any other.
  auto near = world().overlapSphere({0, 0, 5}, 1.0f);
  // Ghost spans z 4.5 to 5.5. Solid begins at 9.5, well outside the sphere, which ends at 6.
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->gameObject().name(), "Ghost");
  // Overlaps do obey the mask: with just layer 0 asked for, Ghost is filtered out.
  EXPECT_TRUE(world().overlapSphere({0, 0, 5}, 1.0f, 1u << 0).empty());
}

TEST_F(Queries, TriggersAreHitOnlyWhenAskedFor) {
  load(R"({"objects": [
    {"name": "Zone", "position": [0, 0, 5], "collider": {"type": "box", "isTrigger": true}},
    {"name": "Wall", "position": [0, 0, 10], "collider": {"type": "box"}}
  ]})");
  engine::RaycastHit hit;
  // Without further arguments a ray hits triggers, so the nearer Zone wins over Wall.
  ASSERT_TRUE(world().raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Zone");
  // The last argument leaves triggers out. Distance and mask have to be spelled out to reach it.
  ASSERT_TRUE(world().raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.0f, engine::kAllLayers, false));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
  EXPECT_EQ(world().raycastAll({{0, 0, 0}, {0, 0, 1}}, 100.0f, engine::kAllLayers, false).size(),
            1u);
  EXPECT_EQ(world().overlapSphere({0, 0, 5}, 0.2f).size(), 1u) << "overlaps include triggers";
}

TEST_F(Queries, DisabledHiddenAndDestroyedCollidersAreNotThere) {
  load(R"({"objects": [
    {"name": "Front", "position": [0, 0, 5], "collider": {"type": "box"}},
    {"name": "Back", "position": [0, 0, 10], "collider": {"type": "box"}}
  ]})");
  const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
  engine::RaycastHit hit;
  auto* front = get("Front").getComponent<engine::Collider>();
  // No step runs between this change and the cast, so the query itself has to notice it. The same
  // holds for the changes below, up to the destroy.
  front->setEnabled(false);
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_EQ(hit.gameObject->name(), "Back");
  // Ray casts and overlaps must agree about a disabled collider. Back is too far away to be found
  // by this sphere.
  EXPECT_TRUE(world().overlapSphere({0, 0, 5}, 0.4f).empty());
  front->setEnabled(true);
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_EQ(hit.gameObject->name(), "Front");

  engine::GameObject& frontObject = get("Front");
  // The collider itself is enabled again by now, so what hides it here is the inactive object
  // alone.
  frontObject.setActive(false);
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_EQ(hit.gameObject->name(), "Back");
  frontObject.setActive(true);
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_EQ(hit.gameObject->name(), "Front");

  // Destroyed objects read as gone at once, and again after they were removed.
  engine.scene().destroy(frontObject);
  // The object is marked as destroyed but not yet removed, and the query must already skip it.
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_EQ(hit.gameObject->name(), "Back");
  // This step removes the object, so front and frontObject must not be used from here on.
  step();
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_EQ(hit.gameObject->name(), "Back");
  // Back's body is the one left, so the destroyed object's body was really taken out of the world
  // and not just skipped.
  EXPECT_EQ(runtime->world().bodyCount(), 1u);
}

TEST_F(Queries, TransformChangesAreSeenByTheNextQuery) {
  load(R"({"objects": [
    {"name": "Base", "position": [0, 0, 10], "children": [
      {"name": "Crate", "position": [0, 0, 0], "collider": {"type": "box", "size": [2, 2, 2]}}
    ]}
  ]})");
  const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
  engine::RaycastHit hit;
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  {
    engine::Transform& t = get("Crate").transform();
    glm::vec3 v = t.localPosition();
    // Added to Base's z of 10 this gives 6, and half the crate's depth puts its near face at 5.
    v.z = -4.0f;  // world z 6
    t.setLocalPosition(v);
  }
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  get("Base").transform().setLocalScale(glm::vec3(1.5f));  // crate at z 4, half size 1.5
  // The parent's scale acts on the child's offset as well as on its size: 10 - 4 * 1.5 = 4 for the
  // centre, minus 1.5 for the half depth, gives 2.5.
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  {
    engine::Transform& t = get("Base").transform();
    glm::vec3 v = t.localPosition();
    // The crate itself is not touched; it follows its parent to x 10, where it spans 8.5 to 11.5
    // and leaves the ray free.
    v.x = 10.0f;
    t.setLocalPosition(v);
  }
  EXPECT_FALSE(world().raycast(ray, hit));
  // A collider added in code is there for the next query.
  engine::GameObject& late = engine.scene().createObject("Late");
  // With the crate out of the way, this is the one object on the ray. Its near side is at 3 - 0.5
  // = 2.5.
  late.transform().setLocalPosition({0, 0, 3});
  late.addComponent<engine::Collider>().type = "sphere";
  ASSERT_TRUE(world().raycast(ray, hit));
  EXPECT_EQ(hit.gameObject->name(), "Late");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(Queries, OverlapSphereFindsWhatTouchesItInCreationOrder) {
  load(R"({"objects": [
    {"name": "Touching box", "position": [1.4, 0, 0], "collider": {"type": "box"}},
    {"name": "Far box", "position": [3, 0, 0], "collider": {"type": "box"}},
    {"name": "Touching ball", "position": [0, 0, -1.9], "collider": {"type": "sphere", "radius": 1}},
    {"name": "Ground", "position": [0, -0.95, 0], "collider": {"type": "plane"}},
    {"name": "Below ground", "position": [0, -3, 0], "collider": {"type": "sphere"}}
  ]})");
  // Against a radius of 1, the first box begins at x 0.9, the ball reaches to z -0.9 and the plane
  // lies 0.95 below, so all three touch. Far box begins at 2.5 and the lowest sphere has its top
  // at y -2.5.
  auto found = world().overlapSphere({0, 0, 0}, 1.0f);
  std::vector<std::string> names;
  for (auto* c : found) names.push_back(c->gameObject().name());
  // The list keeps the order in which the objects appear in the scene, which makes an exact
  // comparison possible.
  EXPECT_EQ(names, (std::vector<std::string>{"Touching box", "Touching ball", "Ground"}));
  // At y 10 the sphere is clear of the ground and of all the rest; finding nothing gives an empty
  // list.
  EXPECT_TRUE(world().overlapSphere({0, 10, 0}, 1.0f).empty());
}

}  // namespace
