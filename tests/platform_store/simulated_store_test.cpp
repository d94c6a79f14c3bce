// The local simulated store: its rules for connecting, describing, buying and consuming, the
// injected failures, the two delivery modes and the games-service connection.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/store/games_service.h"
#include "platform/store/simulated_store.h"
#include "platform_store/store_recorder.h"

namespace {

using platform::SimulatedStore;
using platform::StoreResponse;
using platform::StoreStep;
using store_test::Recorder;

int code(StoreResponse r) {
  return static_cast<int>(r);
}

/// A store with the gem packs registered and one listener.
class Store : public ::testing::Test {
 protected:
  // Registers and subscribes but does not connect, so a test can also check what happens without a
  // connection. Tests that need one call connect() themselves.
  void SetUp() override {
    for (const char* id :
         {"gems100", "gems500", "gems1500", "gems5000", "gems15000", "gems30000"}) {
      store.registerProduct(id);
    }
    store.subscribe(rec.listener());
  }
  // Leaves a "connected" event in the recorder, which counts towards rec.events. A failed ASSERT
  // returns from this helper only, so the calling test would carry on.
  void connect() {
    store.connect();
    ASSERT_TRUE(rec.last().result.success);
  }
  SimulatedStore store;
  Recorder rec;
};

TEST_F(Store, ConnectThenDetailsDescribeTheRegisteredPacks) {
  // Delivery is immediate unless a test changes it, so the answer is already in the recorder when
  // the call returns and rec.last() can be read straight away.
  store.connect();
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.last().kind, "connected");
  EXPECT_TRUE(rec.last().result.success);
  EXPECT_EQ(rec.last().result.responseCode, 0);
  EXPECT_TRUE(store.connected());
  store.requestProductDetails();
  ASSERT_EQ(rec.last().kind, "details");
  EXPECT_TRUE(rec.last().result.success);
  EXPECT_EQ(rec.last().products.size(), 6u);
}

TEST_F(Store, DetailsLeaveOutRegisteredIdsTheStoreDoesNotSell) {
  // Registering an id does not put it up for sale. Details cover only ids that are both registered
  // and sold: seven are registered here and six are described.
  store.registerProduct("sword");
  connect();
  store.requestProductDetails();
  for (const auto& p : rec.last().products) EXPECT_NE(p.productId, "sword");
  EXPECT_EQ(rec.last().products.size(), 6u);
}

TEST_F(Store, EveryRequestBeforeConnectingIsRefused) {
  // A refused request is still answered with an event, so a listener waiting for a reply gets one.
  // For details it carries an empty product list.
  store.requestProductDetails();
  EXPECT_EQ(rec.last().result.responseCode, code(StoreResponse::ServiceUnavailable));
  EXPECT_TRUE(rec.last().products.empty());
  store.purchase("gems100");
  EXPECT_EQ(rec.last().result.responseCode, code(StoreResponse::ServiceUnavailable));
  store.consume("gems100");
  EXPECT_EQ(rec.last().result.responseCode, code(StoreResponse::ServiceUnavailable));
  EXPECT_FALSE(store.owned("gems100"));
  for (const auto& e : rec.events) EXPECT_FALSE(e.result.success) << e.kind;
}

TEST_F(Store, ABoughtPackIsOwnedUntilConsumed) {
  connect();
  store.purchase("gems500");
  ASSERT_EQ(rec.last().kind, "purchased");
  EXPECT_TRUE(rec.last().result.success);
  EXPECT_EQ(rec.last().productId, "gems500");
  // Kept for the whole round: the refused second purchase and the consume must name this order,
  // and the purchase after the consume must not.
  const std::string order = rec.last().orderId;
  EXPECT_FALSE(order.empty());
  EXPECT_TRUE(store.owned("gems500"));

  store.purchase("gems500");
  EXPECT_EQ(rec.last().result.responseCode, code(StoreResponse::ItemAlreadyOwned));
  EXPECT_EQ(rec.last().orderId, order) << "the owned order is named";

  store.consume("gems500");
  EXPECT_TRUE(rec.last().result.success);
  EXPECT_EQ(rec.last().orderId, order);
  EXPECT_FALSE(store.owned("gems500"));

  store.consume("gems500");
  EXPECT_EQ(rec.last().result.responseCode, code(StoreResponse::ItemNotOwned));

  store.purchase("gems500");
  EXPECT_TRUE(rec.last().result.success);
  EXPECT_NE(rec.last().orderId, order) << "every purchase is a new order";
}

TEST_F(Store, OnlyRegisteredProductsOfTheCatalogueCanBeBought) {
  connect();
  store.purchase("gems42");
  EXPECT_EQ(rec.last().result.responseCode, code(StoreResponse::ItemUnavailable));
  // The catalogue entry alone leaves the purchase at ItemUnavailable. Registering the same id then
  // makes the same call pass, without connecting again.
  store.addCatalogueProduct({"shield", "Shield", "$1.99"});
  store.purchase("shield");
  EXPECT_EQ(rec.last().result.responseCode, code(StoreResponse::ItemUnavailable))
      << "sold by the store but not registered by the game";
  store.registerProduct("shield");
  store.purchase("shield");
  EXPECT_TRUE(rec.last().result.success);
}

struct Injected {
  StoreStep step;
  // The response failNext() gives for this step when the caller names no code.
  StoreResponse usual;
  const char* name;
};
// GoogleTest finds this overload through the argument's namespace and prints the step's name
// instead of the bytes of the struct.
void PrintTo(const Injected& i, std::ostream* os) {
  *os << i.name;
}
class InjectedFailure : public Store, public ::testing::WithParamInterface<Injected> {
 protected:
  /// Runs the step the failure was injected into (after what it needs) and returns its event.
  store_test::Event run(StoreStep step) {
    switch (step) {
      case StoreStep::Connect:
        store.connect();
        break;
      case StoreStep::ProductDetails:
        store.requestProductDetails();
        break;
      case StoreStep::Purchase:
        store.purchase("gems1500");
        break;
      case StoreStep::Consume:
        store.consume("gems1500");
        break;
    }
    // Relies on immediate delivery: the request has been answered by now. The event is returned by
    // value, so a test can keep it across later runs.
    return rec.last();
  }
  // Brings the store to where the step would pass if nothing were injected: every step but Connect
  // needs a connection, and Consume also needs an owned pack.
  void prepare(StoreStep step) {
    if (step != StoreStep::Connect) connect();
    if (step == StoreStep::Consume) store.purchase("gems1500");
  }
};

TEST_P(InjectedFailure, FailsWithItsCodeChangesNothingAndPassesAfterwards) {
  const Injected& f = GetParam();
  prepare(f.step);
  // True for Consume and false for the other steps, so the comparison below catches both a failed
  // consume that drops the pack and a failed purchase that grants it.
  const bool ownedBefore = store.owned("gems1500");
  store.failNext(f.step);
  store_test::Event e = run(f.step);
  EXPECT_FALSE(e.result.success);
  EXPECT_EQ(e.result.responseCode, code(f.usual));
  EXPECT_EQ(e.result.message, platform::storeResponseText(f.usual));
  EXPECT_EQ(store.owned("gems1500"), ownedBefore);
  // Checked for Connect alone, because prepare() has already connected the store for the other
  // steps.
  if (f.step == StoreStep::Connect) {
    EXPECT_FALSE(store.connected());
  }
  EXPECT_TRUE(run(f.step).result.success) << "one failure only";
}

TEST_P(InjectedFailure, ACountAndACodeCanBeGiven) {
  const Injected& f = GetParam();
  prepare(f.step);
  // DeveloperError is not the usual code of any step in the table, so seeing it proves the given
  // code was used. The count of 2 covers two runs and the third passes.
  store.failNext(f.step, 2, StoreResponse::DeveloperError);
  EXPECT_EQ(run(f.step).result.responseCode, code(StoreResponse::DeveloperError));
  EXPECT_EQ(run(f.step).result.responseCode, code(StoreResponse::DeveloperError));
  EXPECT_TRUE(run(f.step).result.success);
}

TEST_P(InjectedFailure, AlwaysFailsUntilCleared) {
  const Injected& f = GetParam();
  prepare(f.step);
  store.failAlways(f.step);
  // Three failures in a row show that this kind is not used up by a run, as one from failNext()
  // is; clearFailures() ends it.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(run(f.step).result.success);
  store.clearFailures();
  EXPECT_TRUE(run(f.step).result.success);
}

// Four steps times three TEST_P bodies give twelve tests. The last argument turns `name` into the
// test's suffix, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Store, InjectedFailure,
    ::testing::Values(Injected{StoreStep::Connect, StoreResponse::BillingUnavailable, "Connect"},
                      Injected{StoreStep::ProductDetails, StoreResponse::Error, "Details"},
                      Injected{StoreStep::Purchase, StoreResponse::UserCanceled, "Purchase"},
                      Injected{StoreStep::Consume, StoreResponse::Error, "Consume"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Store, AFailureOfOneStepLeavesTheOthersAlone) {
  // Injected before the store is even connected: the failure waits through three other steps that
  // pass and is met only by the consume.
  store.failNext(StoreStep::Consume);
  connect();
  store.requestProductDetails();
  EXPECT_TRUE(rec.last().result.success);
  store.purchase("gems100");
  EXPECT_TRUE(rec.last().result.success);
  store.consume("gems100");
  EXPECT_FALSE(rec.last().result.success);
}

TEST_F(Store, ARequestFromAListenerIsAnsweredAfterTheListenerReturns) {
  Recorder chain;
  // True only while onConnected runs, so an answer delivered from inside that callback would be
  // caught by the check in onProductDetails.
  bool insideConnected = false;
  platform::StoreListener l;
  l.onConnected = [&](const platform::StoreResult&) {
    insideConnected = true;
    store.requestProductDetails();
    EXPECT_EQ(rec.events.size(), 1u) << "not answered from inside this listener";
    insideConnected = false;
  };
  l.onProductDetails = [&](const platform::StoreResult&, const auto&) {
    EXPECT_FALSE(insideConnected);
  };
  store.subscribe(l);
  store.connect();
  // The request made inside the listener has also been answered by the time connect() returns, so
  // no further call is needed to get the second event.
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[1].kind, "details");
}

TEST_F(Store, QueuedDeliveryAnswersOneLinkPerCall) {
  // In this mode a request only queues its answer. An event queued during deliverPending() stays
  // for the next call, so a chain of requests advances one link at a time: here connected, then
  // details, then nothing.
  store.setDelivery(platform::StoreDelivery::Queued);
  platform::StoreListener l;
  l.onConnected = [&](const platform::StoreResult&) { store.requestProductDetails(); };
  store.subscribe(l);
  store.connect();
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(store.pendingEvents(), 1u);
  EXPECT_EQ(store.deliverPending(), 1u);
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(store.pendingEvents(), 1u) << "the details request waits for the next call";
  store.deliverPending();
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[1].kind, "details");
  EXPECT_EQ(store.deliverPending(), 0u);
}

TEST_F(Store, AnUnsubscribedListenerHearsNothingMore) {
  Recorder other;
  int id = store.subscribe(other.listener());
  // The fixture's recorder is the other subscriber. It stays subscribed and ends with two events,
  // while `other` stops at one.
  EXPECT_EQ(store.subscriberCount(), 2u);
  store.connect();
  EXPECT_EQ(other.events.size(), 1u);
  store.unsubscribe(id);
  store.requestProductDetails();
  EXPECT_EQ(other.events.size(), 1u);
  EXPECT_EQ(rec.events.size(), 2u);
}

TEST_F(Store, AListenerMayUnsubscribeItselfWhileBeingTold) {
  // Captured by reference because the listener needs an id that exists only once subscribe()
  // returns; the listener must not run before then.
  int id = 0;
  int calls = 0;
  platform::StoreListener l;
  l.onConnected = [&](const platform::StoreResult&) {
    ++calls;
    store.unsubscribe(id);
  };
  id = store.subscribe(l);
  store.connect();
  // Connecting again while connected still sends an event, which the recorder hears and the
  // removed listener does not.
  store.connect();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(rec.events.size(), 2u);
}

TEST_F(Store, ResetIsAFreshProcess) {
  connect();
  store.purchase("gems100");
  store.failAlways(StoreStep::Purchase);
  store.setDelivery(platform::StoreDelivery::Queued);
  // Also drops the fixture's recorder, so the checks below ask the store directly. Registrations
  // are gone while the catalogue has its packs, so products must be registered again before they
  // can be bought.
  store.reset();
  EXPECT_FALSE(store.connected());
  EXPECT_FALSE(store.owned("gems100"));
  EXPECT_FALSE(store.registered("gems100"));
  EXPECT_EQ(store.subscriberCount(), 0u);
  EXPECT_EQ(store.delivery(), platform::StoreDelivery::Immediate);
  EXPECT_TRUE(store.inCatalogue("gems30000"));
}

TEST(StoreResponseText, EveryCodeHasItsText) {
  EXPECT_EQ(platform::storeResponseText(StoreResponse::Ok), "OK");
  EXPECT_EQ(platform::storeResponseText(StoreResponse::UserCanceled), "User canceled");
  EXPECT_EQ(platform::storeResponseText(StoreResponse::ItemAlreadyOwned), "Item already owned");
  // A number without an enumerator gets a fallback text, so a message can be made for any code.
  EXPECT_EQ(platform::storeResponseText(static_cast<StoreResponse>(99)), "Unknown response");
}

TEST(GamesService, ConnectsDisconnectsAndCanBeMadeToFail) {
  platform::GamesService s;
  EXPECT_FALSE(s.connected());
  EXPECT_TRUE(s.connect());
  EXPECT_TRUE(s.connected());
  s.disconnect();
  EXPECT_FALSE(s.connected());
  // Sign-in keeps failing while this is set; reset() clears it, as the last connect() shows.
  s.setSignInFails(true);
  EXPECT_FALSE(s.connect());
  EXPECT_FALSE(s.connected());
  s.reset();
  EXPECT_TRUE(s.connect());
}

}  // namespace
