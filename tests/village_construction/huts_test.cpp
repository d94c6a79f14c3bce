// The builder huts: a hut's slot exists from its start, and the hut shop's count, prices,
// labels and purchase with its short lock.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/data/registry.h"
#include "engine/log.h"
#include "support/game_harness.h"
#include "village/construction/ger_comprahut.h"
#include "village/construction/hut_prices.h"

namespace {

// Tests the hut component, which writes its construtor preference when it starts, and the shop
// card that sells huts for gems. The shop tests save a hut count and a gem balance, load the scene
// and step it, then tap by method name and compare the preferences, labels and panels. A purchase
// takes the gems at once, but sets a short lock during which further taps are refused, and the
// panels close when it ends. Tests that buy repeatedly therefore have to let time pass and open
// the panels again.
TEST(Hut, ItsBuilderSlotExistsFromItsStart) {
  testing_support::GameHarness game;
  game.loadJson(R"({"objects": [
    {"name": "Hut 3", "components": [{"type": "temhut", "tipo": 3}]},
    {"name": "Hidden hut 4", "active": false, "components": [{"type": "temhut", "tipo": 4}]}]})");
  // Loading alone writes nothing; the slot appears in the first frame. An inactive hut does not
  // start, so its slot stays 0 until the object is shown and a frame has run.
  EXPECT_EQ(game.i("construtor3"), 0);
  game.step();
  EXPECT_EQ(game.i("construtor3"), 1);
  EXPECT_EQ(game.i("construtor4"), 0);
  game.get("/Hidden hut 4").setActive(true);
  game.step();
  EXPECT_EQ(game.i("construtor4"), 1);
}

TEST(Hut, NumberNamingNoSlotGivesNone) {
  testing_support::GameHarness game;
  game.loadJson(
      R"({"objects": [{"name": "Hut", "components": [{"type": "temhut", "tipo": 16}]}]})");
  game.step();
  // Checks for the key itself, because reading a missing preference as an int gives 0 and would
  // hide a slot written with 0.
  EXPECT_FALSE(game.prefs.has("construtor16"));
}

// Shop is a child of Hut panel, so closing the panel deactivates the component that holds the lock
// as well. The lock tests depend on this layout.
const char* kShopScene = R"({"objects": [
  {"name": "Hut panel", "children": [
    {"name": "Shop", "components": [{"type": "ger_comprahut", "totaltx": "@/Hut panel/Count",
      "valorpode": "@/Hut panel/Price ok", "valornaopode": "@/Hut panel/Price short",
      "click": "@/Hut panel/Click", "telashop": "@/Shop panel", "telahut": "@/Hut panel"}]},
    {"name": "Count", "text": {}}, {"name": "Price ok", "text": {}},
    {"name": "Price short", "text": {}}, {"name": "Click", "active": false}]},
  {"name": "Shop panel"}]})";

class HutShop : public testing::Test {
 protected:
  // The log switch is shared by the whole program, so the destructor turns it back on for the
  // tests that follow.
  HutShop() { engine::setLogToStderr(false); }
  ~HutShop() override { engine::setLogToStderr(true); }
  // The preferences have to be in place before the load; the two frames let the card compute its
  // price and fill its labels.
  void load(int huts, int gems) {
    game.prefs.setInt("hut", huts);
    game.prefs.setInt("gema", gems);
    game.loadJson(kShopScene);
    game.step(2);
  }
  village::ger_comprahut& shop() {
    return game.component<village::ger_comprahut>("/Hut panel/Shop");
  }
  const std::string& text(const char* name) {
    return game.get(std::string("/Hut panel/") + name).getComponent<engine::UiText>()->text;
  }
  bool shown(const std::string& path) { return game.get(path).activeSelf(); }
  void buy() { engine::invokeMethod(shop(), "comprar", std::nullopt); }

  testing_support::GameHarness game;
};

struct HutPriceCase {
  int huts;
  int price;
};

void PrintTo(const HutPriceCase& c, std::ostream* os) {
  *os << c.huts << " huts";
}

// WithParamInterface is used because HutShop already derives from testing::Test; TestWithParam
// would bring in a second Test base and make the class ambiguous.
class HutShopPrice : public HutShop, public testing::WithParamInterface<HutPriceCase> {};

// No hut and one hut both give 250, then the price doubles with each hut. The large balance keeps
// the price in the label for players who can pay.
TEST_P(HutShopPrice, NextHutPriceFollowsTheHutsBought) {
  load(GetParam().huts, 100000);
  EXPECT_EQ(shop().custo, GetParam().price);
  EXPECT_EQ(text("Count"), std::to_string(GetParam().huts) + "/5");
  EXPECT_EQ(text("Price ok"), std::to_string(GetParam().price));
}

INSTANTIATE_TEST_SUITE_P(Cases, HutShopPrice,
                         testing::Values(HutPriceCase{0, 250}, HutPriceCase{1, 250},
                                         HutPriceCase{2, 500}, HutPriceCase{3, 1000},
                                         HutPriceCase{4, 2000}),
                         [](const testing::TestParamInfo<HutPriceCase>& i) {
                           return std::to_string(i.param.huts) + "Huts";
                         });

TEST_F(HutShop, WithFiveHutsTheCardSaysSoAndSellsNoMore) {
  load(5, 100000);
  EXPECT_EQ(text("Count"), "5/5");
  EXPECT_FALSE(shown("/Hut panel/Price ok"));
  EXPECT_TRUE(shown("/Hut panel/Price short"));
  // The label for short currency is reused for this text, whatever the balance: 100000 gems would
  // pay for any hut.
  EXPECT_EQ(text("Price short"), village::ger_comprahut::kAllHutsText);
  buy();
  game.step(10);
  buy();
  EXPECT_EQ(game.i("hut"), 5) << "no sixth hut: there is no builder slot for it";
  EXPECT_EQ(game.i("gema"), 100000) << "and no gems are taken";
}

TEST_F(HutShop, TheFifthHutIsSoldThenTheCardCloses) {
  load(4, 2000);
  buy();
  EXPECT_EQ(game.i("hut"), 5);
  EXPECT_EQ(game.i("gema"), 0);
  // The exact 2000 gems were spent on the fifth hut. Refilling the balance means the next refusal
  // can come only from the hut count or the closed card, not from a lack of gems.
  game.prefs.setInt("gema", 5000);
  game.step(10);
  buy();
  EXPECT_EQ(game.i("hut"), 5);
  EXPECT_EQ(game.i("gema"), 5000);
}

// 249 and 250 are the two sides of the limit: the exact price counts as payable, and the labels
// swap in the next frame without a tap.
TEST_F(HutShop, PriceLabelShowsWhetherThePlayerCanPay) {
  load(1, 249);
  EXPECT_TRUE(shown("/Hut panel/Price short"));
  EXPECT_FALSE(shown("/Hut panel/Price ok"));
  EXPECT_EQ(text("Price short"), "250");
  game.prefs.setInt("gema", 250);
  game.step();
  EXPECT_FALSE(shown("/Hut panel/Price short"));
  EXPECT_TRUE(shown("/Hut panel/Price ok"));
  EXPECT_EQ(text("Price ok"), "250");
}

TEST_F(HutShop, BuyingEveryHutFromANewGame) {
  load(1, 10000);
  EXPECT_EQ(text("Count"), "1/5");
  int gems = 10000;
  // The table holds one price per hut after the first, so four purchases lead from 1 hut to 5 and
  // cost 3750 in all, leaving 6250 of the 10000 gems.
  for (int price : village::kHutPrices) {
    // Each purchase closes the panels; the player opens them again for the next one.
    game.get("/Hut panel").setActive(true);
    game.get("/Shop panel").setActive(true);
    game.step();
    buy();
    gems -= price;
    EXPECT_EQ(game.i("gema"), gems);
    // Longer than the lock of a tenth of a second, so the tap of the next round is not refused.
    game.run(0.2);
  }
  EXPECT_EQ(game.i("hut"), 5);
  EXPECT_EQ(game.i("gema"), 10000 - 250 - 500 - 1000 - 2000);
  game.get("/Hut panel").setActive(true);
  game.step();
  EXPECT_EQ(text("Count"), "5/5");
}

// The first tap costs 500 and leaves 4500. The fourth hut would cost 1000, so the second tap is
// affordable and only the lock can stop it.
TEST_F(HutShop, PurchaseLocksForATenthOfASecondThenClosesThePanels) {
  load(2, 5000);
  buy();
  EXPECT_EQ(shop().pode, 1);
  EXPECT_TRUE(shown("/Hut panel/Click"));
  buy();  // within the lock
  EXPECT_EQ(game.i("hut"), 3);
  EXPECT_EQ(game.i("gema"), 4500);
  // Three frames are still inside the lock and the panels must stay open; the further 0.1 s passes
  // its end, which closes both and resets pode to 0.
  game.step(3);
  EXPECT_EQ(shop().pode, 1);
  EXPECT_TRUE(shown("/Shop panel"));
  game.run(0.1);
  EXPECT_FALSE(shown("/Shop panel"));
  EXPECT_FALSE(shown("/Hut panel"));
  EXPECT_EQ(shop().pode, 0);
}

TEST_F(HutShop, LockEndsEvenWhenThePanelWasClosedFirst) {
  load(2, 5000);
  buy();
  // This deactivates the shop component while its lock is still set. The lock must not survive the
  // closing, or the card would refuse every tap once it is opened again.
  game.get("/Hut panel").setActive(false);  // the player closes it at once
  game.run(0.5);
  game.get("/Hut panel").setActive(true);
  game.step();
  buy();
  EXPECT_EQ(game.i("hut"), 4);
  EXPECT_EQ(game.i("gema"), 5000 - 500 - 1000);
}

// One gem below the price of 1000. A refused tap must not start the lock either, and the 0.2 s run
// checks that no delayed closing follows.
TEST_F(HutShop, ShortOfGemsNothingHappens) {
  load(3, 999);
  buy();
  EXPECT_EQ(game.i("hut"), 3);
  EXPECT_EQ(game.i("gema"), 999);
  EXPECT_EQ(shop().pode, 0);
  EXPECT_FALSE(shown("/Hut panel/Click"));
  game.run(0.2);
  EXPECT_TRUE(shown("/Hut panel"));
}

}  // namespace
