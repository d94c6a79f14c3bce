// What a query syncs: nothing after no move, one transform after one, N after N (children
// moved through a parent counted); colliders coming or going make the next query walk them all.
#include <string>

#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"

namespace {

using engine::BulletWorld;

class Sync : public physics_test::PhysicsFixture {
 protected:
  BulletWorld& bullet() { return runtime->world(); }
  /// Ten boxes on the x axis at z 0, 3, 6, ... and a carrier with three sphere children.
  void SetUp() override {
    std::string objects;
    for (int i = 0; i < 10; ++i) {
      objects += R"({"name": "Box )" + std::to_string(i) + R"(", "position": [0, 0, )" +
                 std::to_string(i * 3 + 3) + R"(], "collider": {"type": "box"}},)";
    }
    load(R"({"objects": [)" + objects + R"(
      {"name": "Carrier", "position": [20, 0, 0], "children": [
        {"name": "Rider 1", "position": [0, 0, 1], "collider": {"type": "sphere"}},
        {"name": "Rider 2", "position": [0, 0, 2], "collider": {"type": "sphere"}},
        {"name": "Rider 3", "position": [0, 0, 3], "collider": {"type": "sphere"}}]}]})");
    step();  // a step syncs everything
  }
  /// Runs one ray along +z from x and returns how many transforms its sync looked at, or -1
  /// when it walked every collider.
  long castAndCount(float x, std::string* hitName = nullptr) {
    BulletWorld::SyncStats before = bullet().syncStats();
    engine::RaycastHit hit;
    bool any = world().raycast(engine::Ray{{x, 0, -5}, {0, 0, 1}}, hit);
    if (hitName) *hitName = any ? hit.gameObject->name() : "";
    const BulletWorld::SyncStats& after = bullet().syncStats();
    if (after.fullSyncs != before.fullSyncs) return -1;
    return static_cast<long>(after.movedVisits - before.movedVisits);
  }
  void slide(const std::string& name, glm::vec3 by) {
    engine::Transform& t = get(name).transform();
    t.setLocalPosition(t.localPosition() + by);
  }
};

TEST_F(Sync, QueriesSyncOnlyWhatMoved) {
  std::string hit;
  EXPECT_EQ(castAndCount(0, &hit), 0) << "nothing moved: nothing synced";
  EXPECT_EQ(hit, "Box 0");
  EXPECT_EQ(castAndCount(0), 0);

  slide("Box 0", {5, 0, 0});
  EXPECT_EQ(castAndCount(0, &hit), 1);
  EXPECT_EQ(hit, "Box 1") << "the moved box is out of the way";

  for (int i = 1; i < 7; ++i) slide("Box " + std::to_string(i), {5, 0, 0});
  slide("Box 1", {0, 0, 0.5f});  // moved twice: listed once
  EXPECT_EQ(castAndCount(0, &hit), 6);
  EXPECT_EQ(hit, "Box 7");
  EXPECT_EQ(castAndCount(0), 0);
}

TEST_F(Sync, AMovedParentSyncsItsChildren) {
  std::string hit;
  EXPECT_EQ(castAndCount(20, &hit), 0);
  EXPECT_EQ(hit, "Rider 1");
  slide("Carrier", {0, 0, 10});
  EXPECT_EQ(castAndCount(20, &hit), 4) << "the carrier and its three riders";
  EXPECT_EQ(hit, "Rider 1");
  engine::RaycastHit h;
  ASSERT_TRUE(world().raycast(engine::Ray{{20, 0, -5}, {0, 0, 1}}, h));
  EXPECT_NEAR(h.distance, 15.5f, 1e-3f) << "riders at z 11..13 now";
  // Reading a rider in between does not hide the next move from the sync.
  slide("Carrier", {0, 0, 10});
  (void)get("Rider 2").transform().position();
  ASSERT_TRUE(world().raycast(engine::Ray{{20, 0, -5}, {0, 0, 1}}, h));
  EXPECT_NEAR(h.distance, 25.5f, 1e-3f);
}

TEST_F(Sync, CollidersComingOrGoingMakeTheNextQueryWalkThemAll) {
  std::string hit;
  get("Box 0").getComponent<engine::Collider>()->setEnabled(false);
  EXPECT_EQ(castAndCount(0, &hit), -1);
  EXPECT_EQ(hit, "Box 1");
  EXPECT_EQ(castAndCount(0), 0);

  get("Box 1").setActive(false);
  EXPECT_EQ(castAndCount(0, &hit), -1);
  EXPECT_EQ(hit, "Box 2");

  // A collider taken off its object: gone at once, and nothing touches it after it is deleted.
  engine::GameObject& box2 = get("Box 2");
  ASSERT_TRUE(box2.removeComponent<engine::Collider>());
  EXPECT_EQ(castAndCount(0, &hit), -1);
  EXPECT_EQ(hit, "Box 3");
  step(2);
  EXPECT_EQ(castAndCount(0, &hit), 0);
  EXPECT_EQ(hit, "Box 3");
  // And one added back is there for the next query.
  box2.addComponent<engine::Collider>();
  EXPECT_EQ(castAndCount(0, &hit), -1);
  EXPECT_EQ(hit, "Box 2");
}

TEST_F(Sync, FieldsWrittenInCodeTakeEffectAtTheNextStep) {
  auto* box = get("Box 0").getComponent<engine::Collider>();
  box->size = glm::vec3(1, 1, 3);  // now reaches z 1.5
  engine::RaycastHit h;
  ASSERT_TRUE(world().raycast(engine::Ray{{0, 0, -5}, {0, 0, 1}}, h));
  EXPECT_NEAR(h.distance, 7.5f, 1e-3f) << "queries before the step see the body as it was";
  step();
  ASSERT_TRUE(world().raycast(engine::Ray{{0, 0, -5}, {0, 0, 1}}, h));
  EXPECT_NEAR(h.distance, 6.5f, 1e-3f);
}

TEST_F(Sync, ARemovedRigidbodyLeavesAStaticBody) {
  load(R"({"objects": [{"name": "Faller", "position": [40, 10, 0],
                        "collider": {"type": "sphere"}, "rigidbody": {}}]})");
  step(10);
  float fallen = get("Faller").transform().position().y;
  EXPECT_LT(fallen, 10.0f);
  ASSERT_TRUE(get("Faller").removeComponent<engine::Rigidbody>());
  step(10);
  EXPECT_EQ(get("Faller").transform().position().y, fallen) << "static now";
}

}  // namespace
