// The gem price of finishing a construction early: two gems per hour of the full duration
// (at least one) for every level of the building.
#pragma once

#include <cmath>

namespace village {

/// Gems per level: duration x 2 / 3600, raised to 1 when below 1 (`valorpraconcluir`).
constexpr float finishPricePerLevel(float durationSeconds) {
  const float perLevel = durationSeconds * 2.0f / 3600.0f;
  return perLevel < 1.0f ? 1.0f : perLevel;
}

/// The finishing price (`custo`): the per-level price cut to a whole number, times the level.
inline int finishPrice(float perLevel, int level) {
  return static_cast<int>(std::floor(perLevel)) * level;
}

}  // namespace village
