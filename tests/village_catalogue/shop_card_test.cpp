// The building cards of the shop: every category's price, currency, keys and label, the
// purchase lock, and the failures that leave everything unchanged.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/game_harness.h"
#include "village/catalogue/gecomprasoutros.h"

namespace {

using testing_support::GameHarness;
using village::gecomprasoutros;

/// A shop panel with one card of `categoria` (and, optionally, the limits manager).
std::string shopScene(int categoria, bool withLimits = false) {
  // References starting with "@./" name the card's own children, while "@/" paths start at the
  // scene root. The Buy button's onClick calls comprar on the card, so pressing it in a test takes
  // the same way as calling the method directly. Buy and Full both start active, which lets a test
  // see whether the card has chosen between them.
  std::string card = R"({"name": "Shop", "children": [
      {"name": "Buildings", "children": [
        {"name": "Card", "components": [{"type": "gecomprasoutros", "categoria": )" +
                     std::to_string(categoria) + R"(,
            "valorpode": "@./Price", "valornaopode": "@./Short", "totalbuilder": "@./Count",
            "tempotx": "@./Time", "ativo": "@./Buy", "desativo": "@./Full",
            "telaloja1": "@/Shop", "telaloja2": "@/Shop/Buildings"}],
         "children": [
          {"name": "Price", "text": {}}, {"name": "Short", "text": {}},
          {"name": "Count", "text": {}}, {"name": "Time", "text": {}},
          {"name": "Buy", "button": {"onClick": [
              {"target": "@/Shop/Buildings/Card", "component": "gecomprasoutros",
               "method": "comprar"}]}},
          {"name": "Full"}]}]}]})";
  std::string limits;
  // The limits manager stands after the card in the scene, so limits it writes in one frame are
  // read by the card in the next. Tests that use it step twice before they look at the card. The
  // text starts with a comma because it continues the objects array after the shop.
  if (withLimits) {
    limits = R"(, {"name": "Gold Mine 2", "active": false},
        {"name": "Limits", "components": [{"type": "gerenciarbuilding",
                                           "slotsmine": ["@/Gold Mine 2"]}]})";
  }
  return "{\"objects\": [" + card + limits + "]}";
}

// One row of the expected catalogue. The card shows the values under countKey and limitKey as
// "owned/allowed", and a purchase raises countKey by one and takes price from the currency key.
struct Sale {
  int categoria;
  const char* name;  // test-name part
  const char* countKey;
  const char* limitKey;
  int price;
  const char* currency;  // the key it is paid from
  const char* label;
};
// The catalogue as the game design gives it.
const Sale kSales[] = {
    {1, "GoldStorage", "gstorage", "maxtotalgstorage", 300, "elixir", "10s"},
    {2, "ElixirStorage", "estorage", "maxtotalestorage", 300, "moeda", "10s"},
    {3, "GoldMine", "mine", "maxtotalmine", 150, "elixir", "10s"},
    {4, "ElixirCollector", "collector", "maxtotalcollector", 150, "moeda", "10s"},
    {5, "Barrack", "barrack", "maxtotalbarrack", 200, "elixir", "10s"},
    {7, "ArmyCamp", "camp", "maxtotalcamp", 250, "elixir", "5m"},
    {8, "Cannon", "wp_cannon", "maxtotalcannon", 250, "moeda", "10s"},
    {9, "SuperCannon", "wp_cannon2", "maxtotalcannon2", 1000, "moeda", "1h"},
    {10, "AirDefense", "wp_air", "maxtotalair", 20000, "moeda", "4h"},
    {11, "SuperDefense", "wp_air2", "maxtotalair2", 35000, "moeda", "6h"},
    {12, "Wall", "wp_muro", "maxtotalmuro", 50, "moeda", "none"},
    {13, "Bomb", "wp_bomb", "maxtotalbomb", 400, "moeda", "none"},
    {14, "MultiBomb", "wp_multibomb", "maxtotalmultibomb", 12500, "moeda", "none"},
    {15, "ArcherTower", "wp_archer", "maxtotalarcher", 300000, "moeda", "12h"},
    {16, "DragonFire", "wp_dragao", "maxtotaldragao", 800000, "moeda", "24h"},
    {17, "WizardTower", "wp_wizard", "maxtotalwizard", 180000, "moeda", "12h"},
    {18, "Tower", "wp_tower", "maxtotaltower", 1000, "moeda", "1m"},
    {19, "Tesla", "wp_tesla", "maxtotaltesla", 1000000, "moeda", "48h"},
};

// GoogleTest finds this overload through the parameter's type and prints the row with it, so a
// failing case reads as a category, name and price instead of raw bytes.
void PrintTo(const Sale& s, std::ostream* os) {
  *os << "categoria " << s.categoria << " (" << s.name << ", " << s.price << " " << s.currency
      << ")";
}
// Test-name suffixes must be unique and alphanumeric, so the category number is joined to a name
// without spaces, for example "Category8Cannon".
std::string saleName(const testing::TestParamInfo<Sale>& info) {
  return "Category" + std::to_string(info.param.categoria) + info.param.name;
}

// The conversion to std::string makes this compare characters; two const char pointers compared
// directly would compare addresses.
const char* otherCurrency(const Sale& s) {
  return std::string(s.currency) == "moeda" ? "elixir" : "moeda";
}

// The path must lead to an object with a UiText, because the component pointer is used without a
// check.
std::string text(GameHarness& g, const std::string& path) {
  return g.get(path).getComponent<engine::UiText>()->text;
}
// Reads the object's own active flag and not its parents', so a price can count as shown while the
// shop around it is closed.
bool cardShown(GameHarness& g, const std::string& path) {
  return g.get(path).activeSelf();
}

/// The cannon's card (categoria 8) after its first frame, on a save allowed `limit` cannons
/// and holding `gold`.
gecomprasoutros& cannonCard(GameHarness& g, int limit, int gold) {
  // The save is filled before the scene loads, so the card's first frame already sees the limit
  // and the gold. wp_cannon is not touched here; a test that needs cannons already owned sets it
  // before this call.
  g.prefs.setInt("maxtotalcannon", limit);
  g.prefs.setInt("moeda", gold);
  g.loadJson(shopScene(8));
  g.step();
  return g.component<gecomprasoutros>("/Shop/Buildings/Card");
}

class ShopCardCategory : public testing::TestWithParam<Sale> {};

TEST_P(ShopCardCategory, ShowsAndSellsItsKind) {
  const Sale& s = GetParam();
  GameHarness g;
  // One owned out of three leaves room both for the sale and for a further one, so when the card
  // turns to Short afterwards, money is the reason and not the limit.
  g.prefs.setInt(s.countKey, 1);
  g.prefs.setInt(s.limitKey, 3);
  // Paying leaves exactly 7, which is below the cheapest price in the table, the wall's 50. The
  // other currency gets 5000000, more than the dearest price of 1000000, so a card that charged or
  // checked the wrong one would be noticed.
  g.prefs.setInt(s.currency, s.price + 7);
  g.prefs.setInt(otherCurrency(s), 5000000);
  g.loadJson(shopScene(s.categoria));
  g.step();
  auto& card = g.component<gecomprasoutros>("/Shop/Buildings/Card");
  EXPECT_EQ(text(g, "/Shop/Buildings/Card/Time"), s.label);
  EXPECT_EQ(text(g, "/Shop/Buildings/Card/Count"), "1/3");
  EXPECT_EQ(card.custo, s.price);
  // The card codes its currency as 1 for moeda and 2 for elixir.
  EXPECT_EQ(card.tipocusto, std::string(s.currency) == "moeda" ? 1 : 2);
  EXPECT_TRUE(cardShown(g, "/Shop/Buildings/Card/Price"));
  EXPECT_FALSE(cardShown(g, "/Shop/Buildings/Card/Short"));
  EXPECT_EQ(text(g, "/Shop/Buildings/Card/Price"), std::to_string(s.price));

  ASSERT_TRUE(g.press("/Shop/Buildings/Card/Buy"));
  EXPECT_EQ(g.i(s.currency), 7);
  EXPECT_EQ(g.i(otherCurrency(s)), 5000000) << "only the card's currency pays";
  EXPECT_EQ(g.i(s.countKey), 2);
  EXPECT_EQ(card.pode, 1);
  // The purchase changes the save at once, but the labels follow only with the card's next frame,
  // so the count and price looks are checked after a step.
  g.step();
  EXPECT_EQ(text(g, "/Shop/Buildings/Card/Count"), "2/3");
  EXPECT_TRUE(cardShown(g, "/Shop/Buildings/Card/Short")) << "7 left is not enough for another";
  EXPECT_FALSE(cardShown(g, "/Shop/Buildings/Card/Price"));
  EXPECT_EQ(text(g, "/Shop/Buildings/Card/Short"), std::to_string(s.price));
}

// Each kind is tried with one unit too little, for example 49 for the wall at 50. The count key is
// left unset and the limit is 3, so the limit cannot be what refuses the sale.
TEST_P(ShopCardCategory, OneShortOfThePriceBuysNothing) {
  const Sale& s = GetParam();
  GameHarness g;
  g.prefs.setInt(s.limitKey, 3);
  g.prefs.setInt(s.currency, s.price - 1);
  g.prefs.setInt(otherCurrency(s), 5000000);  // plenty of the wrong currency
  g.loadJson(shopScene(s.categoria));
  g.step();
  EXPECT_TRUE(cardShown(g, "/Shop/Buildings/Card/Short"));
  EXPECT_FALSE(cardShown(g, "/Shop/Buildings/Card/Price"));
  g.press("/Shop/Buildings/Card/Buy");
  // Half a second is well past the 0.1 s after which a successful purchase closes the shop, so a
  // close started by mistake would show up in the last check.
  g.run(0.5);
  EXPECT_EQ(g.i(s.currency), s.price - 1);
  EXPECT_EQ(g.i(s.countKey), 0);
  EXPECT_EQ(g.component<gecomprasoutros>("/Shop/Buildings/Card").pode, 0);
  EXPECT_EQ(g.component<gecomprasoutros>("/Shop/Buildings/Card").clicksPlayed(), 0);
  EXPECT_TRUE(cardShown(g, "/Shop")) << "a failed purchase leaves the shop open";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShopCardCategory, testing::ValuesIn(kSales), saleName);

TEST(ShopCard, GoldExactlyEqualToThePriceBuys) {
  GameHarness g;
  cannonCard(g, 2, 250);
  g.press("/Shop/Buildings/Card/Buy");
  EXPECT_EQ(g.i("moeda"), 0);
  EXPECT_EQ(g.i("wp_cannon"), 1);
}

TEST(ShopCard, AReachedLimitShowsTheLimitLookAndSellsNothing) {
  GameHarness g;
  g.prefs.setInt("wp_cannon", 2);
  auto& card = cannonCard(g, 2, 9999);
  EXPECT_FALSE(cardShown(g, "/Shop/Buildings/Card/Buy"));
  EXPECT_TRUE(cardShown(g, "/Shop/Buildings/Card/Full"));
  EXPECT_EQ(text(g, "/Shop/Buildings/Card/Count"), "2/2");
  // Buy is hidden at the limit, so the method is called directly: the refusal has to come from
  // comprar itself and not from an unreachable button.
  card.comprar();
  g.step();
  EXPECT_EQ(g.i("moeda"), 9999);
  EXPECT_EQ(g.i("wp_cannon"), 2);
}

// A limit key that was never written reads as 0, so owning 0 cannons already counts as having
// reached the limit and 9999 gold does not help.
TEST(ShopCard, NoLimitsWrittenYetMeansNothingCanBeBought) {
  GameHarness g;
  g.prefs.setInt("moeda", 9999);
  g.loadJson(shopScene(8));
  g.step();
  g.component<gecomprasoutros>("/Shop/Buildings/Card").comprar();
  EXPECT_EQ(g.i("moeda"), 9999);
  EXPECT_TRUE(cardShown(g, "/Shop/Buildings/Card/Full"));
}

TEST(ShopCard, TappingTwiceWithinTheLockBuysOnceAndTheShopClosesAfterIt) {
  GameHarness g;
  auto& card = cannonCard(g, 7, 10000);
  card.comprar();
  g.step(2);  // 33 ms later: still locked
  card.comprar();
  EXPECT_EQ(g.i("moeda"), 10000 - 250);
  EXPECT_EQ(g.i("wp_cannon"), 1);
  EXPECT_EQ(card.pode, 1);
  EXPECT_EQ(card.clicksPlayed(), 1);
  EXPECT_TRUE(cardShown(g, "/Shop"));
  // Together with the two frames above, this passes the 0.1 s lock counted from the first
  // purchase, so the lock opens and both panels close.
  g.run(0.1);
  EXPECT_EQ(card.pode, 0);
  EXPECT_FALSE(cardShown(g, "/Shop"));
  EXPECT_FALSE(cardShown(g, "/Shop/Buildings"));
  // Opened again, the card sells the next one.
  g.get("/Shop").setActive(true);
  // Closing cleared the active flag of both panels, so both must be set again before the card can
  // run its next frame.
  g.get("/Shop/Buildings").setActive(true);
  g.step();
  card.comprar();
  EXPECT_EQ(g.i("wp_cannon"), 2);
}

TEST(ShopCard, ACardClosedBeforeItsLockEndsIsUnlockedWhenOpenedAgain) {
  GameHarness g;
  auto& card = cannonCard(g, 7, 10000);
  card.comprar();
  g.get("/Shop").setActive(false);  // the player closes the shop at once
  g.run(1.0);
  g.get("/Shop").setActive(true);
  g.step();
  EXPECT_EQ(card.pode, 0);
  card.comprar();
  EXPECT_EQ(g.i("wp_cannon"), 2);
}

// The card's frame saw 300 gold, but 1300 is in the save when comprar runs. 1300 - 250 gives the
// expected 1050; paying from the older value would leave 50.
TEST(ShopCard, PaymentUsesTheGoldOwnedNowNotLastFramesMirror) {
  GameHarness g;
  auto& card = cannonCard(g, 7, 300);
  g.prefs.setInt("moeda", 1300);  // collected from a mine after the card's frame
  card.comprar();
  EXPECT_EQ(g.i("moeda"), 1050);
}

TEST(ShopCard, ACategoryOutsideTheCatalogueChangesNothing) {
  // 0 and 20 lie just outside the catalogue's range of 1 to 19, and 6 is the gap inside it.
  for (int categoria : {0, 6, 20}) {
    GameHarness g;
    g.prefs.setInt("moeda", 5000);
    g.prefs.setInt("elixir", 5000);
    g.loadJson(shopScene(categoria));
    // The marker text is set before the first frame, so a label written at any later point of the
    // test would replace it and be noticed.
    g.get("/Shop/Buildings/Card/Time").getComponent<engine::UiText>()->text = "as designed";
    g.step();
    auto& card = g.component<gecomprasoutros>("/Shop/Buildings/Card");
    card.comprar();
    g.step();
    EXPECT_EQ(text(g, "/Shop/Buildings/Card/Time"), "as designed") << categoria;
    EXPECT_EQ(card.custo, 0);
    EXPECT_TRUE(cardShown(g, "/Shop/Buildings/Card/Buy")) << "the look is left as the scene has it";
    EXPECT_TRUE(cardShown(g, "/Shop/Buildings/Card/Full"));
    EXPECT_EQ(g.i("moeda"), 5000);
    EXPECT_EQ(g.i("elixir"), 5000);
  }
}

// Follows one purchase through both components: town-hall level 1 allows one mine and level 2
// allows two, the card takes 150 of the 750 elixir, and the raised mine counter makes the manager
// show the second slot.
TEST(ShopCard, ASecondGoldMineAtTownHallTwoShowsItsSlotAndClosesTheShop) {
  GameHarness g;
  g.prefs.setInt("nivel100", 1);
  g.prefs.setInt("mine", 1);
  g.prefs.setInt("elixir", 750);
  g.loadJson(shopScene(3, /*withLimits=*/true));
  g.step(2);  // the limits manager writes the limits in the first frame, the card reads them
  EXPECT_EQ(text(g, "/Shop/Buildings/Card/Count"), "1/1");
  EXPECT_TRUE(cardShown(g, "/Shop/Buildings/Card/Full"));
  EXPECT_FALSE(cardShown(g, "/Shop/Buildings/Card/Buy"));

  g.prefs.setInt("nivel100", 2);
  // The new level needs two frames again, one for the manager to write the limit of 2 and one for
  // the card to show it.
  g.step(2);
  EXPECT_EQ(text(g, "/Shop/Buildings/Card/Count"), "1/2");
  EXPECT_TRUE(g.press("/Shop/Buildings/Card/Buy"));
  EXPECT_EQ(g.i("elixir"), 600);
  EXPECT_EQ(g.i("mine"), 2);
  g.step();
  EXPECT_TRUE(cardShown(g, "/Gold Mine 2"));
  EXPECT_TRUE(cardShown(g, "/Shop")) << "the shop closes 0.1 s after the purchase";
  g.run(0.1);
  EXPECT_FALSE(cardShown(g, "/Shop"));
}

// The manager's limit for super cannons is 0 at levels 1 to 3 and 1 at level 4. The 100000 gold
// covers the price of 1000 many times over, so only the limit decides.
TEST(ShopCard, ANewGameBuysCannonsAtTownHallOneButNoSuperCannonBeforeFour) {
  for (int level = 1; level <= 4; ++level) {
    GameHarness g;
    g.prefs.setInt("nivel100", level);
    g.prefs.setInt("moeda", 100000);
    g.loadJson(shopScene(9, /*withLimits=*/true));
    g.step(2);
    g.component<gecomprasoutros>("/Shop/Buildings/Card").comprar();
    EXPECT_EQ(g.i("wp_cannon2"), level == 4 ? 1 : 0) << "town-hall level " << level;
  }
  GameHarness g;
  g.prefs.setInt("nivel100", 1);
  // 750 gold would pay for three cannons at 250 each, so the third tap is refused by the level 1
  // limit of 2, and 250 gold stays.
  g.prefs.setInt("moeda", 750);
  g.loadJson(shopScene(8, true));
  g.step(2);
  auto& card = g.component<gecomprasoutros>("/Shop/Buildings/Card");
  for (int tap = 0; tap < 3; ++tap) {
    card.comprar();
    // Waiting 0.2 s outlasts the purchase lock, so a refused tap cannot be put down to it. The
    // shop has closed by then after a sale and is opened again for the next tap.
    g.run(0.2);
    g.get("/Shop").setActive(true);
    g.get("/Shop/Buildings").setActive(true);
    g.step();
  }
  EXPECT_EQ(g.i("wp_cannon"), 2) << "two cannons at town-hall level 1";
  EXPECT_EQ(g.i("moeda"), 250);
}

}  // namespace
