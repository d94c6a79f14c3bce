// Gold mines and elixir collectors: production from the countdown, the payout one step per
// frame, the markers and bubble, the level row and the countdown operations.
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <vector>

#include "engine/physics/collider.h"
#include "producer_test_scene.h"

namespace {

using producer_test::kElixirCollector;
using producer_test::key;
using producer_test::kGoldMine;
using producer_test::Kind;
using producer_test::ProducerGame;

std::string kindName(const Kind& k) {
  return k.type;
}

/// Taps the producer and steps until the payout ends; returns what each paying frame added.
std::vector<int> collectByTap(ProducerGame& g) {
  g.game.tap("Producer");
  std::vector<int> steps;
  for (int frame = 0; frame < 1000 && g.pode() == 1; ++frame) {
    const int before = g.collected();
    g.game.step();
    if (g.collected() != before) steps.push_back(g.collected() - before);
  }
  return steps;
}

// ---- production from the countdown --------------------------------------------------------

struct HeldCase {
  const char* name;
  int level;
  double endedSecondsAgo;
  float held;
};

void PrintTo(const HeldCase& c, std::ostream* os) {
  *os << c.name;
}

// A tenth of the whole seconds since the end, limited by the level's cap; whole days are not
// counted, so the amount goes back to 0 every 24 hours and never passes 8,639.9.
const HeldCase kHeld[] = {
    {"TenMinutes", 1, 600, 60.0f},
    {"CapOfLevel1", 1, 10'000, 500.0f},
    {"CapOfLevel2", 2, 10'000, 1'000.0f},
    {"OneSecondShortOfADay", 12, 86'399, 8'639.9f},
    {"ExactlyOneDay", 12, 86'400, 0.0f},
    {"ADayAndThirtySeconds", 12, 86'430, 3.0f},
    {"TwentyFiveHours", 5, 25 * 3600, 360.0f},
    {"TwoDaysAndAHundredSeconds", 3, 2 * 86'400 + 100, 10.0f},
};

class ProducerHolds : public ::testing::TestWithParam<std::tuple<Kind, HeldCase>> {};

TEST_P(ProducerHolds, ATenthOfTheSecondsSinceTheEndWithoutDaysUpToTheCap) {
  const auto& [kind, c] = GetParam();
  ProducerGame g(kind);
  g.endedSecondsAgo(c.endedSecondsAgo);
  g.load(c.level);
  EXPECT_FLOAT_EQ(g.held(), c.held);
  // The building-state display reads the same amount through its view of a producer.
  const auto* view =
      dynamic_cast<const village::ProducerView*>(g.game.get("Producer").getComponent(kind.type));
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->heldAmount(), c.held);
}

INSTANTIATE_TEST_SUITE_P(Producers, ProducerHolds,
                         ::testing::Combine(::testing::Values(kGoldMine, kElixirCollector),
                                            ::testing::ValuesIn(kHeld)),
                         [](const auto& info) {
                           return kindName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

// ---- collection payouts -------------------------------------------------------------------

struct PayoutCase {
  const char* name;
  int level;
  double endedSecondsAgo;
  float held;   // the amount the producer holds when tapped
  int steps;    // payout frames
  int perStep;  // currency added by each
};

void PrintTo(const PayoutCase& c, std::ostream* os) {
  *os << c.name;
}

// A level-1 producer 1,000 s after its end holds 100 and pays 9 steps of 1 + 10; at its cap
// (5,000 s) it holds 500 but the step still grows with the uncapped time: 10 steps of 1 + 50.
// 24 h 0 min 30 s after the end whole days are not counted: a level-12 producer holds 3.
const PayoutCase kPayouts[] = {
    {"Level1After1000s", 1, 1000, 100.0f, 9, 11},
    {"Level1AtCapAfter5000s", 1, 5000, 500.0f, 10, 51},
    {"Level12After24h30s", 12, 24 * 3600 + 30, 3.0f, 2, 12},
};

class ProducerPayout : public ::testing::TestWithParam<std::tuple<Kind, PayoutCase>> {};

TEST_P(ProducerPayout, PaysOneStepPerFrameIntoItsCurrencyThenRestarts) {
  const auto& [kind, c] = GetParam();
  ProducerGame g(kind);
  g.game.prefs.setInt(kind.collected, 300);
  g.game.prefs.setInt(kind.paidIn, 400);
  g.endedSecondsAgo(c.endedSecondsAgo);
  g.load(c.level);
  ASSERT_FLOAT_EQ(g.held(), c.held);

  const std::vector<int> steps = collectByTap(g);

  EXPECT_EQ(steps, std::vector<int>(c.steps, c.perStep));
  EXPECT_EQ(g.collected(), 300 + c.steps * c.perStep);
  EXPECT_EQ(g.paidIn(), 400);
  EXPECT_EQ(g.game.i("building"), kind.tipo);
  EXPECT_EQ(g.game.i("blockdrag"), 1);
  EXPECT_TRUE(g.shown("Collect effect"));
  // The countdown restarted (tempogeral 0: it ends now) and was stored at once, so the
  // amount starts from nothing.
  const platform::DateTime end = g.producer([](auto& p) { return p.countdown().endInstant(); });
  EXPECT_EQ(g.game.trusted.nowUtc() - end, platform::TimeSpan{});
  EXPECT_EQ(platform::decodeStoredInstant(std::stoll(g.game.s(key("unbiasedTimer", kind.tipo)))),
            end);
  g.game.step(2);
  EXPECT_FLOAT_EQ(g.held(), 0.0f);
  // Two seconds after the last step the effect is gone and dragging is free again.
  g.game.run(2.0);
  EXPECT_FALSE(g.shown("Collect effect"));
  EXPECT_EQ(g.game.i("blockdrag"), 0);
  EXPECT_EQ(g.collected(), 300 + c.steps * c.perStep);
}

INSTANTIATE_TEST_SUITE_P(Producers, ProducerPayout,
                         ::testing::Combine(::testing::Values(kGoldMine, kElixirCollector),
                                            ::testing::ValuesIn(kPayouts)),
                         [](const auto& info) {
                           return kindName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

class ProducerKinds : public ::testing::TestWithParam<Kind> {};

TEST_P(ProducerKinds, SecondTouchDuringACollectionPlaysAgainAndGoesOnFromTheCounter) {
  ProducerGame g(GetParam());
  g.endedSecondsAgo(1000);
  g.load(1);
  const int before = g.collected();

  g.game.tap("Producer");
  g.game.step(3);
  const int counted = g.producer([](auto& p) { return p.ganhomoeda; });
  EXPECT_EQ(counted, 3 * 12);
  g.game.tap("Producer");
  EXPECT_EQ(g.pode(), 1);
  EXPECT_EQ(g.producer([](auto& p) { return p.collectionSoundsPlayed(); }), 2);
  EXPECT_EQ(g.producer([](auto& p) { return p.ganhomoeda; }), counted);
  while (g.pode() == 1) g.game.step();

  // Still 9 steps of 11 in all: the second touch did not start the count over.
  EXPECT_EQ(g.collected() - before, 99);
}

TEST_P(ProducerKinds, CollectControlPaysWithoutSelectingTheBuilding) {
  ProducerGame g(GetParam());
  g.endedSecondsAgo(1000);
  g.load(1);
  const int before = g.collected();
  engine::invokeMethod(*g.game.get("Producer").getComponent(GetParam().type), "coletar",
                       std::nullopt);
  while (g.pode() == 1) g.game.step();
  EXPECT_EQ(g.collected() - before, 99);
  EXPECT_FALSE(g.game.prefs.has("building"));
  EXPECT_FALSE(g.game.prefs.has("blockdrag"));  // the steps free dragging only 2 s later
}

TEST_P(ProducerKinds, LevelZeroWritesNoRowAndHoldsNothing) {
  ProducerGame g(GetParam());
  const int id = g.id();
  g.endedSecondsAgo(1000);
  g.load(0);
  g.game.step(10);
  for (const char* prefix : {GetParam().capPrefix, "hitpoint", "custoevolucao", "tempobuild"}) {
    EXPECT_FALSE(g.game.prefs.has(key(prefix, id))) << prefix;
  }
  EXPECT_FLOAT_EQ(g.held(), 0.0f);
  g.game.tap("Producer");
  EXPECT_EQ(g.pode(), 0);
  EXPECT_EQ(g.producer([](auto& p) { return p.collectionSoundsPlayed(); }), 0);
}

TEST_P(ProducerKinds, RestartWithTempogeralStartsFromATenthAndFalls) {
  ProducerGame g(GetParam());
  g.endedSecondsAgo(1000);
  g.load(1, /*tempogeral=*/600.0f);
  collectByTap(g);
  g.game.step();
  EXPECT_FLOAT_EQ(g.held(), 60.0f);  // 600 s to the end: 60 held (and collectable)
  g.game.run(300.0);
  EXPECT_NEAR(g.held(), 30.0f, 0.2f);
  g.game.run(300.0);
  EXPECT_NEAR(g.held(), 0.0f, 0.2f);  // empty at the end, then it grows again
  g.game.run(60.0);
  EXPECT_NEAR(g.held(), 6.0f, 0.2f);
}

// ---- the panel markers and the bubble -----------------------------------------------------

struct MarkerCase {
  const char* name;
  double endedSecondsAgo;
  bool collects;  // more than 2 held
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
  *os << c.name;
}

// Exactly 2 held is nothing to collect; 2.1 is something.
const MarkerCase kMarkers[] = {
    {"Exactly2", 20, false},
    {"JustOver2", 21, true},
};

class ProducerMarkers : public ::testing::TestWithParam<std::tuple<Kind, MarkerCase>> {};

TEST_P(ProducerMarkers, TouchCollectsOnlyAboveTwoAndTheMarkersSaySo) {
  const auto& [kind, c] = GetParam();
  ProducerGame g(kind);
  g.endedSecondsAgo(c.endedSecondsAgo);
  g.load(1);
  const int before = g.collected();
  g.game.step();
  // Not the selected building: the markers are left alone.
  EXPECT_FALSE(g.shown("Can collect"));
  EXPECT_FALSE(g.shown("Nothing to collect"));

  g.game.tap("Producer");
  EXPECT_EQ(g.game.i("building"), kind.tipo);
  EXPECT_EQ(g.pode(), c.collects ? 1 : 0);
  EXPECT_EQ(g.game.i("blockdrag"), c.collects ? 1 : 0);
  EXPECT_EQ(g.producer([](auto& p) { return p.collectionSoundsPlayed(); }), c.collects ? 1 : 0);
  g.game.step();
  EXPECT_EQ(g.shown("Can collect"), c.collects);
  EXPECT_EQ(g.shown("Nothing to collect"), !c.collects);
  g.game.step(20);
  EXPECT_EQ(g.collected() > before, c.collects);
}

INSTANTIATE_TEST_SUITE_P(Producers, ProducerMarkers,
                         ::testing::Combine(::testing::Values(kGoldMine, kElixirCollector),
                                            ::testing::ValuesIn(kMarkers)),
                         [](const auto& info) {
                           return kindName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

struct BubbleCase {
  const char* name;
  double endedSecondsAgo;
  bool baseShown;
  int build;
  bool bubble;
  bool colliderEnabled;  // the picking collider starts disabled
};

void PrintTo(const BubbleCase& c, std::ostream* os) {
  *os << c.name;
}

const BubbleCase kBubbles[] = {
    {"ReadyAndIdle", 100, false, 2, true, false},
    {"ReadyWhileUpgrading", 100, false, 1, false, false},
    {"ReadyWhilePlaced", 100, true, 2, false, false},
    {"ReadyNeverBuilt", 100, false, 0, true, false},
    {"NothingHeld", 20, false, 2, false, true},
};

class ProducerBubble : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(ProducerBubble, ShowsWhenReadyUnlessPlacedOrUpgrading) {
  const BubbleCase& c = GetParam();
  ProducerGame g(kGoldMine);
  g.game.prefs.setInt("build1", c.build);
  g.endedSecondsAgo(c.endedSecondsAgo);
  g.load(1);
  auto& collider = g.game.get("Producer").addComponent<engine::Collider>();
  collider.setEnabled(false);
  g.producer([&](auto& p) {
    p.pickedbase = &collider;
    return 0;
  });
  g.game.get("/Base").setActive(c.baseShown);
  g.game.step();
  EXPECT_EQ(g.shown("Bubble"), c.bubble);
  EXPECT_EQ(collider.enabled(), c.colliderEnabled);
}

INSTANTIATE_TEST_SUITE_P(GoldMine, ProducerBubble, ::testing::ValuesIn(kBubbles),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- level rows and labels ----------------------------------------------------------------

struct RowCase {
  int level;
  int cap;
  int hitpoint;
  int custoevolucao;
  float tempobuild;
};

void PrintTo(const RowCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

const RowCase kRows[] = {
    {1, 500, 400, 150, 60},
    {5, 10'000, 590, 3'000, 7'200},
    {11, 150'000, 750, 168'000, 345'600},
    {12, 200'000, 840, 336'000, 432'000},
    {20, 200'000, 840, 336'000, 432'000},  // "12 and above"
};

class ProducerRows : public ::testing::TestWithParam<std::tuple<Kind, RowCase>> {};

TEST_P(ProducerRows, WritesTheRowOfItsLevelUnderItsId) {
  const auto& [kind, c] = GetParam();
  ProducerGame g(kind);
  g.load(c.level);
  platform::PrefsStore& prefs = g.game.prefs;
  EXPECT_EQ(prefs.getInt(key(kind.capPrefix, kind.tipo)), c.cap);
  EXPECT_EQ(prefs.getInt(key("hitpoint", kind.tipo)), c.hitpoint);
  EXPECT_EQ(prefs.getInt(key("custoevolucao", kind.tipo)), c.custoevolucao);
  EXPECT_EQ(prefs.type(prefs.key(key("tempobuild", kind.tipo))), platform::PrefType::Float);
  EXPECT_FLOAT_EQ(prefs.getFloat(key("tempobuild", kind.tipo)), c.tempobuild);
  EXPECT_EQ(g.producer([](auto& p) { return p.cap(); }), c.cap);
  EXPECT_EQ(g.producer([](auto& p) { return p.custoevolucao; }), c.custoevolucao);
}

INSTANTIATE_TEST_SUITE_P(Producers, ProducerRows,
                         ::testing::Combine(::testing::Values(kGoldMine, kElixirCollector),
                                            ::testing::ValuesIn(kRows)),
                         [](const auto& info) {
                           return kindName(std::get<0>(info.param)) + "Level" +
                                  std::to_string(std::get<1>(info.param).level);
                         });

TEST_P(ProducerKinds, LabelsShowLevelNameAndPriceAndFollowTheLevelAFrameLate) {
  ProducerGame g(GetParam());
  g.load(1);
  EXPECT_EQ(g.game.component<engine::TextMesh>("Level 1").text, "Level 1");
  EXPECT_EQ(g.game.component<engine::TextMesh>("Level 2").text, "Level 1");
  EXPECT_EQ(g.game.component<engine::TextMesh>("Name 1").text, "Producer");
  EXPECT_EQ(g.game.component<engine::TextMesh>("Name 2").text, "Producer");
  EXPECT_EQ(g.game.component<engine::UiText>("Price").text, "150");

  g.game.prefs.setInt(key("nivel", g.id()), 2);
  g.game.step();
  EXPECT_EQ(g.game.component<engine::TextMesh>("Level 1").text, "Level 1");
  EXPECT_EQ(g.game.prefs.getInt(key("custoevolucao", g.id())), 300);
  g.game.step();
  EXPECT_EQ(g.game.component<engine::TextMesh>("Level 1").text, "Level 2");
  EXPECT_EQ(g.game.component<engine::UiText>("Price").text, "300");
}

// ---- what lags a frame ----------------------------------------------------------------------

TEST_P(ProducerKinds, AmountFollowsTheClockAFrameLateAndThePayoutStepTwoFramesLate) {
  ProducerGame g(GetParam());
  g.endedSecondsAgo(1000);
  g.load(1);
  auto soma = [&] { return g.producer([](auto& p) { return p.soma; }); };
  ASSERT_FLOAT_EQ(g.held(), 100.0f);
  ASSERT_FLOAT_EQ(soma(), 10.0f);

  g.game.step(1, /*dt=*/100.0);  // the clock moves 100 s within one frame
  EXPECT_FLOAT_EQ(g.held(), 100.0f);
  EXPECT_FLOAT_EQ(soma(), 10.0f);
  g.game.step();
  EXPECT_FLOAT_EQ(g.held(), 110.0f);
  EXPECT_FLOAT_EQ(soma(), 10.0f);
  g.game.step();
  EXPECT_FLOAT_EQ(g.held(), 110.0f);
  EXPECT_FLOAT_EQ(soma(), 11.0f);
}

TEST_P(ProducerKinds, ANewLevelWritesItsRowAtOnceButLimitsTheAmountTwoFramesLater) {
  ProducerGame g(GetParam());
  g.endedSecondsAgo(8000);
  g.load(1);
  auto cap = [&] { return g.producer([](auto& p) { return p.cap(); }); };
  ASSERT_FLOAT_EQ(g.held(), 500.0f);

  g.game.prefs.setInt(key("nivel", g.id()), 2);
  g.game.step();
  EXPECT_EQ(g.game.i(key(GetParam().capPrefix, g.id())), 1'000);
  EXPECT_EQ(cap(), 500);  // read before the new row was written
  EXPECT_FLOAT_EQ(g.held(), 500.0f);
  g.game.step();
  EXPECT_EQ(cap(), 1'000);
  EXPECT_FLOAT_EQ(g.held(), 500.0f);  // limited by the cap of the frame before
  g.game.step();
  EXPECT_FLOAT_EQ(g.held(), 800.0f);
}

// ---- countdown operations -----------------------------------------------------------------

TEST_P(ProducerKinds, CountdownOperationsStoreTheEndTime) {
  ProducerGame g(GetParam());
  g.load(1, /*tempogeral=*/120.0f);
  const std::string timerKey = key("unbiasedTimer", g.id());
  auto storedEnd = [&] { return platform::decodeStoredInstant(std::stoll(g.game.s(timerKey))); };
  auto end = [&] { return g.producer([](auto& p) { return p.countdown().endInstant(); }); };
  auto* component = g.game.get("Producer").getComponent(GetParam().type);
  // Nothing stored: the default end (60 s after the start) lives in the component only.
  EXPECT_FALSE(g.game.prefs.has(timerKey));

  const platform::DateTime before = end();
  engine::invokeMethod(*component, "addtempo", std::nullopt);
  EXPECT_EQ(end() - before, platform::TimeSpan::fromSeconds(60));
  EXPECT_EQ(storedEnd(), end());

  engine::invokeMethod(*component, "somar1", std::nullopt);
  g.game.step(3);  // 0.05 s: not yet
  EXPECT_EQ(end() - before, platform::TimeSpan::fromSeconds(60));
  g.game.step(4);
  EXPECT_EQ(storedEnd(), end());
  const platform::TimeSpan left = end() - g.game.trusted.nowUtc();
  EXPECT_GT(left, platform::TimeSpan::fromSeconds(119.8));
  EXPECT_LE(left, platform::TimeSpan::fromSeconds(120));

  // Pause writes the end; resume reads it back unchanged even after a long time away.
  engine::invokeMethod(*component, "resetar", std::nullopt);
  const platform::DateTime restarted = end();
  g.game.prefs.setString(timerKey, "0");
  g.game.engine.setPaused(true);
  EXPECT_EQ(storedEnd(), restarted);
  g.game.trusted.advanceSeconds(3600);
  g.game.engine.setPaused(false);
  EXPECT_EQ(end(), restarted);
}

INSTANTIATE_TEST_SUITE_P(Producers, ProducerKinds, ::testing::Values(kGoldMine, kElixirCollector),
                         [](const auto& info) { return kindName(info.param); });

TEST(ProducerTypes, TwoRegisteredNamesTwoTypes) {
  ProducerGame g(kGoldMine);
  g.game.loadJson(R"({"objects": [
    {"name": "Collector", "components": [{"type": "elixirmine", "tipo": 8}]}]})");
  g.load(1);
  EXPECT_NE(g.game.engine.scene().findFirst<village::goldmine>(), nullptr);
  EXPECT_EQ(g.game.engine.scene().findFirst<village::elixirmine>(),
            g.game.get("Collector").getComponent<village::elixirmine>());
  EXPECT_EQ(g.game.get("Collector").getComponent<village::goldmine>(), nullptr);
}

}  // namespace
