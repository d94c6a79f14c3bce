// The gold-priced product card: the purchase limit by town-hall level, the purchase, the
// copy to "building"+id 0.1 s later, and the cards that sell nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/game_harness.h"
#include "village/shop/gerenciarproduto.h"

namespace {

using testing_support::GameHarness;
using village::gerenciarproduto;

// Builds a scene with one card whose id ends up in the preference keys the tests read, such as
// totalcomprado15 and building15 for id 15. Buy starts active and Full inactive, so a test of the
// looks has to see the card switch them itself.
std::string cardScene(int id, int payment, int price) {
  return R"({"objects": [{"name": "Card", "components": [{"type": "gerenciarproduto",
      "numero_builder": )" +
         std::to_string(id) + R"(, "tipodepagamento": )" + std::to_string(payment) +
         R"(, "custo": )" + std::to_string(price) + R"(,
      "ativo": "@./Buy", "desativo": "@./Full"}],
      "children": [{"name": "Buy"}, {"name": "Full", "active": false}]}]})";
}

// stored is written to maxdecompra35 before the scene loads; limit is what the card must hold
// after one step.
struct LimitCase {
  int townhall, stored, limit;
};
std::ostream& operator<<(std::ostream& os, const LimitCase& c) {
  return os << "town hall " << c.townhall;
}
class ProductCardLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ProductCardLimit, TheLimitComesFromTheTownHallLevel) {
  const LimitCase& c = GetParam();
  GameHarness g;
  g.prefs.setInt("nivel100", c.townhall);
  g.prefs.setInt("maxdecompra35", c.stored);
  g.loadJson(cardScene(35, 1, 10));
  g.step();
  auto& card = g.component<gerenciarproduto>("/Card");
  EXPECT_EQ(card.townhall, c.townhall);
  EXPECT_EQ(card.maxdecompra, c.limit);
  EXPECT_EQ(g.i("maxdecompra35"), c.stored) << "the stored limit is only read";
}

// Below level 1 the limit is 1 and at level 1 it is 2, whatever is stored; the stored 9 matches
// neither, so reading it by mistake would show. From level 2 the stored value is the limit: 9 at
// level 2, 4 at level 7.
INSTANTIATE_TEST_SUITE_P(Shop, ProductCardLimit,
                         ::testing::Values(LimitCase{-1, 9, 1}, LimitCase{0, 9, 1},
                                           LimitCase{1, 9, 2}, LimitCase{2, 9, 9},
                                           LimitCase{7, 4, 4}),
                         [](const auto& info) {
                           // GoogleTest names take only letters, digits and underscores, so -1
                           // becomes TownHallMinus1.
                           int t = info.param.townhall;
                           return "TownHall" +
                                  (t < 0 ? "Minus" + std::to_string(-t) : std::to_string(t));
                         });

TEST(ProductCard, ABuyPaysGoldCountsAndCopiesTheCountLater) {
  GameHarness g;
  g.prefs.setInt("moeda", 500);
  g.prefs.setInt("elixir", 900);
  // Starting from 1 tells an increment, which gives 2, from a write of a fixed 1.
  g.prefs.setInt("totalcomprado15", 1);
  g.loadJson(cardScene(15, 1, 200));
  g.step();
  g.component<gerenciarproduto>("/Card").comprar();
  EXPECT_EQ(g.i("moeda"), 300);
  EXPECT_EQ(g.i("elixir"), 900);
  EXPECT_EQ(g.i("totalcomprado15"), 2);
  EXPECT_FALSE(g.prefs.has("building15"));
  // The two runs reach 0.05 s and then 0.15 s, one on each side of the 0.1 s delay.
  g.run(0.05);
  EXPECT_FALSE(g.prefs.has("building15"));
  g.run(0.1);
  EXPECT_EQ(g.i("building15"), 2);
}

TEST(ProductCard, GoldEqualToThePriceBuysAndOneLessDoesNot) {
  GameHarness g;
  g.prefs.setInt("moeda", 200);
  g.loadJson(cardScene(1, 1, 200));
  g.step();
  auto& card = g.component<gerenciarproduto>("/Card");
  card.comprar();
  EXPECT_EQ(g.i("moeda"), 0);
  EXPECT_EQ(g.i("totalcomprado1"), 1);
  // The balance changes behind the same card with no frame in between, so the second purchase must
  // check the saved gold when it is called.
  g.prefs.setInt("moeda", 199);
  card.comprar();
  EXPECT_EQ(g.i("moeda"), 199);
  EXPECT_EQ(g.i("totalcomprado1"), 1);
}

TEST(ProductCard, OnlyGoldCardsSell) {
  for (int payment : {0, 2, 3, -1}) {
    SCOPED_TRACE("tipodepagamento " + std::to_string(payment));
    GameHarness g;
    // Every balance is far above the price of 10, so a refusal can only come from the payment
    // type.
    g.prefs.setInt("moeda", 1000);
    g.prefs.setInt("elixir", 1000);
    g.prefs.setInt("gema", 1000);
    g.loadJson(cardScene(1, payment, 10));
    g.step();
    g.component<gerenciarproduto>("/Card").comprar();
    // Runs past the copy delay; otherwise a missing building1 would prove nothing.
    g.run(0.2);
    EXPECT_EQ(g.i("moeda"), 1000);
    EXPECT_EQ(g.i("elixir"), 1000);
    EXPECT_EQ(g.i("gema"), 1000);
    EXPECT_FALSE(g.prefs.has("totalcomprado1"));
    EXPECT_FALSE(g.prefs.has("building1"));
  }
}

TEST(ProductCard, TwoBuysBetweenFramesBothCount) {
  GameHarness g;
  g.prefs.setInt("moeda", 300);
  g.loadJson(cardScene(35, 1, 100));
  g.step();
  auto& card = g.component<gerenciarproduto>("/Card");
  card.comprar();
  card.comprar();
  EXPECT_EQ(g.i("moeda"), 100);
  EXPECT_EQ(g.i("totalcomprado35"), 2);
  // Both purchases were made before any copy was due, and building35 must end at the full count of
  // 2, not 1.
  g.run(0.2);
  EXPECT_EQ(g.i("building35"), 2);
}

TEST(ProductCard, TheLooksFollowTheLimit) {
  GameHarness g;
  g.prefs.setInt("nivel100", 1);  // limit 2
  g.prefs.setInt("moeda", 1000);
  g.loadJson(cardScene(20, 1, 100));
  g.step();
  auto& card = g.component<gerenciarproduto>("/Card");
  // The looks are checked before each purchase: Buy shows at 0 and 1 bought, Full at 2. The last
  // pass buys while Full is showing and still brings the count to 3.
  for (int bought = 0; bought < 3; ++bought) {
    const bool under = bought < 2;
    EXPECT_EQ(g.get("/Card/Buy").activeSelf(), under) << bought << " bought";
    EXPECT_EQ(g.get("/Card/Full").activeSelf(), !under) << bought << " bought";
    card.comprar();
    // The card needs a frame after the purchase before its looks are checked again.
    g.step();
  }
  EXPECT_EQ(g.i("totalcomprado20"), 3) << "the limit only changes the looks";
}

}  // namespace
