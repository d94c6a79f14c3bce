// The gem price of finishing a construction early: two gems per hour of the full duration
// (at least one) for every level of the building.
#pragma once

#include <cmath>
#include <limits>

namespace village {

/// Gems per level: duration x 2 / 3600, raised to 1 when below 1 (`valorpraconcluir`).
constexpr float finishPricePerLevel(float durationSeconds) {
  const float perLevel = durationSeconds * 2.0f / 3600.0f;
  return perLevel < 1.0f ? 1.0f : perLevel;
}

/// The finishing price (`custo`): the per-level price cut to a whole number, times the level.
/// Worked out wide and held to what a 32-bit key can store: at extreme levels or durations the
/// price stops at the largest one instead of wrapping round to a negative (free) one.
inline int finishPrice(float perLevel, int level) {
  const double wide = std::floor(static_cast<double>(perLevel)) * static_cast<double>(level);
  if (!(wide < 2147483647.0)) return std::numeric_limits<int>::max();
  if (!(wide > -2147483648.0)) return std::numeric_limits<int>::min();
  return static_cast<int>(wide);
}

}  // namespace village
