// Seeded random numbers with the game's range rules.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

/// Integer ranges exclude the upper bound; real ranges include both ends.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { reseed(seed); }
  /// 0 seeds from the device.
  void reseed(std::uint64_t seed);
  /// min <= n < max (min when max <= min).
  int range(int min, int max);
  /// min <= x <= max.
  float range(float min, float max);
  /// 0 <= x <= 1.
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
