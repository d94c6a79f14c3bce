// The scene-test harness comes with physics: queries as a service and touches picked by ray.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "support/game_harness.h"

namespace {

class Tapped : public engine::Component {
 public:
  int downs = 0;
  void onMouseDown() override { ++downs; }
};

TEST(HarnessPhysics, ScenesGetQueriesAndPicking) {
  testing_support::GameHarness h;
  ASSERT_NO_THROW(h.engine.service<engine::PhysicsWorld>()) << "the harness wires physics";
  h.loadJson(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "camera": {}},
    {"name": "Ground", "tag": "Ground", "collider": {"type": "plane"}},
    {"name": "Mine", "position": [0, 1, 0], "collider": {"type": "box", "size": [2, 2, 2]}}
  ]})");
  auto& tapped = h.get("Mine").addComponent<Tapped>();
  engine::RaycastHit hit;
  ASSERT_TRUE(h.engine.service<engine::PhysicsWorld>().raycast({{5, 5, 5}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Ground");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  // The screen centre looks straight down onto the mine.
  h.engine.input().feedPointerMove({640, 360});
  h.engine.input().feedMouseButton(0, true);
  h.step();
  h.engine.input().feedMouseButton(0, false);
  h.step();
  EXPECT_EQ(tapped.downs, 1);
}

}  // namespace
