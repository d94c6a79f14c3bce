// The construction marker: taking a new site over, claiming walking builders by tag, sending
// them home after completion; and a new level-0 gold mine built from its first frame.
#include <gtest/gtest.h>

#include "construction_scene.h"
#include "village/producers/producer.h"

namespace {

using construction_test::SiteGame;

// Steps a building site frame by frame and reads what its marker does from the saved preferences
// and the marker's tag. In the builder preferences 1 means idle and 2 means claimed; a tag
// progressN names the builder claimed last, and completed means the site calls nobody. Most tests
// set the site and the builders before loading, because the first frame already acts on them. The
// two gold mine tests at the end add the producer component and follow a mine from its start or
// its tap to the finished level.
std::string builder(int n) {
  return "temevolucao" + std::to_string(n);
}

void allBuildersIdle(SiteGame& site) {
  for (int n = 1; n <= 5; ++n) site.game.prefs.setInt(builder(n), 1);
}

// After frame 2, for example, builders 1 and 2 hold 2, builders 3 to 5 still hold 1, and the tag
// is progress2. Once nobody is idle the last tag stays.
TEST(Marker, SiteUnderConstructionClaimsOneIdleBuilderPerFrame) {
  SiteGame site;
  site.upgradeRunning(2, 1, 3600.0f);
  allBuildersIdle(site);
  site.load();
  for (int frame = 1; frame <= 5; ++frame) {
    site.game.step();
    EXPECT_TRUE(site.marker().activeSelf());
    EXPECT_EQ(site.marker().tag(), "progress" + std::to_string(frame));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(site.game.i(builder(n)), n <= frame ? 2 : 1) << n;
  }
  site.game.step(3);
  EXPECT_EQ(site.marker().tag(), "progress5");
}

TEST(Marker, BuilderWhoWentHomeIsClaimedAgainAndTheSiteTakesHisTag) {
  SiteGame site;
  site.upgradeRunning(2, 1, 3600.0f);
  allBuildersIdle(site);
  site.load();
  site.game.step(5);
  // Builder 3 no longer finds "progress3" and sets himself idle.
  site.game.prefs.setInt(builder(3), 1);
  // One frame is enough to claim him again. The tag goes from progress5 back to progress3, so it
  // follows the latest claim and not the highest number.
  site.game.step();
  EXPECT_EQ(site.game.i(builder(3)), 2);
  EXPECT_EQ(site.marker().tag(), "progress3");
}

TEST(Marker, NeverStartedSiteClaimsOneBuilderOnly) {
  SiteGame site;
  site.set("build", 2);
  site.set("nivel", 1);
  site.game.prefs.setFloat("tempobuild2", 3600.0f);
  allBuildersIdle(site);
  site.load();
  site.game.step();
  // The village is reset to never built while the scene runs.
  site.set("build", 0);
  // Five frames would be enough to claim all five builders on a running site; here block is set to
  // 1 with the first claim and holds the rest back.
  site.game.step(5);
  EXPECT_TRUE(site.marker().activeSelf());
  EXPECT_EQ(site.game.i(builder(1)), 2);
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(site.game.i(builder(n)), 1) << n;
  EXPECT_EQ(site.game.component<village::tagReforma>("Site").block, 1);
  EXPECT_EQ(site.marker().tag(), "completed");  // a new site's marker keeps its tag
}

TEST(Marker, TakesANewSiteOverInItsFirstFrame) {
  SiteGame site;
  site.game.prefs.setFloat("tempobuild2", 600.0f);
  site.load();
  EXPECT_EQ(site.get("build"), 0);
  site.game.step();
  EXPECT_EQ(site.get("build"), 1);
  EXPECT_TRUE(site.marker().activeSelf());
  // Just past the 600 s saved as the duration, so the site taken over has completed and gained its
  // first level.
  site.game.run(601.0);
  EXPECT_EQ(site.get("build"), 2);
  EXPECT_EQ(site.get("nivel"), 1);
  EXPECT_EQ(site.game.i("xp"), 20);  // the marker had started it
}

TEST(Marker, LeavesACompleteBuildingAloneAndSendsEveryBuilderHome) {
  SiteGame site;
  site.set("build", 2);
  site.set("nivel", 3);
  allBuildersIdle(site);
  site.load();
  // The marker is shown by hand first, so finding it hidden afterwards proves that the component
  // hid it.
  site.game.get("/Site/Marcador").setActive(true);
  site.game.step(3);
  EXPECT_EQ(site.get("build"), 2);
  EXPECT_EQ(site.get("nivel"), 3);
  EXPECT_FALSE(site.marker().activeSelf());
  EXPECT_EQ(site.marker().tag(), "completed");
  // All builders were idle at the start, so a single wrong claim would leave a 2 here.
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(site.game.i(builder(n)), 1) << n;
}

TEST(Marker, CompletionRetagsTheSite) {
  SiteGame site;
  site.upgradeRunning(2, 1, 60.0f);
  allBuildersIdle(site);
  site.load();
  site.game.step();
  ASSERT_EQ(site.marker().tag(), "progress1");
  site.game.run(61.0);
  EXPECT_EQ(site.marker().tag(), "completed");
  EXPECT_FALSE(site.marker().activeSelf());
}

// The experience goes from 5 to 15 in the first frame. The five frames after it check that neither
// the level nor the reward is given twice.
TEST(NewGoldMine, AtLevelZeroIsBuiltInItsFirstFrameForTenExperience) {
  SiteGame site(3);
  site.game.prefs.setInt("xp", 5);
  site.load(construction_test::withBuilding(R"({"type": "goldmine", "tipo": 3},)"));
  site.game.step();
  EXPECT_EQ(site.get("nivel"), 1);
  EXPECT_EQ(site.get("build"), 2);
  EXPECT_EQ(site.game.i("xp"), 15);
  site.game.step(5);
  EXPECT_EQ(site.get("nivel"), 1);
  EXPECT_EQ(site.game.i("xp"), 15);
  // From the next frame the mine writes the row of level 1.
  EXPECT_FLOAT_EQ(site.game.f("tempobuild3"), 60.0f);
}

TEST(GoldMineUpgrade, RunsFromTheTapToCompletion) {
  SiteGame site(1);
  site.set("nivel", 1);
  site.set("build", 2);
  site.game.prefs.setInt("construtor1", 1);
  site.game.prefs.setInt("elixir", 1000);
  site.game.prefs.setInt("xp", 0);
  site.load(construction_test::withBuilding(R"({"type": "goldmine", "tipo": 1},)"));
  site.game.step(2);
  site.game.component<village::goldmine>("Site").upgrade();
  ASSERT_EQ(site.get("build"), 1);
  ASSERT_EQ(site.game.i("builder1"), 1);
  // The upgrade from level 1 costs 150 elixir, taken at the tap.
  EXPECT_EQ(site.game.i("elixir"), 850);
  // 59 s is inside the 60 s of the level 1 row and the 2 s below pass its end, so the two checks
  // enclose the moment of completion.
  site.game.run(59.0);
  EXPECT_EQ(site.get("build"), 1);
  site.game.run(2.0);
  EXPECT_EQ(site.get("build"), 2);
  EXPECT_EQ(site.get("nivel"), 2);
  EXPECT_EQ(site.game.i("builder1"), 0);
  EXPECT_EQ(site.game.i("xp"), 20);
  site.game.step();
  // One frame after completion the mine has written the duration for level 2, ready for the next
  // upgrade.
  EXPECT_FLOAT_EQ(site.game.f("tempobuild1"), 300.0f);
}

}  // namespace
