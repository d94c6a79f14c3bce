// Random numbers for looks only (particles): a small PCG32 of its own, so that effects never
// draw from (or disturb) the game's seeded simulation random, and give the same numbers with
// every standard library.
#pragma once

#include <cstdint>

namespace engine::fx {

/// PCG32 (XSH RR): 64-bit state, 32-bit output. Ranges are computed here, not through
/// std::uniform_*_distribution, whose numbers differ between standard libraries.
class CosmeticRandom {
 public:
  explicit CosmeticRandom(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint32_t next();
  /// 0 <= x <= 1.
  float value();
  /// min <= x <= max (min when max <= min).
  float range(float min, float max);

 private:
  std::uint64_t state_ = 0;
};

/// A fresh seed for one effect: a process-wide sequence started from the clock, so that two
/// effects never share their numbers and nothing of the game's random is used.
std::uint64_t cosmeticSeed();

}  // namespace engine::fx
