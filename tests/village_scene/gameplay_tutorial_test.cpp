// A new village shows the tutorial notice instead of the normal HUD; its button finishes the
// tutorial and reopens the village, where the new-game reset no longer rewrites anything and
// the HUD shows its shop and battle buttons.
#include <gtest/gtest.h>

#include "village_scene.h"

namespace village_scene {
namespace {

TEST(GameplayTutorialNotice, NewVillageShowsTheNoticeAndItsButtonFinishesTheTutorial) {
  GameHarness g;
  writeNewGame(g);
  ASSERT_TRUE(g.load("gameplay"));
  g.run(0.5);
  EXPECT_TRUE(shown(g, "/Tutorial Notice"));
  EXPECT_FALSE(shown(g, "/Village HUD/UIgame"));

  ASSERT_TRUE(g.press("/Tutorial Notice/Start"));
  g.run(0.5);
  EXPECT_EQ(g.i("tutorial1"), 30);
  EXPECT_FALSE(shown(g, "/Tutorial Notice"));
  EXPECT_TRUE(shown(g, "/Village HUD/UIgame"));
  EXPECT_TRUE(shown(g, "/Village HUD/UIgame/Shop Button"));
}

TEST(GameplayTutorialNotice, FinishedTutorialNeverShowsTheNotice) {
  GameHarness g;
  writeNewGame(g);
  g.prefs.setInt("tutorial1", 30);
  ASSERT_TRUE(g.load("gameplay"));
  g.run(0.5);
  EXPECT_FALSE(shown(g, "/Tutorial Notice"));
  EXPECT_TRUE(shown(g, "/Village HUD/UIgame"));
}

}  // namespace
}  // namespace village_scene
