// The resource shop on the shipped HUD: six gem offers, the warning when gems are short, the
// counters, the back button, and resources bought past the caps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "village/shop/game_billing_manager_example.h"
#include "village/shop/loja.h"
#include "village_manager/hud_prefab.h"

namespace {

using hud_test::kHud;
using hud_test::shown;
using hud_test::text;
using testing_support::GameHarness;

const std::string kTab = kHud + "/Shop/Resources";
const std::string kWarning = kHud + "/Gem Warning";

struct Offer {
  int number;  // comprarN and "Offer N"
  int gems;
  const char* gives;  // the key credited
  int amount;
};
std::ostream& operator<<(std::ostream& os, const Offer& o) {
  return os << "comprar" << o.number;
}
// Feeds both the parameterized tests and the loop in WithNoGemsEveryOfferWarns, so a new row is
// covered by all of them.
const Offer kOffers[] = {{1, 1, "moeda", 200},  {2, 2, "moeda", 450},   {3, 6, "moeda", 1000},
                         {4, 1, "elixir", 150}, {5, 7, "elixir", 1100}, {6, 11, "elixir", 1800}};

// Names the resource an offer must leave alone. The std::string is needed because == on two const
// char* compares addresses, not text.
const char* other(const Offer& o) {
  return std::string(o.gives) == "moeda" ? "elixir" : "moeda";
}

/// The shop open on the resources tab, with some gold and elixir.
class ResourceShop : public ::testing::Test {
 protected:
  // Billing is reset through a static call, apart from the harness, so it is done on both sides of
  // each test to keep state from passing between them.
  void SetUp() override {
    village::GameBillingManagerExample::reset();
    g.prefs.setInt("moeda", 100);
    g.prefs.setInt("elixir", 50);
  }
  void TearDown() override { village::GameBillingManagerExample::reset(); }
  // Set any other preferences before calling this, since the HUD loads and runs frames here.
  // ASSERT_TRUE requires a void function, and a failure in it leaves only open(), not the calling
  // test.
  void open(int gems) {
    g.prefs.setInt("gema", gems);
    hud_test::loadHud(g);
    g.step();
    // The shop button is part of the normal HUD; the tutorial opens the shop its own way.
    hud_test::manager(g).chamarshop();
    ASSERT_TRUE(g.press(kHud + "/Shop/Categories/Resources"));
    g.step();
  }
  // The result tells whether the button could be pressed, not whether the purchase went through:
  // it is true for offers refused for lack of gems too.
  bool buy(int number) {
    return g.press(kTab + "/Offers/Offer " + std::to_string(number) + "/Buy");
  }
  GameHarness g;
};

class Offers : public ResourceShop, public ::testing::WithParamInterface<Offer> {};

TEST_P(Offers, ExactlyThePriceBuysTheOffer) {
  const Offer& o = GetParam();
  open(o.gems);
  // Read after open() so that only the purchase lies between the two readings.
  const int before = g.i(o.gives);
  ASSERT_TRUE(buy(o.number));
  EXPECT_EQ(g.i("gema"), 0);
  EXPECT_EQ(g.i(o.gives), before + o.amount);
  // The untouched resource must keep its SetUp amount: 50 elixir when gold was bought, 100 gold
  // when elixir was.
  EXPECT_EQ(g.i(other(o)), std::string(o.gives) == "moeda" ? 50 : 100);
  EXPECT_FALSE(shown(g, kWarning));
}

TEST_P(Offers, OneGemShortShowsTheWarningAndChangesNothing) {
  const Offer& o = GetParam();
  // For the offers costing 1 gem this opens with 0, the lowest balance used.
  open(o.gems - 1);
  ASSERT_TRUE(buy(o.number));
  EXPECT_TRUE(shown(g, kWarning));
  EXPECT_EQ(g.i("gema"), o.gems - 1);
  EXPECT_EQ(g.i("moeda"), 100);
  EXPECT_EQ(g.i("elixir"), 50);
}

INSTANTIATE_TEST_SUITE_P(Shop, Offers, ::testing::ValuesIn(kOffers), [](const auto& info) {
  return "Offer" + std::to_string(info.param.number);
});

TEST_F(ResourceShop, WithNoGemsEveryOfferWarns) {
  open(0);
  for (const Offer& o : kOffers) {
    // Hidden by hand before each press; otherwise the warning left by the first offer would
    // satisfy the check for the rest.
    g.get(kWarning).setActive(false);
    ASSERT_TRUE(buy(o.number));
    EXPECT_TRUE(shown(g, kWarning)) << o;
  }
  EXPECT_EQ(g.i("gema"), 0);
  EXPECT_EQ(g.i("moeda"), 100);
  EXPECT_EQ(g.i("elixir"), 50);
}

// No frame runs between the presses, so the second must see the 1 gem left of 12 after paying 11.
// It is refused, and elixir rises by 1800 once only.
TEST_F(ResourceShop, TwoPurchasesBetweenFramesArePaidFromTheSave) {
  open(12);
  ASSERT_TRUE(buy(6));  // 11 gems
  ASSERT_TRUE(buy(6));  // 1 left: short
  EXPECT_EQ(g.i("gema"), 1);
  EXPECT_EQ(g.i("elixir"), 50 + 1800);
  EXPECT_TRUE(shown(g, kWarning));
}

TEST_F(ResourceShop, TheWarningLeadsToTheGemPacks) {
  open(0);
  ASSERT_TRUE(buy(3));
  // The button has to close the warning as well as open the gem packs.
  ASSERT_TRUE(g.press(kWarning + "/Get Gems"));
  EXPECT_FALSE(shown(g, kWarning));
  EXPECT_TRUE(shown(g, kHud + "/Shop/Treasure"));
}

TEST_F(ResourceShop, TheCountersShowGemsGoldAndElixir) {
  open(37);
  EXPECT_EQ(text(g, kTab + "/Counters/Gems"), "37");
  EXPECT_EQ(text(g, kTab + "/Counters/Gold"), "100");
  EXPECT_EQ(text(g, kTab + "/Counters/Elixir"), "50");
  ASSERT_TRUE(buy(1));
  // The counter texts are read after a frame, which lets them catch up with the purchase: 37 - 1
  // gems and 100 + 200 gold.
  g.step();
  EXPECT_EQ(text(g, kTab + "/Counters/Gems"), "36");
  EXPECT_EQ(text(g, kTab + "/Counters/Gold"), "300");
}

TEST_F(ResourceShop, BackHidesTheTabATenthOfASecondLater) {
  open(5);
  ASSERT_TRUE(g.press(kTab + "/Back"));
  EXPECT_TRUE(shown(g, kTab));
  // Checks at 0.05 s and 0.15 s bracket the delay, so hiding the tab at once would fail as surely
  // as never hiding it.
  g.run(0.05);
  EXPECT_TRUE(shown(g, kTab));
  g.run(0.1);
  EXPECT_FALSE(shown(g, kTab));
  EXPECT_TRUE(shown(g, kHud + "/Shop")) << "back to the shop's categories";
}

TEST_F(ResourceShop, GoldBoughtPastTheCapIsLostOnceTheTutorialIsOver) {
  // With tutorial1 at 30 the cap applies. These values replace those from SetUp and must be in
  // place before open() loads the HUD.
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("maxgold20", 1000);
  g.prefs.setInt("maxelixir25", 1000);
  g.prefs.setInt("moeda", 900);
  g.prefs.setInt("elixir", 100);
  open(10);
  ASSERT_TRUE(buy(1));
  EXPECT_EQ(g.i("moeda"), 1100) << "the offer itself ignores the cap";
  // The purchase takes gold from 900 to 1100, and the next frame cuts it to the cap of 1000, so
  // 100 of the 200 bought are lost.
  g.step();
  EXPECT_EQ(g.i("moeda"), 1000);
  EXPECT_EQ(g.i("gema"), 9) << "the gems stay spent";
}

TEST_F(ResourceShop, DuringTheTutorialBoughtGoldIsKeptPastTheCap) {
  // At 4 the tutorial is still running, and the same purchase over the same cap keeps all 1100
  // gold.
  g.prefs.setInt("tutorial1", 4);
  g.prefs.setInt("maxgold20", 1000);
  g.prefs.setInt("moeda", 900);
  open(10);
  ASSERT_TRUE(buy(1));
  // Several frames, so that a cap applied later than the first one would show too.
  g.step(3);
  EXPECT_EQ(g.i("moeda"), 1100);
}

// Uses no fixture, so it resets billing itself and calls the offer directly. With no step at all,
// the payment cannot rely on anything prepared during a frame. Gold was never saved and counts as
// 0, which makes the result exactly 450.
TEST(ResourceShopWithoutFrames, AnOfferPressedBeforeTheFirstFrameStillPays) {
  village::GameBillingManagerExample::reset();
  GameHarness g;
  g.prefs.setInt("gema", 2);
  g.loadJson(R"({"objects": [{"name": "Shop", "components": [{"type": "loja"}]}]})");
  g.component<village::loja>("/Shop").comprar2();
  EXPECT_EQ(g.i("gema"), 0);
  EXPECT_EQ(g.i("moeda"), 450);
}

}  // namespace
