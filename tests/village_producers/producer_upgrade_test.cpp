// Upgrades started from a building's panel: gold mines and elixir collectors (paid in the other
// currency) and prefeitura buildings (upgrade in gold, upgrade2 in elixir). All of them walk
// the builder slots the same way, check the price, then take the slot, pay and mark the
// building as under construction; the construction countdown takes over from there.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "building_test_scene.h"
#include "engine/data/registry.h"
#include "producer_test_scene.h"
#include "save_snapshot.h"
#include "village/producers/builder_slots.h"

namespace {

using producer_test::key;
using producer_test::snapshot;

/// One upgrade control and the building it belongs to.
struct Upgrader {
  const char* name;
  const char* type;    // registered component
  const char* object;  // the object carrying it
  int tipo;
  const char* method;  // the bound operation the control calls
  const char* paidIn;  // the currency it costs
  const char* otherCurrency;
  const char* notice;       // shown when short of paidIn
  const char* otherNotice;  // the building's other notice, which stays hidden (nullptr: none)
  int level;
  int price;  // "custoevolucao" of that level
  double effectSeconds;
  std::string (*scene)();
};

void PrintTo(const Upgrader& u, std::ostream* os) {
  *os << u.name;
}

const Upgrader kUpgraders[] = {
    {"GoldMine", "goldmine", "Producer", 1, "upgrade", "elixir", "moeda", "Not enough", nullptr, 3,
     700, 3.0, +[] { return producer_test::sceneFor(producer_test::kGoldMine); }},
    {"ElixirCollector", "elixirmine", "Producer", 8, "upgrade", "moeda", "elixir", "Not enough",
     nullptr, 3, 700, 3.0,
     +[] { return producer_test::sceneFor(producer_test::kElixirCollector); }},
    {"GoldStorageForGold", "prefeitura", "Building", 20, "upgrade", "moeda", "elixir", "Not enough",
     "Not enough elixir", 2, 1'500, 5.0, +[] { return producer_test::prefeituraScene(20, 1); }},
    {"BarracksForElixir", "prefeitura", "Building", 40, "upgrade2", "elixir", "moeda",
     "Not enough elixir", "Not enough", 2, 2'500, 5.0,
     +[] { return producer_test::prefeituraScene(40, 5); }},
};

/// Which builder slots exist ("construtor"+N) and which are busy ("builder"+N).
struct SlotCase {
  const char* name;
  std::array<int, 5> exists;
  std::array<int, 5> busy;
  int taken;  // the slot the upgrade takes; 0: none, "nobuilder" = 2
};

void PrintTo(const SlotCase& c, std::ostream* os) {
  *os << c.name;
}

const SlotCase kSlots[] = {
    {"Slot1Free", {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1},
    {"FirstFreeAfterTwoBusy", {1, 1, 1, 0, 0}, {1, 1, 0, 0, 0}, 3},
    {"OnlySlot5Free", {1, 1, 1, 1, 1}, {1, 1, 1, 1, 0}, 5},
    {"NoBuilderHut", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
    // Slots 1 and 2 busy and slot 3 missing: the walk stops there although slot 4 is free.
    {"MissingSlotEndsTheWalk", {1, 1, 0, 1, 0}, {1, 1, 0, 0, 0}, 0},
    {"Slot1MissingSlot2Free", {0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
    {"AllFiveBusy", {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 0},
};

/// A game with one upgradable building, its level's row written and its upgrade effect shown.
class UpgradeGame {
 public:
  UpgradeGame(const Upgrader& u, const SlotCase& slots, int owned) : u_(u) {
    engine::setLogToStderr(false);
    game.prefs.setInt(key("nivel", u.tipo), u.level);
    game.prefs.setInt(u.paidIn, owned);
    game.prefs.setInt(u.otherCurrency, 5'000'000);
    for (int n = 1; n <= 5; ++n) {
      if (slots.exists[n - 1]) game.prefs.setInt(key("construtor", n), 1);
      if (slots.busy[n - 1]) game.prefs.setInt(key("builder", n), 1);
    }
    game.loadJson(u.scene());
    game.step(2);
    game.get("/Upgrade effect").setActive(true);
  }
  ~UpgradeGame() { engine::setLogToStderr(true); }

  engine::Component& component() { return *game.get(u_.object).getComponent(u_.type); }
  void upgrade() { engine::invokeMethod(component(), u_.method, std::nullopt); }
  int construtor() { return dynamic_cast<village::BuilderSlotFields&>(component()).construtor; }
  bool shown(const char* name) { return name && game.get(std::string("/") + name).activeSelf(); }

  testing_support::GameHarness game;

 private:
  Upgrader u_;
};

class UpgradeSlots : public ::testing::TestWithParam<std::tuple<Upgrader, SlotCase>> {};

TEST_P(UpgradeSlots, TakesTheFirstFreeBuilderOrWritesNobuilderAndChangesNothingElse) {
  const auto& [u, c] = GetParam();
  const int owned = u.price + 100;
  UpgradeGame g(u, c, owned);
  ASSERT_EQ(g.game.i(key("custoevolucao", u.tipo)), u.price);
  std::map<std::string, std::string> expected = snapshot(g.game.prefs);

  g.upgrade();

  if (c.taken != 0) {
    expected[key("construindo", u.tipo)] = "i:" + std::to_string(c.taken);
    expected[key("builder", c.taken)] = "i:1";
    expected[u.paidIn] = "i:100";
    expected[key("build", u.tipo)] = "i:1";
  } else {
    expected["nobuilder"] = "i:2";
  }
  EXPECT_EQ(snapshot(g.game.prefs), expected);
  EXPECT_EQ(g.construtor(), c.taken);
  EXPECT_FALSE(g.shown(u.notice));
  EXPECT_FALSE(g.shown(u.otherNotice));
}

INSTANTIATE_TEST_SUITE_P(Buildings, UpgradeSlots,
                         ::testing::Combine(::testing::ValuesIn(kUpgraders),
                                            ::testing::ValuesIn(kSlots)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

class Upgrades : public ::testing::TestWithParam<Upgrader> {};

const SlotCase& slot1Free() {
  return kSlots[0];
}

TEST_P(Upgrades, ShortOfTheCurrencyShowsItsNoticeAndChangesNothing) {
  const Upgrader& u = GetParam();
  UpgradeGame g(u, slot1Free(), u.price - 1);
  const auto before = snapshot(g.game.prefs);

  g.upgrade();

  EXPECT_EQ(snapshot(g.game.prefs), before);
  EXPECT_TRUE(g.shown(u.notice));
  EXPECT_FALSE(g.shown(u.otherNotice));
  EXPECT_EQ(g.construtor(), 0);
  g.game.run(u.effectSeconds + 1.0);
  EXPECT_TRUE(g.shown("Upgrade effect"));  // no upgrade started, so nothing hides it

  // With exactly the price it starts and leaves nothing.
  g.game.prefs.setInt(u.paidIn, u.price);
  g.upgrade();
  EXPECT_EQ(g.game.i(u.paidIn), 0);
  EXPECT_EQ(g.game.i(key("build", u.tipo)), 1);
  EXPECT_EQ(g.construtor(), 1);
}

TEST_P(Upgrades, NoBuilderIsFoundBeforeThePriceIsChecked) {
  const Upgrader& u = GetParam();
  UpgradeGame g(u, kSlots[6], u.price - 1);  // all five busy, and short as well
  g.upgrade();
  EXPECT_EQ(g.game.i("nobuilder"), 2);
  EXPECT_FALSE(g.shown(u.notice));
  EXPECT_EQ(g.game.i(u.paidIn), u.price - 1);
}

TEST_P(Upgrades, HidesTheUpgradeEffectAfterItsDelay) {
  const Upgrader& u = GetParam();
  UpgradeGame g(u, slot1Free(), u.price);
  g.upgrade();
  g.game.run(u.effectSeconds - 0.1);
  EXPECT_TRUE(g.shown("Upgrade effect"));
  g.game.run(0.2);
  EXPECT_FALSE(g.shown("Upgrade effect"));
  // The building itself does not complete the upgrade: its construction countdown does.
  EXPECT_EQ(g.game.i(key("build", u.tipo)), 1);
  EXPECT_EQ(g.game.i(key("nivel", u.tipo)), u.level);
}

TEST_P(Upgrades, IsRefusedWhileItsOwnCountdownRuns) {
  // A second press during an upgrade would pay again and take a builder that nothing frees.
  const Upgrader& u = GetParam();
  UpgradeGame g(u, slot1Free(), u.price);
  g.game.prefs.setInt(key("build", u.tipo), 1);
  g.upgrade();
  EXPECT_EQ(g.game.i(key("construindo", u.tipo)), 0);
  EXPECT_EQ(g.game.i("builder1"), 0);
  EXPECT_EQ(g.game.i(u.paidIn), u.price);
  EXPECT_EQ(g.game.i("nobuilder"), 0);
}

TEST_P(Upgrades, TheSlotCopiesFollowTheSaveAFrameLater) {
  const Upgrader& u = GetParam();
  UpgradeGame g(u, kSlots[1], u.price);  // slots 1-3 exist, 1 and 2 busy
  auto& fields = dynamic_cast<village::BuilderSlotFields&>(g.component());
  EXPECT_EQ(fields.construtor3, 1);
  EXPECT_EQ(fields.construtor4, 0);
  EXPECT_EQ(fields.builder2, 1);
  EXPECT_EQ(fields.builder3, 0);
  g.upgrade();
  EXPECT_EQ(fields.builder3, 0);
  g.game.step();
  EXPECT_EQ(fields.builder3, 1);
}

INSTANTIATE_TEST_SUITE_P(Buildings, Upgrades, ::testing::ValuesIn(kUpgraders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
