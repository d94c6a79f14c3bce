// Seeded random numbers: integer ranges exclude the top, real ranges include it.
#include "engine/random.h"

namespace engine {

void Random::reseed(std::uint64_t seed) {
  if (seed == 0)
    seed = std::random_device{}() | (static_cast<std::uint64_t>(std::random_device{}()) << 32);
  gen_.seed(seed);
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  // uniform_real_distribution excludes the top; step past it by one ulp so both ends count.
  std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
  float v = d(gen_);
  return v > max ? max : v;
}

}  // namespace engine
