// The store's text commands (headless scripts): each command's effect and the messages for
// commands that cannot be applied.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/store/simulated_store.h"
#include "platform_store/store_recorder.h"

namespace {

using platform::SimulatedStore;
using platform::StoreStep;

TEST(StoreSteps, NamesParseInAnyCase) {
  EXPECT_EQ(platform::parseStoreStep("Connect"), StoreStep::Connect);
  EXPECT_EQ(platform::parseStoreStep("details"), StoreStep::ProductDetails);
  // Two spellings name this step. The loop below checks that whichever one storeStepName() returns
  // parses back to the same step.
  EXPECT_EQ(platform::parseStoreStep("productDetails"), StoreStep::ProductDetails);
  EXPECT_EQ(platform::parseStoreStep("PURCHASE"), StoreStep::Purchase);
  EXPECT_EQ(platform::parseStoreStep("consume"), StoreStep::Consume);
  EXPECT_EQ(platform::parseStoreStep("refund"), std::nullopt);
  for (StoreStep s :
       {StoreStep::Connect, StoreStep::ProductDetails, StoreStep::Purchase, StoreStep::Consume}) {
    EXPECT_EQ(platform::parseStoreStep(platform::storeStepName(s)), s);
  }
}

TEST(StoreCommands, FailInjectsAndClearRemoves) {
  SimulatedStore store;
  store_test::Recorder rec;
  store.subscribe(rec.listener());
  // The words after the step are the count and then the response code: two failures with code 5. A
  // command that was applied returns no message.
  EXPECT_EQ(store.applyCommand("fail connect 2 5"), "");
  store.connect();
  EXPECT_EQ(rec.last().result.responseCode, 5);
  // One of the two injected failures is still left, so the next connect() passes only if this
  // removes it.
  EXPECT_EQ(store.applyCommand("clear"), "");
  store.connect();
  EXPECT_TRUE(rec.last().result.success);
  EXPECT_EQ(store.applyCommand("fail-always purchase"), "");
  // With the product registered and the store connected, the injected failure is what refuses the
  // purchases. The second one shows that the first did not use it up.
  store.registerProduct("gems100");
  store.purchase("gems100");
  store.purchase("gems100");
  EXPECT_EQ(rec.last().result.responseCode, 1);
  EXPECT_FALSE(store.owned("gems100"));
}

TEST(StoreCommands, DeliveryModesAndDeliver) {
  SimulatedStore store;
  store_test::Recorder rec;
  store.subscribe(rec.listener());
  EXPECT_EQ(store.applyCommand("delivery queued"), "");
  store.connect();
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(store.applyCommand("deliver"), "");
  EXPECT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(store.applyCommand("delivery immediate"), "");
  EXPECT_EQ(store.delivery(), platform::StoreDelivery::Immediate);
  EXPECT_EQ(store.applyCommand("reset"), "");
  EXPECT_FALSE(store.connected());
}

struct BadCommand {
  const char* command;
  // Only the start of the message is compared, so the rest of its wording can change without
  // breaking the test.
  const char* messageStart;
};
void PrintTo(const BadCommand& c, std::ostream* os) {
  *os << '"' << c.command << '"';
}
class BadCommands : public ::testing::TestWithParam<BadCommand> {};

TEST_P(BadCommands, AreRefusedWithAMessageAndChangeNothing) {
  SimulatedStore store;
  store_test::Recorder rec;
  store.subscribe(rec.listener());
  std::string message = store.applyCommand(GetParam().command);
  // rfind() with position 0 can match only at the very start, which makes this a starts-with
  // check.
  EXPECT_EQ(message.rfind(GetParam().messageStart, 0), 0u) << message;
  // A command such as "fail connect 1 3 x" that was refused but had already injected its failure
  // would make this connect() fail.
  store.connect();
  EXPECT_TRUE(rec.last().result.success) << "no failure was injected";
  EXPECT_EQ(store.delivery(), platform::StoreDelivery::Immediate);
}

// A response code of 0 is refused because that is the code of a successful answer, and a word too
// many makes "clear now" unknown instead of a clear.
INSTANTIATE_TEST_SUITE_P(
    Store, BadCommands,
    ::testing::Values(BadCommand{"", "empty store command"},
                      BadCommand{"fail", "store fail: expected a step"},
                      BadCommand{"fail refund", "store fail: expected a step"},
                      BadCommand{"fail connect 0", "store fail: the count"},
                      BadCommand{"fail connect two", "store fail: the count"},
                      BadCommand{"fail connect 1 -3", "store fail: the response code"},
                      BadCommand{"fail connect 1 3 x", "store fail: too many words"},
                      BadCommand{"fail-always", "store fail-always: expected a step"},
                      BadCommand{"fail-always connect 0", "store fail-always: the response"},
                      BadCommand{"delivery later", "store delivery: expected"},
                      BadCommand{"clear now", "unknown store command"},
                      BadCommand{"refund gems100", "unknown store command"}),
    [](const auto& info) {
      // Test names allow letters, digits and underscores, so other characters become '_'. The
      // index keeps names unique when two commands end up alike: "fail connect 0" becomes
      // "Cmd3_fail_connect_0".
      std::string name;
      for (const char* c = info.param.command; *c; ++c) {
        // The cast matters because isalnum() is undefined for negative values, which a plain char
        // can hold.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return "Cmd" + std::to_string(info.index) + "_" + name;
    });

}  // namespace
