// Seeded random numbers: integer ranges exclude the top, real ranges include it.
#include "engine/random.h"

#include <algorithm>

namespace engine {

void Random::reseed(std::uint64_t seed) {
  if (seed == 0)
    seed = std::random_device{}() | (static_cast<std::uint64_t>(std::random_device{}()) << 32);
  gen_.seed(seed);
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  // Unbiased: outputs below 2^64 mod span would make the low results a little more likely,
  // so they are drawn again (at most span/2^64 of all outputs, which for game ranges is
  // practically never).
  const std::uint64_t rejectBelow = (0 - span) % span;
  std::uint64_t x = gen_();
  while (x < rejectBelow) x = gen_();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::realFromBits(std::uint64_t bits, float min, float max) {
  // The top 53 bits over 2^53 - 1: a double in [0, 1] that reaches both ends exactly.
  constexpr double kTop = static_cast<double>((std::uint64_t{1} << 53) - 1);
  const double unit = static_cast<double>(bits >> 11) / kTop;
  // In double, so that ranges as wide as the float type do not overflow.
  const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
  return std::clamp(static_cast<float>(v), min, max);
}

float Random::range(float min, float max) {
  if (!(min < max)) return min;
  return realFromBits(gen_(), min, max);
}

std::uint64_t Random::derivedSeed(std::uint64_t seed, std::uint64_t stream) {
  if (seed == 0) return 0;
  // splitmix64 of the seed and the stream number: nearby seeds give unrelated streams.
  std::uint64_t z = seed + stream * 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return z == 0 ? 1 : z;
}

}  // namespace engine
