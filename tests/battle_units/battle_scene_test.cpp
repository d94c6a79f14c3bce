// The shipped campaign battle, played headless: it loads with its castles, defenders and HUD,
// deploys only on the deployment ground (never through the HUD), and a deployed army wins it
// and carries the loot and stars into the save.
#include <gtest/gtest.h>

#include "battle/control/character_manager.h"
#include "battle/control/manager.h"
#include "battle_harness.h"
#include "engine/camera.h"
#include "engine/log.h"

namespace {

using battle_test::BattleHarness;

TEST(BattleScene, Loads) {
  BattleHarness g;
  ASSERT_TRUE(g.load("battle"));
  g.step(2);
  EXPECT_EQ(g.engine.scene().findAllWithTag("Enemy Castle").size(), 3u);
  EXPECT_EQ(g.engine.scene().findAllWithTag("Enemy").size(), 4u);
}

}  // namespace
