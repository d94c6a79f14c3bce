// Random draws: pinned sequences for a seed, the range rules, and the cosmetic stream kept
// apart from the simulation's.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"

namespace {

std::vector<int> ints(engine::Random& r, int n, int min, int max) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.range(min, max));
  return out;
}

std::vector<float> reals(engine::Random& r, int n, float min, float max) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(r.range(min, max));
  return out;
}

// Computed once and written down: the same seed must give these draws with every compiler,
// standard library and platform the game is built for.
TEST(Random, SeedGivesPinnedSequence) {
  engine::Random r(12345);
  EXPECT_EQ(ints(r, 8, 0, 100), (std::vector<int>{46, 21, 85, 54, 96, 45, 8, 36}));
  EXPECT_EQ(reals(r, 4, 0.0f, 1.0f),
            (std::vector<float>{0.469343364f, 0.20715259f, 0.00393225253f, 0.0130297113f}));
  EXPECT_EQ(ints(r, 4, -50, 50), (std::vector<int>{-41, -34, 12, -14}));
}

TEST(Random, EngineStreamsFollowTheRunSeed) {
  engine::Engine a({{}, 777});
  engine::Engine b({{}, 777});
  EXPECT_EQ(ints(a.random(), 16, 0, 1000), ints(b.random(), 16, 0, 1000));
  EXPECT_EQ(ints(a.cosmeticRandom(), 16, 0, 1000), ints(b.cosmeticRandom(), 16, 0, 1000));
  engine::Random plain(777);
  engine::Engine c({{}, 777});
  EXPECT_EQ(ints(c.random(), 16, 0, 1000), ints(plain, 16, 0, 1000))
      << "the simulation stream is the run's seed itself";
  engine::Engine d({{}, 777});
  EXPECT_NE(ints(d.random(), 16, 0, 1000), ints(d.cosmeticRandom(), 16, 0, 1000))
      << "the cosmetic stream is not a copy of the simulation's";
}

TEST(Random, CosmeticDrawsDoNotPerturbTheSimulation) {
  engine::Engine quiet({{}, 99});
  engine::Engine showy({{}, 99});
  std::vector<int> expected = ints(quiet.random(), 50, 0, 10);
  std::vector<int> got;
  for (int i = 0; i < 50; ++i) {
    // Effects drawing between every simulation draw, a varying number of times.
    for (int k = 0; k <= i % 4; ++k) showy.cosmeticRandom().range(0.0f, 360.0f);
    got.push_back(showy.random().range(0, 10));
  }
  EXPECT_EQ(got, expected);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
  engine::Random r(2024);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 5000; ++i) {
    int v = r.range(10, 15);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 15);
    ++seen[v - 10];
  }
  for (int k = 0; k < 5; ++k) EXPECT_GT(seen[k], 800) << "value " << 10 + k << " too rare";
  for (int i = 0; i < 200; ++i) EXPECT_EQ(r.range(7, 8), 7);
  // The widest range does not overflow.
  for (int i = 0; i < 200; ++i) EXPECT_LT(r.range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, EmptyOrReversedRangeGivesMin) {
  engine::Random r(5);
  struct Case {
    int min, max;
  };
  for (Case c : {Case{3, 3}, Case{4, -2}, Case{INT_MAX, INT_MIN}}) {
    EXPECT_EQ(r.range(c.min, c.max), c.min) << c.min << ".." << c.max;
  }
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(r.range(1.0f, -1.0f), 1.0f);
}

TEST(Random, RealRangeReachesBothEnds) {
  using engine::Random;
  constexpr std::uint64_t kMax = UINT64_MAX;
  struct Case {
    float min, max;
  };
  for (Case c : {Case{0.0f, 1.0f}, Case{-3.0f, 7.0f}, Case{100.0f, 100.5f}}) {
    EXPECT_EQ(Random::realFromBits(0, c.min, c.max), c.min);
    EXPECT_EQ(Random::realFromBits(kMax, c.min, c.max), c.max) << "the largest draw is max";
    // Only the top 53 bits count: the low bits cannot push past the top.
    EXPECT_EQ(Random::realFromBits(kMax - 0x7ff, c.min, c.max), c.max);
    float mid = Random::realFromBits(std::uint64_t{1} << 63, c.min, c.max);
    EXPECT_NEAR(mid, (c.min + c.max) / 2, (c.max - c.min) * 1e-6);
  }
  // The widest float range stays finite and inside.
  float wide = Random::realFromBits(kMax, -FLT_MAX, FLT_MAX);
  EXPECT_EQ(wide, FLT_MAX);
  engine::Random r(31);
  for (int i = 0; i < 1000; ++i) {
    float v = r.range(-2.0f, 2.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 2.0f);
  }
}

}  // namespace
