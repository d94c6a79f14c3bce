// The gem packs on the shipped HUD over the local simulated store: the store becoming ready,
// the response lines, each pack's gems, each step failing, and gems credited only after a
// successful consume and only once.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/store/games_service.h"
#include "platform/store/simulated_store.h"
#include "village/shop/game_billing_manager_example.h"
#include "village/shop/game_data_example.h"
#include "village/shop/game_play_example.h"
#include "village_manager/hud_prefab.h"

namespace {

using hud_test::kHud;
using hud_test::shown;
using hud_test::text;
using platform::StoreStep;
using testing_support::GameHarness;
using village::GameBillingManagerExample;

// Root of the gem pack panel. The paths below are built from it, and the GamePlayExample component
// sits on this very object.
const std::string kPacks = kHud + "/Shop/Treasure/Gem Packs";

std::string packButton(int n) {
  return kPacks + "/Pack " + std::to_string(n) + "/Buy";
}

/// A fresh process: the store and its glue as at launch, the log captured.
class GemPacks : public ::testing::Test {
 protected:
  // The store, the games service and the billing glue live for the whole process, so an owned
  // product or an armed failure from one test would otherwise reach the next. Resetting the glue
  // makes the next panel connect from the start.
  void SetUp() override {
    GameBillingManagerExample::reset();
    platform::localStore().reset();
    platform::localGamesService().reset();
    engine::setLogToStderr(false);
  }
  // Runs while the members of the fixture still exist. The glue credits gems into the save of `g`,
  // so it has to let go of it before the harness is destroyed.
  void TearDown() override {
    GameBillingManagerExample::reset();
    platform::localStore().reset();
    platform::localGamesService().reset();
    engine::setLogToStderr(true);
  }
  /// The village with the shop open on the treasure tab.
  void openTreasure(int gems = 0) {
    // Written before the HUD loads, so the panel finds the starting balance on its first frame. An
    // ASSERT that fails in this helper ends the helper alone; the test body carries on after it.
    g.prefs.setInt("gema", gems);
    hud_test::loadHud(g);
    g.step();
    // The shop button is part of the normal HUD; the tutorial opens the shop its own way.
    hud_test::manager(g).chamarshop();
    ASSERT_TRUE(g.press(kHud + "/Shop/Categories/Treasure"));
    g.step();
  }
  // Counts whole lines that are exactly equal, over everything captured since the fixture was
  // built. An expected count of 1 therefore also proves that the line did not come a second time.
  int lines(const std::string& line) const {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
  }
  // Not the opposite of buttonsDisabled(): with some buttons on and some off both return false, so
  // a half-updated panel fails whichever of the two a test expects.
  bool buttonsEnabled() {
    for (int n = 1; n <= 6; ++n) {
      if (!g.component<engine::UiButton>(packButton(n)).interactable) return false;
    }
    return true;
  }
  bool buttonsDisabled() {
    for (int n = 1; n <= 6; ++n) {
      if (g.component<engine::UiButton>(packButton(n)).interactable) return false;
    }
    return true;
  }

  // Declared before the harness, so it is built earlier and destroyed later, and it is there for
  // whatever the harness logs in between.
  engine::LogCapture log;
  GameHarness g;
};

TEST_F(GemPacks, TheStoreBecomesReadyWhenThePanelIsCreated) {
  openTreasure(40);
  EXPECT_TRUE(GameBillingManagerExample::isInited());
  EXPECT_TRUE(GameBillingManagerExample::ListnersAdded);
  EXPECT_EQ(lines("Connection Responce: 0 Setup successful."), 1);
  for (const char* id : {"gems100", "gems500", "gems1500", "gems5000", "gems15000", "gems30000"}) {
    EXPECT_TRUE(platform::localStore().registered(id)) << id;
    // rfind with position 0 tests for a prefix. The brackets around the id matter: a bare
    // "gems1500" would also be found in the line of "gems15000".
    bool logged = std::any_of(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
      return l.rfind("Loaded product: ", 0) == 0 && l.find(std::string("(") + id + ")") != l.npos;
    });
    EXPECT_TRUE(logged) << id;
  }
  EXPECT_TRUE(buttonsEnabled());
  EXPECT_FALSE(shown(g, kPacks + "/Store Status"));
  EXPECT_TRUE(shown(g, kPacks + "/Store Ready"));
  EXPECT_EQ(text(g, kPacks + "/Total Coins"), "Total Coins: 40");
}

TEST_F(GemPacks, EachPackShowsTheStoresOwnPrice) {
  openTreasure();
  g.step();
  const char* ids[] = {"gems100", "gems500", "gems1500", "gems5000", "gems15000", "gems30000"};
  for (int n = 1; n <= 6; ++n) {
    // The price the store sent is the end of its "Loaded product: ... (id) $x" line.
    const std::string tag = std::string("(") + ids[n - 1] + ") ";
    std::string price;
    // The price is what follows "(id) " up to the end of the line; if a product was loaded more
    // than once, the last line wins.
    for (const std::string& l : log.lines()) {
      const std::size_t at = l.find(tag);
      if (l.rfind("Loaded product: ", 0) == 0 && at != l.npos) price = l.substr(at + tag.size());
    }
    // Without this stop, a missing log line would let an empty label pass as the right price.
    ASSERT_FALSE(price.empty()) << ids[n - 1];
    EXPECT_EQ(text(g, kPacks + "/Pack " + std::to_string(n) + "/Price"), price) << ids[n - 1];
  }
  // Two different prices show that the labels are filled pack by pack and not with one shared
  // text.
  EXPECT_NE(text(g, kPacks + "/Pack 1/Price"), text(g, kPacks + "/Pack 6/Price"));
}

TEST_F(GemPacks, ASecondPanelDoesNotInitialiseTheStoreAgain) {
  openTreasure();
  // Creates the panel again while the glue is still initialised from the first one. One subscriber
  // and one connection line mean that the second panel neither subscribed nor connected.
  hud_test::loadHud(g);
  g.step();
  EXPECT_EQ(platform::localStore().subscriberCount(), 1u);
  EXPECT_EQ(lines("Connection Responce: 0 Setup successful."), 1);
}

struct Pack {
  int number;
  const char* productId;
  int gems;
};
// Lets GoogleTest name the product in a failure message instead of dumping the bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const Pack& p) {
  return os << p.productId;
}
const Pack kPackList[] = {{1, "gems100", 100},   {2, "gems500", 500},     {3, "gems1500", 1500},
                          {4, "gems5000", 5000}, {5, "gems15000", 15000}, {6, "gems30000", 30000}};

// GemPacks is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EachPack : public GemPacks, public ::testing::WithParamInterface<Pack> {};

TEST_P(EachPack, ABuyCreditsThePacksGemsOnceAfterTheConsume) {
  const Pack& p = GetParam();
  // Starting from 7 tells adding from overwriting: gems100 must give 107 and, after the second
  // buy, 207.
  openTreasure(7);
  ASSERT_TRUE(g.press(packButton(p.number)));
  // No frame runs between the press and this check: the store answers within the call, so
  // purchase, consume and credit are over when press() returns.
  EXPECT_EQ(g.i("gema"), 7 + p.gems);
  EXPECT_FALSE(platform::localStore().owned(p.productId)) << "consumed, so it can be bought again";
  EXPECT_EQ(lines("Purchased Responce: 0 OK"), 1);
  EXPECT_EQ(lines("Cousume Responce: 0 OK"), 1);
  // The balance in the store is already new, but the label follows on the next frame.
  g.step();
  EXPECT_EQ(text(g, kPacks + "/Total Coins"), "Total Coins: " + std::to_string(7 + p.gems));
  // Buying it again is a new purchase.
  ASSERT_TRUE(g.press(packButton(p.number)));
  EXPECT_EQ(g.i("gema"), 7 + 2 * p.gems);
}

INSTANTIATE_TEST_SUITE_P(Shop, EachPack, ::testing::ValuesIn(kPackList),
                         [](const auto& info) { return std::string(info.param.productId); });

TEST_F(GemPacks, TheResponseLinesComeInTheOrderOfTheFlow) {
  openTreasure();
  // Opening the panel has already logged connection and product lines; remembering the length here
  // leaves just what the press adds.
  std::size_t before = log.lines().size();
  ASSERT_TRUE(g.press(packButton(3)));
  std::vector<std::string> flow(log.lines().begin() + before, log.lines().end());
  // The consume is asked for inside the purchase event, and answered after it returns.
  EXPECT_EQ(flow, (std::vector<std::string>{"Purchased Responce: 0 OK", "Cousume Responce: 0 OK"}));
}

TEST_F(GemPacks, AFailedConnectKeepsThePackButtonsDisabled) {
  // Armed before the panel opens, because creating the panel is what connects. The failure is used
  // up by that one connect, which is why a later panel can succeed.
  platform::localStore().failNext(StoreStep::Connect);
  openTreasure(5);
  EXPECT_EQ(lines("Connection Responce: 3 Billing unavailable"), 1);
  EXPECT_FALSE(GameBillingManagerExample::isInited());
  EXPECT_TRUE(buttonsDisabled());
  EXPECT_TRUE(shown(g, kPacks + "/Store Status"));
  EXPECT_FALSE(shown(g, kPacks + "/Store Ready"));
  EXPECT_FALSE(g.press(packButton(1)));
  // A purchase started anyway is refused by the store and credits nothing.
  g.component<village::GamePlayExample>(kPacks).AddCoins1();
  EXPECT_EQ(lines("Purchased Responce: 2 Service unavailable"), 1);
  EXPECT_EQ(g.i("gema"), 5);
}

TEST_F(GemPacks, AfterAFailedConnectTheNextPanelConnectsAgain) {
  platform::localStore().failNext(StoreStep::Connect);
  openTreasure();
  ASSERT_FALSE(GameBillingManagerExample::isInited());
  // The village scene is loaded again later in the same process.
  GameHarness again;
  hud_test::loadHud(again);
  again.step();
  EXPECT_TRUE(GameBillingManagerExample::isInited());
  // Still one subscriber: the failed attempt has not left a second listener behind, which would
  // answer every event twice.
  EXPECT_EQ(platform::localStore().subscriberCount(), 1u);
  EXPECT_TRUE(again.component<engine::UiButton>(packButton(2)).interactable);
  hud_test::manager(again).chamarshop();
  hud_test::manager(again).chamar_shop_tesouro();
  ASSERT_TRUE(again.press(packButton(2)));
  // The new save started without gems, so the whole balance comes from this one pack.
  EXPECT_EQ(again.i("gema"), 500);
  GameBillingManagerExample::reset();  // before `again` and its save go
}

TEST_F(GemPacks, FailedProductDetailsLeaveTheStoreNotReady) {
  // Connecting succeeds here and the next step fails, which shows that being ready needs the
  // product details as well as the connection.
  platform::localStore().failNext(StoreStep::ProductDetails);
  openTreasure();
  EXPECT_EQ(lines("Connection Responce: 0 Setup successful."), 1);
  EXPECT_FALSE(std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& l) {
    return l.rfind("Loaded product: ", 0) == 0;
  }));
  EXPECT_FALSE(GameBillingManagerExample::isInited());
  EXPECT_TRUE(buttonsDisabled());
}

TEST_F(GemPacks, AFailedPurchaseCreditsNothingAndConsumesNothing) {
  openTreasure(3);
  platform::localStore().failNext(StoreStep::Purchase);
  ASSERT_TRUE(g.press(packButton(4)));
  EXPECT_EQ(lines("Purchased Responce: 1 User canceled"), 1);
  // Matches by prefix, so a consume answer of either outcome would be counted, not just the "0 OK"
  // one.
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.rfind("Cousume", 0) == 0; }),
            0);
  EXPECT_EQ(g.i("gema"), 3);
  // The next try goes through.
  ASSERT_TRUE(g.press(packButton(4)));
  // 3 + 5000: the failed try left no trace in the balance, and the armed failure did not outlive
  // it.
  EXPECT_EQ(g.i("gema"), 5003);
}

TEST_F(GemPacks, AFailedConsumeCreditsNothingUntilThePackIsConsumed) {
  openTreasure(10);
  platform::localStore().failNext(StoreStep::Consume);
  ASSERT_TRUE(g.press(packButton(3)));
  EXPECT_EQ(lines("Purchased Responce: 0 OK"), 1);
  EXPECT_EQ(lines("Cousume Responce: 6 Error"), 1);
  // The purchase answer alone must not credit: the balance stays at 10 until a consume succeeds.
  EXPECT_EQ(g.i("gema"), 10);
  EXPECT_TRUE(platform::localStore().owned("gems1500")) << "paid for, not yet delivered";
  // Buying it again finds it owned: the glue consumes the paid pack, which credits it once.
  ASSERT_TRUE(g.press(packButton(3)));
  EXPECT_EQ(lines("Purchased Responce: 7 Item already owned"), 1);
  EXPECT_EQ(lines("Cousume Responce: 0 OK"), 1);
  // 10 + 1500, not 10 + 3000: the second press delivers the pack paid for by the first and buys
  // nothing new.
  EXPECT_EQ(g.i("gema"), 1510);
  EXPECT_FALSE(platform::localStore().owned("gems1500"));
}

TEST_F(GemPacks, AStoreThatAnswersLaterCreditsOnlyOnTheConsumeAnswer) {
  openTreasure();
  // Switched after the panel has opened, so connecting and loading products were still answered at
  // once and the queue holds nothing but the purchase flow.
  platform::localStore().setDelivery(platform::StoreDelivery::Queued);
  ASSERT_TRUE(g.press(packButton(3)));
  EXPECT_EQ(g.i("gema"), 0);
  // Delivers what was waiting when it was called. The consume requested during this delivery has
  // its answer queued for the next call, so the balance is still 0 in between.
  platform::localStore().deliverPending();  // the purchase answer: asks for the consume
  EXPECT_EQ(lines("Purchased Responce: 0 OK"), 1);
  EXPECT_EQ(g.i("gema"), 0);
  platform::localStore().deliverPending();  // the consume answer
  EXPECT_EQ(g.i("gema"), 1500);
  // The return value is the number of answers delivered; 0 shows that nothing is left that could
  // credit again.
  EXPECT_EQ(platform::localStore().deliverPending(), 0u);
  EXPECT_EQ(g.i("gema"), 1500);
}

TEST_F(GemPacks, AnotherProductIsNeitherConsumedNorCredited) {
  // Put on sale before the panel opens, so that buying it succeeds and the test reaches the point
  // where the glue decides whether to consume.
  platform::localStore().addCatalogueProduct({"shield1", "Shield", "$1.99"});
  platform::localStore().registerProduct("shield1");
  openTreasure();
  GameBillingManagerExample::purchase("shield1");
  EXPECT_EQ(lines("Purchased Responce: 0 OK"), 1);
  EXPECT_TRUE(platform::localStore().owned("shield1"));
  EXPECT_EQ(g.i("gema"), 0);
  // This id was not registered, so here the store itself refuses, whereas the shield was sold and
  // then left alone by the glue.
  GameBillingManagerExample::purchase("gems999");
  EXPECT_EQ(lines("Purchased Responce: 4 Item unavailable"), 1);
  EXPECT_EQ(g.i("gema"), 0);
}

/// A store that delivers every consume answer twice, as a flaky platform store may.
class EchoingStore : public platform::StoreBilling {
 public:
  void registerProduct(std::string) override {}
  int subscribe(platform::StoreListener l) override {
    listener = std::move(l);
    return 1;
  }
  void unsubscribe(int) override { listener = {}; }
  void connect() override { listener.onConnected({true, 0, "OK"}); }
  void requestProductDetails() override { listener.onProductDetails({true, 0, "OK"}, {}); }
  // The order number goes up before the listener is called, because the listener asks for the
  // consume from inside this event and consume() below reads the same counter.
  void purchase(const std::string& id) override {
    listener.onPurchased({true, 0, "OK"}, {id, "order-" + std::to_string(++orders)});
  }
  void consume(const std::string& id) override {
    platform::StorePurchase p{id, "order-" + std::to_string(orders)};
    // Both answers carry one order id, for example "order-1" twice. That repeated id marks the
    // second as an echo, while a later purchase arrives as "order-2".
    listener.onConsumed({true, 0, "OK"}, p);
    listener.onConsumed({true, 0, "OK"}, p);
  }
  platform::StoreListener listener;
  int orders = 0;
};

TEST_F(GemPacks, AConsumeAnswerDeliveredTwiceCreditsOnce) {
  EchoingStore store;
  // Connects the glue to this store directly, without a HUD; the answers come inside the calls, so
  // the glue is ready when init() returns.
  GameBillingManagerExample::init(g.prefs, store);
  ASSERT_TRUE(GameBillingManagerExample::isInited());
  GameBillingManagerExample::purchase("gems5000");
  // Both answers reach the glue and are logged, yet the balance grows by 5000 and not by 10000.
  EXPECT_EQ(lines("Cousume Responce: 0 OK"), 2);
  EXPECT_EQ(g.i("gema"), 5000);
  GameBillingManagerExample::purchase("gems5000");  // a new order pays again
  EXPECT_EQ(g.i("gema"), 10000);
  // `store` is a local and is gone before TearDown runs, so the glue has to drop it here.
  GameBillingManagerExample::reset();
}

TEST_F(GemPacks, TheSignInButtonConnectsAndDisconnectsTheGamesService) {
  openTreasure();
  ASSERT_TRUE(g.press(kPacks + "/Games Service"));
  EXPECT_TRUE(platform::localGamesService().connected());
  ASSERT_TRUE(g.press(kPacks + "/Games Service"));
  EXPECT_FALSE(platform::localGamesService().connected());
  platform::localGamesService().setSignInFails(true);
  // The press itself succeeds, since the button stays usable; only the sign-in behind it fails and
  // leaves the service disconnected.
  ASSERT_TRUE(g.press(kPacks + "/Games Service"));
  EXPECT_FALSE(platform::localGamesService().connected());
  EXPECT_EQ(lines("Games service: sign-in failed"), 1);
}

// ---- the gem ledger -----------------------------------------------------------------------

TEST(GemLedger, CoinsReadTheGemsOrZero) {
  GameHarness g;
  village::GameDataExample ledger(g.prefs);
  EXPECT_EQ(ledger.coins(), 0);
  g.prefs.setInt("gema", 12);
  EXPECT_EQ(ledger.coins(), 12);
}

TEST(GemLedger, EveryAddOperationAddsItsAmount) {
  GameHarness g;
  village::GameDataExample ledger(g.prefs);
  // Pointers to the six methods let one loop call them with amounts 1 to 6. The running total goes
  // 1, 3, 6, 10, 15, 21, so a method that overwrites the balance or ignores its argument fails at
  // its own step.
  void (village::GameDataExample::*adds[])(int) = {
      &village::GameDataExample::AddCoins1, &village::GameDataExample::AddCoins2,
      &village::GameDataExample::AddCoins3, &village::GameDataExample::AddCoins4,
      &village::GameDataExample::AddCoins5, &village::GameDataExample::AddCoins6};
  int expected = 0;
  for (int i = 0; i < 6; ++i) {
    (ledger.*adds[i])(i + 1);
    expected += i + 1;
    EXPECT_EQ(g.i("gema"), expected) << "AddCoins" << i + 1;
  }
}

TEST(GemLedger, AHugeBalanceStopsAtTheLargestNumberInsteadOfTurningNegative) {
  GameHarness g;
  g.prefs.setInt("gema", 2147480000);
  // The plain sum would be 2147510000, which is 26353 more than an int can hold; signed overflow
  // is undefined in C++, so the limit has to be applied before the result is stored.
  village::GameDataExample(g.prefs).AddCoins6(30000);
  EXPECT_EQ(g.i("gema"), 2147483647);
}

}  // namespace
