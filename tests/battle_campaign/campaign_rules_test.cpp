// The campaign and online rules as tables: prices by town-hall level, which loot pool a battle
// takes from, how a level button looks and what the star total reads.
#include <gtest/gtest.h>

#include "battle/campaign/campaign_rules.h"
#include "platform/prefs/prefs_store.h"

namespace {

// Checks the campaign's rule functions without loading a scene: each test runs its inputs against
// expected results, and the streamed inputs name the row that failed. Only the loot pool test
// needs a PrefsStore, since a pool comes back as keys that the store turns into names. The tests
// share no state.
TEST(CampaignRules, AnOnlineBattleCosts50GoldPerTownHallLevel) {
  struct Case {
    int hall, price;
  };
  for (const Case c : {Case{0, 0}, Case{1, 50}, Case{3, 150}, Case{7, 350}, Case{10, 500}}) {
    EXPECT_EQ(battle::onlinePrice(c.hall), c.price) << c.hall;
  }
}

// Level 0 drops the number from the key only once the tutorial value has moved on: 30 with level 0
// gives saque_moeda, while 12 with level 0 gives saque_moeda0.
TEST(CampaignRules, ABattleTakesFromTheOnlinePoolsOnlyAtLevel0AfterTheTutorial) {
  struct Case {
    int tutorial, level;
    const char *gold, *elixir;
  };
  platform::PrefsStore prefs;
  for (const Case c : {Case{30, 0, "saque_moeda", "saque_elixir"},    // online battle
                       Case{30, 3, "saque_moeda3", "saque_elixir3"},  // campaign level 3
                       Case{30, 12, "saque_moeda12", "saque_elixir12"},
                       Case{12, 0, "saque_moeda0", "saque_elixir0"},  // tutorial battle
                       Case{28, 2, "saque_moeda2", "saque_elixir2"}}) {
    const battle::LootPool p = battle::lootPool(prefs, c.tutorial, c.level);
    EXPECT_EQ(prefs.keyName(p.gold), c.gold) << c.tutorial << "/" << c.level;
    EXPECT_EQ(prefs.keyName(p.elixir), c.elixir) << c.tutorial << "/" << c.level;
  }
}

// The highest open level is itself open: 3 of 3 is, 4 of 3 is not. A locked level shows no stars
// even when some are stored, and stored stars are capped, so 7 shows as 3.
TEST(CampaignRules, ALevelIsLockedAboveTheHighestOpenLevel) {
  struct Case {
    int level, open, stars;
    bool shownOpen;
    int shownStars;
  };
  for (const Case c : {Case{4, 3, 0, false, 0}, Case{4, 3, 2, false, 0}, Case{3, 3, 0, true, 0},
                       Case{1, 5, 3, true, 3}, Case{2, 5, 2, true, 2}, Case{12, 12, 1, true, 1},
                       Case{1, 0, 0, false, 0}, Case{5, 9, 7, true, 3}}) {
    const battle::LevelLook look = battle::levelLook(c.level, c.open, c.stars);
    EXPECT_EQ(look.open, c.shownOpen) << c.level << " with " << c.open << " open";
    EXPECT_EQ(look.stars, c.shownStars) << c.level << " with " << c.stars << " stars";
  }
}

TEST(CampaignRules, TheStarTotalIsOutOf36) {
  EXPECT_EQ(battle::starTotalText(0), "0/36");
  EXPECT_EQ(battle::starTotalText(6), "6/36");
  EXPECT_EQ(battle::starTotalText(36), "36/36");
}

}  // namespace
