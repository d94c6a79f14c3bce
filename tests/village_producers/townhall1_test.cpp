// TownHall1: its own gold capacity table, the instant upgrade for gold without a builder, the
// touch, the level check and its countdown.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "building_test_scene.h"
#include "engine/data/registry.h"
#include "engine/log.h"
#include "platform/clock/date_time.h"
#include "producer_test_scene.h"
#include "save_snapshot.h"
#include "support/game_harness.h"
#include "village/producers/townhall1.h"

namespace {

using producer_test::key;
using producer_test::snapshot;

// Runs one town hall in a small test scene and checks what it does to the save, to its labels and
// effects, and to its own fields. HallGame writes the starting level, price and gold, then loads
// the scene; the tests step frames or run seconds and call the operations by name. Keys of this
// building are a prefix joined with kId, so the scene and the save must be given the same id.
// Comparing whole snapshots of the save shows that an action touched no other key.
constexpr int kId = 100;

class HallGame {
 public:
  // The save is filled before loadJson, so the component finds its values from its first frame on.
  // Leaving out the price writes no key at all, which is not the same as a price of 0: the
  // capacity test needs the key absent, while the free upgrade test needs a stored 0.
  explicit HallGame(int level, std::optional<int> price = std::nullopt, int moeda = 0,
                    float tempogeral = 60.0f) {
    engine::setLogToStderr(false);
    game.prefs.setInt(key("nivel", kId), level);
    if (price) game.prefs.setInt(key("custoevolucao", kId), *price);
    game.prefs.setInt("moeda", moeda);
    game.loadJson(producer_test::townHallScene(kId, tempogeral));
  }
  // The switch outlives this object, so it is set back here for the tests that run afterwards.
  ~HallGame() { engine::setLogToStderr(true); }

  village::TownHall1& hall() { return game.component<village::TownHall1>("Hall"); }
  void upgrade() { engine::invokeMethod(hall(), "upgrade", std::nullopt); }
  bool shown(const std::string& name) { return game.get("/" + name).activeSelf(); }

  testing_support::GameHarness game;
};

// ---- capacity table -----------------------------------------------------------------------

struct CapacityCase {
  int level;
  // An empty value means that the key must not exist, which is different from a stored capacity of
  // 0.
  std::optional<int> maxgold;
};

void PrintTo(const CapacityCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

// Levels 10 and 11 stand on both sides of the table's last step, and 25 shows that the capacity
// stays at 2,000,000 beyond it.
const CapacityCase kCapacities[] = {
    {0, std::nullopt}, {1, 1'000},      {2, 2'500},      {3, 5'000},      {4, 50'000},
    {7, 350'000},      {10, 1'000'000}, {11, 2'000'000}, {25, 2'000'000},  // "11 and above"
};

class HallCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(HallCapacity, WritesTheGoldCapacityOfItsLevelAndNothingElse) {
  const CapacityCase& c = GetParam();
  HallGame g(c.level);
  // Two frames are enough for the capacity to be written but stay well short of one second. Run
  // longer, level 0 would turn into 1 and the first case would find a capacity of 1,000.
  g.game.step(2);  // before the level check
  const std::string maxgold = key("maxgold", kId);
  // The key is asked for first, so an absent one compares as empty and cannot be mistaken for a
  // number.
  const std::optional<int> written =
      g.game.prefs.has(maxgold) ? std::optional<int>(g.game.i(maxgold)) : std::nullopt;
  EXPECT_EQ(written, c.maxgold);
  // No other level-table key: its price is its own, not a table's.
  for (const char* prefix : {"hitpoint", "custoevolucao", "tempobuild", "maxelixir"}) {
    EXPECT_FALSE(g.game.prefs.has(key(prefix, kId))) << prefix;
  }
}

INSTANTIATE_TEST_SUITE_P(TownHall1, HallCapacity, ::testing::ValuesIn(kCapacities),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// ---- the instant upgrade ------------------------------------------------------------------

TEST(HallUpgrade, PaysGoldRaisesTheLevelAndMultipliesThePriceByTheNewLevel) {
  HallGame g(1, /*price=*/100, /*moeda=*/1'000);
  g.game.step(2);
  // Taken after two frames, so the capacity of level 1 is already in it. The comparison below then
  // has to come before the next frame, which raises maxgold to 2,500 as a fourth change.
  const auto before = snapshot(g.game.prefs);

  g.upgrade();

  auto expected = before;
  expected["moeda"] = "i:900";
  expected[key("nivel", kId)] = "i:2";
  expected[key("custoevolucao", kId)] = "i:200";
  EXPECT_EQ(snapshot(g.game.prefs), expected);  // no builder, no construction state
  EXPECT_EQ(g.hall().custoevolucao, 200);
  EXPECT_TRUE(g.shown("Upgrade effect"));

  g.game.step(2);
  EXPECT_EQ(g.game.i(key("maxgold", kId)), 2'500);
  EXPECT_EQ(g.game.component<engine::TextMesh>("Level").text, "Level 2");
  EXPECT_EQ(g.game.component<engine::UiText>("Price").text, "200");
  // The two checks enclose the effect's three seconds: it still shows after 2.8 s and two frames,
  // and another 0.3 s takes it past the end.
  g.game.run(2.8);
  EXPECT_TRUE(g.shown("Upgrade effect"));
  g.game.run(0.3);
  EXPECT_FALSE(g.shown("Upgrade effect"));
}

TEST(HallUpgrade, PriceGrowsAsTheProductOfTheLevelsReached) {
  HallGame g(1, /*price=*/10, /*moeda=*/1'000'000);
  g.game.step();
  std::vector<int> paid;
  // Each upgrade pays the current price and then multiplies it by the level just reached: 10 paid,
  // 10 x 2 = 20 paid, 20 x 3 = 60 paid, 60 x 4 = 240 paid, and 240 x 5 = 1,200 is left as the next
  // price.
  for (int upgrade = 0; upgrade < 4; ++upgrade) {
    const int before = g.game.i("moeda");
    g.upgrade();
    paid.push_back(before - g.game.i("moeda"));
    g.game.step();
  }
  // To 2 costs P, to 3 costs 2P, to 4 costs 6P, to 5 costs 24P.
  EXPECT_EQ(paid, (std::vector<int>{10, 20, 60, 240}));
  EXPECT_EQ(g.game.i(key("nivel", kId)), 5);
  EXPECT_EQ(g.game.i(key("custoevolucao", kId)), 1'200);
}

TEST(HallUpgrade, ShortOfGoldDoesNothingAndShowsNothing) {
  HallGame g(3, /*price=*/500, /*moeda=*/499);
  g.game.step(2);
  const auto before = snapshot(g.game.prefs);
  g.upgrade();
  EXPECT_EQ(snapshot(g.game.prefs), before);
  EXPECT_FALSE(g.shown("Upgrade effect"));
  // With exactly the price it upgrades.
  g.game.prefs.setInt("moeda", 500);
  // Level 3 becomes 4, so the new price is 500 x 4 = 2,000.
  g.upgrade();
  EXPECT_EQ(g.game.i("moeda"), 0);
  EXPECT_EQ(g.game.i(key("nivel", kId)), 4);
  EXPECT_EQ(g.game.i(key("custoevolucao", kId)), 2'000);
}

TEST(HallUpgrade, PriceZeroUpgradesForFreeAtEveryLevel) {
  HallGame g(1, /*price=*/0, /*moeda=*/0);
  g.game.step();
  // Zero times any level stays zero, so no press is refused. Twelve upgrades from level 1 reach
  // 13, past the last step of the capacity table.
  for (int upgrade = 0; upgrade < 12; ++upgrade) {
    g.upgrade();
    g.game.step();
  }
  EXPECT_EQ(g.game.i(key("nivel", kId)), 13);
  EXPECT_EQ(g.game.i("moeda"), 0);
  EXPECT_EQ(g.game.i(key("custoevolucao", kId)), 0);
  EXPECT_EQ(g.game.i(key("maxgold", kId)), 2'000'000);
}

TEST(HallUpgrade, TwoPressesInOneFramePayTwiceAndRiseTwice) {
  HallGame g(1, /*price=*/100, /*moeda=*/1'000);
  g.game.step();
  g.upgrade();
  g.upgrade();  // reads the save, not the frame's copies
  // The second press pays the price the first one stored, 100 x 2 = 200, and leaves 200 x 3 = 600.
  EXPECT_EQ(g.game.i("moeda"), 1'000 - 100 - 200);
  EXPECT_EQ(g.game.i(key("nivel", kId)), 3);
  EXPECT_EQ(g.game.i(key("custoevolucao", kId)), 600);
}

TEST(HallUpgrade, APriceTooLargeForTheSaveStopsAtTheLargestInsteadOfTurningNegative) {
  // The gold is the largest int so that the first upgrade can be paid: 1,147,483,647 remains. That
  // is less than the capped price of 2,147,483,647, so the second press is refused.
  HallGame g(2, /*price=*/1'000'000'000, /*moeda=*/INT_MAX);
  g.game.step();
  g.upgrade();  // 1e9 x 3 does not fit in the saved integer
  EXPECT_EQ(g.game.i(key("nivel", kId)), 3);
  EXPECT_EQ(g.game.i(key("custoevolucao", kId)), INT_MAX);
  // And so an upgrade never becomes free by wrapping round.
  const int moeda = g.game.i("moeda");
  g.upgrade();
  EXPECT_EQ(g.game.i("moeda"), moeda);
  EXPECT_EQ(g.game.i(key("nivel", kId)), 3);
}

// ---- touch, labels, level check -----------------------------------------------------------

TEST(HallTouch, SelectsBlocksDraggingForTwoSecondsAndHidesTheTouchEffect) {
  HallGame g(1);
  g.game.step();
  // The effect is switched on by hand, so that its hiding after the touch can be seen.
  g.game.get("/Touch effect").setActive(true);
  g.game.tap("Hall");
  EXPECT_EQ(g.game.i("building"), kId);
  EXPECT_EQ(g.game.i("blockdrag"), 1);
  g.game.run(1.9);
  EXPECT_EQ(g.game.i("blockdrag"), 1);
  EXPECT_TRUE(g.shown("Touch effect"));
  g.game.run(0.2);
  EXPECT_EQ(g.game.i("blockdrag"), 0);
  EXPECT_FALSE(g.shown("Touch effect"));
}

TEST(HallFrame, LabelsShowLevelNameAndPrice) {
  HallGame g(6, /*price=*/4'321);
  g.game.step(2);
  EXPECT_EQ(g.game.component<engine::TextMesh>("Level").text, "Level 6");
  EXPECT_EQ(g.game.component<engine::TextMesh>("Name").text, "Town hall");
  EXPECT_EQ(g.game.component<engine::UiText>("Price").text, "4321");
  // The field is a copy refreshed each frame: the 77 written to the save shows in it after the
  // next step.
  EXPECT_EQ(g.hall().moeda, 0);
  g.game.prefs.setInt("moeda", 77);
  g.game.step();
  EXPECT_EQ(g.hall().moeda, 77);
}

TEST(HallLevelCheck, ALevelOfZeroIsOneAfterASecond) {
  HallGame g(0);
  // 0.9 s and then 1.1 s enclose the one-second check. Until it has run, level 0 has no capacity
  // key either.
  g.game.run(0.9);
  EXPECT_EQ(g.game.i(key("nivel", kId)), 0);
  EXPECT_FALSE(g.game.prefs.has(key("maxgold", kId)));
  g.game.run(0.2);
  EXPECT_EQ(g.game.i(key("nivel", kId)), 1);
  g.game.step(2);
  EXPECT_EQ(g.game.i(key("maxgold", kId)), 1'000);
}

// ---- countdown ----------------------------------------------------------------------------

TEST(HallCountdown, ComputesTheCountdownValuesAndStoresItsEndOnEveryOperation) {
  HallGame g(1, std::nullopt, 0, /*tempogeral=*/300.0f);
  const std::string timerKey = key("unbiasedTimer", kId);
  // Ended 90 s ago.
  const platform::DateTime ended = g.game.trusted.nowUtc() - platform::TimeSpan::fromSeconds(90);
  g.game.prefs.setString(timerKey, std::to_string(platform::encodeStoredTimeAsLocal(ended)));
  g.game.step(3);
  EXPECT_FLOAT_EQ(g.hall().atual, -90.0f);
  EXPECT_FLOAT_EQ(g.hall().somageral, 90.0f);
  // The minutes part is held in seconds: -90 splits into -60 for the whole minute and -30 for the
  // rest.
  EXPECT_EQ(g.hall().minuto1, -60);
  EXPECT_EQ(g.hall().segundo1, -30);

  // Both lambdas read afresh at each call, so every operation is checked for the end in memory and
  // the end in the save.
  auto storedEnd = [&] { return platform::decodeStoredInstant(std::stoll(g.game.s(timerKey))); };
  auto end = [&] { return g.hall().countdown().endInstant(); };
  engine::invokeMethod(g.hall(), "addtempo", std::nullopt);
  // The minute is added to the old end, not to the present time, so the countdown is still 30 s
  // past its end. The reset below does count from now, using the scene's tempogeral of 300.
  EXPECT_EQ(end(), ended + platform::TimeSpan::fromSeconds(60));
  EXPECT_EQ(storedEnd(), end());

  engine::invokeMethod(g.hall(), "resetar", std::nullopt);
  EXPECT_EQ(end(), g.game.trusted.nowUtc() + platform::TimeSpan::fromSeconds(300));
  EXPECT_EQ(storedEnd(), end());

  // Time has to pass here so that a restart gives a clearly later end than the one the reset has
  // just set.
  g.game.run(10.0);
  engine::invokeMethod(g.hall(), "somar1", std::nullopt);
  const platform::DateTime beforeRestart = end();
  g.game.step(3);
  EXPECT_EQ(end(), beforeRestart);  // not yet: it waits 0.1 s
  g.game.step(4);
  EXPECT_EQ(storedEnd(), end());
  EXPECT_GT(end(), beforeRestart);
}

TEST(HallCountdown, NothingStoredEndsSixtySecondsAfterTheStartAndPauseStoresIt) {
  HallGame g(1);
  const std::string timerKey = key("unbiasedTimer", kId);
  g.game.step();  // it starts in this frame, at this time
  const platform::DateTime started = g.game.trusted.nowUtc();
  EXPECT_FALSE(g.game.prefs.has(timerKey));
  EXPECT_EQ(g.hall().countdown().endInstant(), started + platform::TimeSpan::fromSeconds(60));
  // Starting keeps the end in memory only, as the missing key above shows; pausing is what writes
  // it.
  g.game.engine.setPaused(true);
  EXPECT_EQ(platform::decodeStoredInstant(std::stoll(g.game.s(timerKey))),
            started + platform::TimeSpan::fromSeconds(60));
  g.game.engine.setPaused(false);
}

}  // namespace
