// The cosmetic random stream of particle effects.
#include "engine/fx/cosmetic_random.h"

#include <atomic>
#include <chrono>

namespace engine::fx {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

std::uint64_t splitmix64(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

// Zeroing the state first makes the sequence depend on the seed alone, whatever was drawn before.
void CosmeticRandom::reseed(std::uint64_t seed) {
  state_ = 0;
  next();
  state_ += splitmix64(seed);
  next();
}

std::uint32_t CosmeticRandom::next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // rot is the state's top five bits, 0 to 31; for rot 0 the mask turns a shift by 32, undefined
  // on 32 bits, into 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float CosmeticRandom::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both 0 and 1.
  return static_cast<float>(next() >> 8) / 16777215.0f;
}

float CosmeticRandom::range(float min, float max) {
  // Returns without drawing, so a fixed range leaves the stream where it was.
  if (max <= min) return min;
  return min + (max - min) * value();
}

std::uint64_t cosmeticSeed() {
  static std::atomic<std::uint64_t> counter{
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  // The atomic step gives concurrent callers different counts, and the mixing is one-to-one, so
  // neighbouring counts become distinct, scattered seeds.
  return splitmix64(counter.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace engine::fx
