// In the "gameplay" scene the counters show the building slots, and the town hall's level sets
// how many of each kind the shop may sell.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui.h"
#include "village_scene.h"

namespace village_scene {
namespace {

// Runs once per kind returned by countedKinds(), so the body can rely on the kind having a
// preference to write.
class CountersOfKind : public testing::TestWithParam<Kind> {};

TEST_P(CountersOfKind, SlotKIsShownExactlyWhileTheCounterIsAtLeastK) {
  const Kind& kind = GetParam();
  GameHarness g;
  ASSERT_TRUE(g.load("gameplay"));
  const int slots = static_cast<int>(kind.ids.size());
  // The order matters: the count rises and then falls, so slots must hide again as well as appear.
  // After the full count, 2 keeps slots 1 and 2 and must hide any higher ones.
  for (int count : {0, 1, slots - 1, slots, 2, 0}) {  // bought up to the last slot, then a reset
    g.prefs.setInt(kind.counter, count);
    // Only one frame passes after the write, so a slot that reacted later than the next frame
    // would fail here.
    g.step();
    for (int k = 1; k <= slots; ++k) {
      // Slots are numbered from 1 while ids is indexed from 0. With a count of 0, slot 1 of a kind
      // that always stands is still expected, and slot 2 is not.
      const bool expected = count >= k || (kind.firstAlwaysStands && k == 1);
      EXPECT_EQ(shown(g, slotPath(kind, kind.ids[k - 1])), expected)
          << slotPath(kind, kind.ids[k - 1]) << " with \"" << kind.counter << "\" = " << count;
      // Converting to std::string compares the characters; == on two C strings would compare their
      // addresses.
      if (std::string(kind.counter) == "hut") {
        EXPECT_EQ(shown(g, "/Builder " + std::to_string(k)), expected)
            << "the builder of hut " << k << " comes with it";
      }
    }
  }
}

// Keeps the kinds whose counter name is not empty, testing its first character. The pointer itself
// must not be null. A kind without a counter has nothing for CountersOfKind to vary.
std::vector<Kind> countedKinds() {
  std::vector<Kind> counted;
  for (const Kind& k : kinds()) {
    if (*k.counter) counted.push_back(k);
  }
  return counted;
}

INSTANTIATE_TEST_SUITE_P(GameplayScene, CountersOfKind, testing::ValuesIn(countedKinds()),
                         kindName);

// No new game is written first, so the hall has to show without any preference set by the test.
TEST(GameplayScene, TheTownHallAlwaysStands) {
  GameHarness g;
  ASSERT_TRUE(g.load("gameplay"));
  g.step();
  EXPECT_TRUE(shown(g, "/Town Hall 100"));
}

TEST(GameplayScene, ANewVillageShowsItsStartingBuildingsAndNothingElse) {
  GameHarness g;
  writeNewGame(g);
  ASSERT_TRUE(g.load("gameplay"));
  g.run(2.0);
  for (const char* path :
       {"/Gold Mine 1", "/Builder's Hut 15", "/Builder 1", "/Army Camp 36", "/Town Hall 100"}) {
    EXPECT_TRUE(shown(g, path)) << path;
  }
  for (const Kind& k : kinds()) {
    // Starts at the second slot, because the first may stand from the beginning; the check after
    // this loop covers it for the other kinds.
    for (std::size_t s = 1; s < k.ids.size(); ++s) {
      EXPECT_FALSE(shown(g, slotPath(k, k.ids[s]))) << slotPath(k, k.ids[s]);
    }
    if (!k.firstAlwaysStands) {
      EXPECT_FALSE(shown(g, slotPath(k, k.ids[0]))) << k.name;
    }
  }
  EXPECT_EQ(g.i("construtor1"), 1) << "the first hut's builder exists";
  EXPECT_EQ(g.i("construtor2"), 0);
  // The town hall stands complete at level 1, the first gold mine is built at once.
  EXPECT_EQ(g.i("build100"), 2);
  EXPECT_EQ(g.i("nivel100"), 1);
  EXPECT_EQ(g.i("build1"), 2);
  EXPECT_EQ(g.i("nivel1"), 1);
}

TEST(GameplayScene, TheTutorialCannonIsBuilding30) {
  GameHarness g;
  writeNewGame(g);
  ASSERT_TRUE(g.load("gameplay"));
  g.run(1.5);
  // What the tutorial's cannon purchase writes.
  g.prefs.setInt("build30", 1);
  // With a count of 1 the slot that appears is 30 and not 29, so the order in which cannons fill
  // up does not follow their numbers.
  g.prefs.setInt("wp_cannon", 1);
  g.step(2);
  EXPECT_TRUE(shown(g, "/Cannon 30"));
  EXPECT_FALSE(shown(g, "/Cannon 29"));
  EXPECT_TRUE(shown(g, "/Cannon 30/Scaffold")) << "the cannon is being built";
  // Two seconds more than the building time leave room for the change of build30 from 1 (in
  // progress) to 2 (finished).
  g.run(12.0);  // a new cannon takes 10 s
  EXPECT_EQ(g.i("build30"), 2);
  EXPECT_FALSE(shown(g, "/Cannon 30/Scaffold"));
  EXPECT_TRUE(shown(g, "/Cannon 30/Model"));
}

/// A few limits as the game design gives them, by town-hall level 1..10.
struct LimitsRow {
  // The fields are filled by position, so their order must match the columns of kLimits.
  int level;
  int mine, cannon, cannon2, bomb, tesla, muro;
};
// Each number is the total allowed at that level, not an increase: walls go from 250 at level 9 to
// 275 at level 10.
const LimitsRow kLimits[] = {
    {1, 1, 2, 0, 0, 0, 0},    {2, 2, 2, 0, 0, 0, 25},  {3, 3, 2, 0, 2, 0, 50},
    {4, 4, 2, 1, 2, 0, 75},   {5, 5, 3, 1, 4, 0, 100}, {6, 6, 3, 2, 4, 0, 125},
    {7, 6, 5, 3, 6, 2, 175},  {8, 6, 5, 3, 6, 3, 225}, {9, 6, 6, 4, 7, 4, 250},
    {10, 7, 7, 5, 8, 4, 275},
};
// gtest finds this through argument-dependent lookup, so it must stay in the namespace of
// LimitsRow; without it a failure would print the row as raw bytes.
void PrintTo(const LimitsRow& r, std::ostream* os) {
  *os << "town-hall level " << r.level;
}

class LimitsAtTownHall : public testing::TestWithParam<LimitsRow> {};

TEST_P(LimitsAtTownHall, TheSceneWritesTheShopLimitsOfTheLevel) {
  const LimitsRow& row = GetParam();
  GameHarness g;
  g.prefs.setInt("nivel100", row.level);
  // Marks the hall as finished, so the saved level counts from the start instead of the hall first
  // being built.
  g.prefs.setInt("build100", 2);
  ASSERT_TRUE(g.load("gameplay"));
  g.run(1.5);  // past the town hall's level check
  // Guards the checks below: if loading changed the level, the limits would belong to another row.
  EXPECT_EQ(g.i("nivel100"), row.level);
  EXPECT_EQ(g.i("maxtotalmine"), row.mine);
  EXPECT_EQ(g.i("maxtotalcannon"), row.cannon);
  EXPECT_EQ(g.i("maxtotalcannon2"), row.cannon2);
  EXPECT_EQ(g.i("maxtotalbomb"), row.bomb);
  EXPECT_EQ(g.i("maxtotaltesla"), row.tesla);
  EXPECT_EQ(g.i("maxtotalmuro"), row.muro);
}

INSTANTIATE_TEST_SUITE_P(GameplayScene, LimitsAtTownHall, testing::ValuesIn(kLimits),
                         [](const testing::TestParamInfo<LimitsRow>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique; the level gives, for example, TownHallLevel7.
                           return "TownHallLevel" + std::to_string(info.param.level);
                         });

TEST(GameplayScene, ANewTownHallAllowsTheLimitsOfLevelOne) {
  GameHarness g;
  writeNewGame(g);
  ASSERT_TRUE(g.load("gameplay"));
  // The zero has to be read after a single frame, because the run that follows takes the hall to
  // level 1 and its limits are written.
  g.step();
  EXPECT_EQ(g.i("maxtotalmine"), 0) << "nothing can be bought before the town hall stands";
  g.run(1.5);
  EXPECT_EQ(g.i("maxtotalmine"), 1);
  EXPECT_EQ(g.i("maxtotalcannon"), 2);
  EXPECT_EQ(g.i("maxtotalcannon2"), 0);
}

TEST(GameplayScene, TheShopSellsASecondGoldMineOnceTheTownHallAllowsIt) {
  GameHarness g;
  writeNewGame(g);
  g.prefs.setInt("tutorial1", 30);  // the village HUD, not the tutorial's
  g.prefs.setInt("nivel100", 1);
  g.prefs.setInt("build100", 2);
  ASSERT_TRUE(g.load("gameplay"));
  g.step(2);
  const std::string card = "/Village HUD/Shop/Resources/Cards/Gold Mine";
  ASSERT_TRUE(g.press("/Village HUD/UIgame/Shop Button"));
  ASSERT_TRUE(g.press("/Village HUD/Shop/Categories/Resources"));
  g.step(2);
  ASSERT_TRUE(shown(g, card));
  // Reads the label afresh at each call, since the count changes during the test. The object must
  // have a UiText, as the result is dereferenced at once.
  auto text = [&](const std::string& path) {
    return g.get(path).getComponent<engine::UiText>()->text;
  };
  // Owned over allowed: one mine against the level 1 limit of one, so the card shows Full in place
  // of Buy.
  EXPECT_EQ(text(card + "/Count"), "1/1");
  EXPECT_TRUE(shown(g, card + "/Full"));
  EXPECT_FALSE(shown(g, card + "/Buy"));

  // Raising the level in the running scene lifts the mine limit to 2, so the card must follow
  // without a reload.
  g.prefs.setInt("nivel100", 2);
  g.step(2);
  EXPECT_EQ(text(card + "/Count"), "1/2");
  // Taken just before the purchase, so the check measures the price of 150 whatever the village
  // started with.
  const int elixir = g.i("elixir");
  ASSERT_TRUE(g.press(card + "/Buy"));
  EXPECT_EQ(g.i("elixir"), elixir - 150);
  EXPECT_EQ(g.i("mine"), 2);
  g.step();
  EXPECT_TRUE(shown(g, "/Gold Mine 2")) << "the next gold-mine slot is shown";
  EXPECT_TRUE(shown(g, "/Village HUD/Shop"));
  g.run(0.1);
  EXPECT_FALSE(shown(g, "/Village HUD/Shop")) << "the shop closes 0.1 s after the purchase";
  // The new mine needs no time at level 0: it stands built, for 10 experience.
  g.step(2);
  EXPECT_EQ(g.i("build2"), 2);
  EXPECT_EQ(g.i("nivel2"), 1);
}

}  // namespace
}  // namespace village_scene
