// Saturating currency arithmetic: sums stop at the ends of the 32-bit range.
#include "state/currency.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// Checks that adding a 64-bit amount to an int balance stops at INT_MIN or INT_MAX, first as plain
// arithmetic and then through a stored key.
struct Sum {
  int held;
  std::int64_t amount;
  int expected;
};

TEST(Currency, AdditionSaturatesAtTheEndsOfTheRange) {
  // INT_MAX with INT64_MAX overflows even a 64-bit sum, so clamping after a plain addition would
  // not be enough.
  const Sum cases[] = {
      {750, 200, 950},
      {INT_MAX - 50, 1000, INT_MAX},
      {INT_MAX, 1, INT_MAX},
      {INT_MAX, INT64_MAX, INT_MAX},
      {0, -5, -5},
      {INT_MIN + 3, -10, INT_MIN},
      {INT_MIN, INT64_MIN, INT_MIN},
      {INT_MAX, -1, INT_MAX - 1},
  };
  for (const Sum& c : cases) {
    EXPECT_EQ(state::addSaturating(c.held, c.amount), c.expected) << c.held << " + " << c.amount;
  }
}

TEST(Currency, AddToCurrencyStoresTheSaturatedTotal) {
  platform::PrefsStore prefs;
  const platform::PrefKey moeda = prefs.key("moeda");
  // Adding 99 would pass the top by 96.
  prefs.setInt(moeda, INT_MAX - 3);
  EXPECT_EQ(state::addToCurrency(prefs, moeda, 99), INT_MAX);
  EXPECT_EQ(prefs.getInt("moeda"), INT_MAX);
}

}  // namespace
