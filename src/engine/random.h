// Seeded random numbers with the game's range rules, the same on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Integer ranges exclude the upper bound; real ranges include both ends. Draws map the
/// 64-bit output of std::mt19937_64 (whose sequence the C++ standard fixes) with explicit
/// arithmetic, never through std::uniform_*_distribution (whose results differ between
/// standard libraries), so a seed gives the same draws everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { reseed(seed); }
  /// 0 seeds from the device.
  void reseed(std::uint64_t seed);
  /// min <= n < max (min when max <= min).
  int range(int min, int max);
  /// min <= x <= max (min when max <= min).
  float range(float min, float max);
  /// 0 <= x <= 1.
  float value() { return range(0.0f, 1.0f); }
  /// The next raw 64-bit output.
  std::uint64_t next() { return gen_(); }

  /// Maps one raw output onto [min, max], both ends included: 0 gives min, the largest
  /// output gives max. Requires min < max.
  static float realFromBits(std::uint64_t bits, float min, float max);
  /// The seed of a second, independent stream derived from `seed` (0 stays 0: device).
  static std::uint64_t derivedSeed(std::uint64_t seed, std::uint64_t stream);

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
