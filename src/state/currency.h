// Arithmetic on the saved currencies: amounts live in 32-bit keys, so every addition stops at
// the largest storable value instead of wrapping round to a negative balance.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/prefs/prefs_store.h"

namespace state {

/// `wide` clamped into the range of a 32-bit key.
constexpr int clampToKey(std::int64_t wide) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(wide < lo ? lo : (wide > hi ? hi : wide));
}

/// held + amount, saturated at the ends of the 32-bit range.
constexpr int addSaturating(int held, std::int64_t amount) {
  // Both fit in 64 bits with room to spare for any amount a 32-bit key or a price can give.
  if (amount > std::numeric_limits<std::int32_t>::max() * 4LL)
    amount = std::numeric_limits<std::int32_t>::max() * 4LL;
  if (amount < std::numeric_limits<std::int32_t>::min() * 4LL)
    amount = std::numeric_limits<std::int32_t>::min() * 4LL;
  return clampToKey(static_cast<std::int64_t>(held) + amount);
}

/// Adds `amount` to the currency under `key` (read from the save at this moment) and stores
/// the saturated total; returns it.
inline int addToCurrency(platform::PrefsStore& prefs, platform::PrefKey key, std::int64_t amount) {
  const int total = addSaturating(prefs.getInt(key), amount);
  prefs.setInt(key, total);
  return total;
}

}  // namespace state
