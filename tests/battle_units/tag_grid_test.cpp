// The grid picks exactly what the scene-order scan picks: nearest, ties to the first listed,
// objects anywhere (outside the query's cells, far away, stacked), after moves and removals.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "battle/state/tag_grid.h"
#include "support/game_harness.h"

namespace {

TEST(TagGrid, ChoosesAsTheScanInSceneOrder) {
  testing_support::GameHarness g;
  engine::Scene& scene = g.engine.scene();
  std::mt19937 rnd(3);
  std::uniform_int_distribution<int> coord(-40, 40);  // whole metres: many equal distances
  for (int i = 0; i < 300; ++i) {
    engine::GameObject& o = scene.createObject("U" + std::to_string(i));
    o.setTag(i % 3 == 0 ? "Other" : "Enemy");
    o.transform().setPosition(
        {static_cast<float>(coord(rnd)), 0.0f, static_cast<float>(coord(rnd))});
  }
  battle::TagGrid grid(8.0f);
  std::uint64_t stamp = 1;
  for (int round = 0; round < 4; ++round) {
    for (int q = 0; q < 400; ++q) {
      // Queries inside, at cell borders and far outside the objects' area.
      const glm::vec3 from(static_cast<float>(coord(rnd) * (q % 7 == 0 ? 5 : 1)), 0.0f,
                           static_cast<float>(coord(rnd)));
      ASSERT_EQ(grid.nearest(scene, "Enemy", from, stamp),
                battle::TagGrid::scan(scene, "Enemy", from))
          << "round " << round << " query " << q;
    }
    // Move some, destroy some: a new stamp rebuilds the buckets.
    for (engine::GameObject* o : scene.findAllWithTag("Enemy").toVector()) {
      if (coord(rnd) > 30)
        o->transform().setPosition({static_cast<float>(coord(rnd)), 0.0f, 0.0f});
      else if (coord(rnd) < -36)
        scene.destroy(*o);
    }
    g.step();
    ++stamp;
  }
  EXPECT_EQ(grid.nearest(scene, "Nobody", {0, 0, 0}, stamp), nullptr);
}

}  // namespace
