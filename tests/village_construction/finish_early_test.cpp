// Finishing a construction early for gems, gold or elixir: the price, what each currency
// buys, short currency, a second tap, and the barracks' troop unlock.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>

#include "construction_scene.h"
#include "engine/data/registry.h"
#include "village/construction/finish_price.h"

namespace {

using construction_test::SiteGame;

// Ends a running construction early in a small scene and checks what was paid and what changed.
// The scene tests first save a running upgrade with upgradeRunning, then load it and step two
// frames, so the price has been computed and drawn before it is read or a tap is made. The price
// formula is also called on its own, at its floor and at its ceiling. The tap cases share one
// fixture and run once per currency, comparing the balance, level, builder slot and experience.
// The last suite completes a building by either route and checks what that does to heroblock.
struct PriceCase {
  const char* name;
  float duration;
  int level;
  int price;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// PriceCase; without it a failing case is printed as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
  *os << c.name;
}

class FinishPrice : public testing::TestWithParam<PriceCase> {};

// Worked cases: 3600 s gives 2 per level, times level 4 is 8; 432000 s is 120 hours, so 240 per
// level, times 12 is 2880. 60 s gives far less than 1 per level and is raised to 1.
TEST_P(FinishPrice, IsTwoGemsPerHourPerLevelAtLeastOnePerLevel) {
  const PriceCase& c = GetParam();
  SiteGame site;
  site.upgradeRunning(c.level, 1, c.duration);
  site.load();
  site.game.step(2);  // the label shows the price of the previous frame
  EXPECT_EQ(site.timer().custo, c.price);
  EXPECT_EQ(site.game.get("/Price").getComponent<engine::UiText>()->text, std::to_string(c.price));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishPrice,
    testing::Values(PriceCase{"OneMinuteAtLevel1", 60.0f, 1, 1},
                    PriceCase{"OneHourAtLevel4", 3600.0f, 4, 8},
                    PriceCase{"FiveDaysAtLevel12", 432000.0f, 12, 2880},
                    PriceCase{"HalfAnHourAtLevel3", 1800.0f, 3, 3},
                    PriceCase{"NinetyMinutesRoundsDownPerLevel", 5400.0f, 2, 6}),
    [](const testing::TestParamInfo<PriceCase>& i) { return std::string(i.param.name); });

// The floor applies before the multiplication by the level: 5400 s is 1.5 hours, so 3 per level,
// and level 5 pays 15.
TEST(FinishPriceFormula, PerLevelPriceIsRaisedToOne) {
  EXPECT_FLOAT_EQ(village::finishPricePerLevel(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(village::finishPricePerLevel(7200.0f), 4.0f);
  EXPECT_EQ(village::finishPrice(village::finishPricePerLevel(5400.0f), 5), 15);
}

TEST(FinishPriceFormula, ExtremeLevelsAndDurationsStopAtTheLargestPrice) {
  // 5 days at level 20,000,000 and a level past the 32-bit range of a price would wrap negative.
  EXPECT_EQ(village::finishPrice(village::finishPricePerLevel(432000.0f), 20000000), INT_MAX);
  // Here the per-level price alone is already beyond the range of int. Converting such a float to
  // int is undefined in C++, so the limit has to be applied before the conversion.
  EXPECT_EQ(village::finishPrice(3.0e38f, 1), INT_MAX);
  EXPECT_EQ(village::finishPrice(240.0f, INT_MAX), INT_MAX);
}

/// An upgrade from level 4 for an hour with builder slot 1: the finishing price is 8.
constexpr int kLevel = 4;
constexpr int kPrice = 8;

// One row per currency: operation is the method name handed to invokeMethod, currency the
// preference key that holds the balance.
struct FinishCase {
  const char* name;
  const char* operation;
  const char* currency;
  bool levelAtOnce;  ///< gems: level and builder at once; gold, elixir: when the end passes
};

void PrintTo(const FinishCase& c, std::ostream* os) {
  *os << c.name;
}

class FinishEarly : public testing::TestWithParam<FinishCase> {
 protected:
  // Preferences are written before the load so that the components start on a running upgrade. The
  // balance is left to each test, which writes it just before the tap with no frame in between, so
  // the tap has to work from the current preference. The experience starts at 50 so that a change
  // would show.
  void SetUp() override {
    site.upgradeRunning(kLevel, 1, 3600.0f);
    site.game.prefs.setInt("xp", 50);
    site.load();
    site.game.step(2);
  }
  // Calling by name lets one test body drive all three operations; nullopt means no argument is
  // passed.
  void finish() { engine::invokeMethod(site.timer(), GetParam().operation, std::nullopt); }
  int currency() { return site.game.i(GetParam().currency); }

  SiteGame site;
};

// All currencies set build to 2 at once. Gems also raise the level from 4 to 5 and free builder 1,
// while gold and elixir leave level 4 and the busy builder for the moment the original end passes.
TEST_P(FinishEarly, PaysTheFinishingPriceAndCompletes) {
  const FinishCase& c = GetParam();
  site.game.prefs.setInt(c.currency, 100);
  finish();
  EXPECT_EQ(currency(), 100 - kPrice);
  EXPECT_EQ(site.get("build"), 2);
  EXPECT_FALSE(site.shown("/Finish panel"));
  EXPECT_TRUE(site.shown("/Sound"));
  EXPECT_FALSE(site.shown("/Not enough"));
  EXPECT_EQ(site.get("nivel"), c.levelAtOnce ? kLevel + 1 : kLevel);
  EXPECT_EQ(site.game.i("builder1"), c.levelAtOnce ? 0 : 1);
  // One more frame checks that the countdown neither adds another level after gems nor hands the
  // level out early after gold or elixir.
  site.game.step();
  EXPECT_EQ(site.get("nivel"), c.levelAtOnce ? kLevel + 1 : kLevel);
  EXPECT_EQ(site.game.i("xp"), 50);  // finishing early earns no experience
}

TEST_P(FinishEarly, BuilderAndLevelFollowWhenTheEndPasses) {
  const FinishCase& c = GetParam();
  site.game.prefs.setInt(c.currency, 100);
  finish();
  // 3500 s is still inside the 3600 s of the upgrade, so a gold or elixir builder must be busy;
  // the next 200 s carry the clock past the end. For gems the same wait checks that the passing
  // end does not raise level 5 to 6.
  site.game.run(3500.0);
  EXPECT_EQ(site.game.i("builder1"), c.levelAtOnce ? 0 : 1);
  site.game.run(200.0);
  EXPECT_EQ(site.game.i("builder1"), 0);
  EXPECT_EQ(site.get("construindo"), 0);
  EXPECT_EQ(site.get("nivel"), kLevel + 1);
  EXPECT_EQ(site.get("build"), 2);
  EXPECT_EQ(site.game.i("xp"), 50);
  EXPECT_EQ(site.label(1), "Completed!");
}

TEST_P(FinishEarly, ShortCurrencyShowsTheNoticeAndChangesNothing) {
  const FinishCase& c = GetParam();
  // One below the price of 8, the nearest balance that must be refused.
  site.game.prefs.setInt(c.currency, kPrice - 1);
  finish();
  EXPECT_TRUE(site.shown("/Not enough"));
  EXPECT_EQ(currency(), kPrice - 1);
  EXPECT_EQ(site.get("build"), 1);
  EXPECT_EQ(site.get("nivel"), kLevel);
  EXPECT_EQ(site.game.i("builder1"), 1);
  EXPECT_TRUE(site.shown("/Finish panel"));
  EXPECT_FALSE(site.shown("/Sound"));
}

TEST_P(FinishEarly, ASecondTapDoesNothing) {
  const FinishCase& c = GetParam();
  site.game.prefs.setInt(c.currency, 100);
  finish();
  // The frame in between lets the components see the finished state. The balance left is 92,
  // enough to pay again, so the second tap has to be refused because of the state and not for lack
  // of currency.
  site.game.step();
  finish();
  EXPECT_EQ(currency(), 100 - kPrice);
  EXPECT_EQ(site.get("nivel"), c.levelAtOnce ? kLevel + 1 : kLevel);
}

// The comparison with the price has to include equality: 8 against 8 pays and leaves 0.
TEST_P(FinishEarly, ExactPriceIsEnough) {
  site.game.prefs.setInt(GetParam().currency, kPrice);
  finish();
  EXPECT_EQ(currency(), 0);
  EXPECT_EQ(site.get("build"), 2);
}

INSTANTIATE_TEST_SUITE_P(Currencies, FinishEarly,
                         testing::Values(FinishCase{"Gems", "concluir", "gema", true},
                                         FinishCase{"Gold", "concluir2", "moeda", false},
                                         FinishCase{"Elixir", "concluir3", "elixir", false}),
                         [](const testing::TestParamInfo<FinishCase>& i) {
                           return std::string(i.param.name);
                         });

TEST(FinishEarlyThenUpgrade, BuilderStillOnSiteLeavesWithHisLevelWhenTheNextUpgradeStarts) {
  SiteGame site;
  site.upgradeRunning(kLevel, 1, 3600.0f);
  site.game.prefs.setInt("moeda", 100);
  site.load();
  site.game.step(2);
  site.timer().concluir2();
  site.game.step();
  // The next upgrade starts with slot 2 before the hour is over.
  site.set("construindo", 2);
  site.game.prefs.setInt("builder2", 1);
  // After paying gold, level 4 and builder 1 are still pending when construindo is overwritten
  // with slot 2. The next frame must settle the old upgrade first, giving level 5 and freeing slot
  // 1, without ending the new one, which keeps build 1 and slot 2.
  site.set("build", 1);
  site.game.step();
  EXPECT_EQ(site.game.i("builder1"), 0);
  EXPECT_EQ(site.game.i("builder2"), 1);
  EXPECT_EQ(site.get("nivel"), kLevel + 1);
  EXPECT_EQ(site.get("build"), 1);
}

struct UnlockCase {
  const char* name;
  int tipo;
  int level;      ///< before completion
  int heroblock;  ///< before completion
  bool withGems;  ///< finished early with gems, else the countdown ends
  int heroblockAfter;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
  *os << c.name;
}

class BarracksUnlock : public testing::TestWithParam<UnlockCase> {};

// The count rises by one per completion and not beyond the new level. From level 3 a count of 2
// becomes 3, not 4; a count of 4 at new level 4 stays 4; and a count above the new level is not
// lowered. The row with tipo 29 keeps its 2.
TEST_P(BarracksUnlock, UnlocksOneTroopKindUpToTheNewLevel) {
  const UnlockCase& c = GetParam();
  SiteGame site(c.tipo);
  // 900 s is half a unit per level, raised to 1, so at level 3 the price is 3 and the 1000 gems
  // set below are plenty.
  site.upgradeRunning(c.level, 1, 900.0f);
  site.game.prefs.setInt("heroblock", c.heroblock);
  site.game.prefs.setInt("gema", 1000);
  site.load();
  site.game.step(2);
  if (c.withGems) {
    site.timer().concluir();
  } else {
    site.game.run(901.0);
  }
  // Both routes get another second of frames after completion, so the unlock may happen in a later
  // frame than the level.
  site.game.run(1.0);
  EXPECT_EQ(site.get("nivel"), c.level + 1);
  EXPECT_EQ(site.game.i("heroblock"), c.heroblockAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarracksUnlock,
    testing::Values(UnlockCase{"BarracksCompletes", 40, 3, 2, false, 3},
                    UnlockCase{"BarracksFinishedWithGems", 42, 3, 2, true, 3},
                    UnlockCase{"BarracksAtTheUnlockedCount", 43, 3, 4, true, 4},
                    UnlockCase{"BarracksBelowTheUnlockedCount", 41, 1, 4, false, 4},
                    UnlockCase{"CannonUnlocksNothing", 29, 3, 2, false, 2}),
    [](const testing::TestParamInfo<UnlockCase>& i) { return std::string(i.param.name); });

}  // namespace
