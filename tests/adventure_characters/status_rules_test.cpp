// The arithmetic of a character's numbers: derived values, the damage floor, melee rolls.
#include <gtest/gtest.h>

#include "adventure/character/character_status.h"
#include "adventure/character/status_rules.h"
#include "engine/random.h"

namespace {

using adventure::CharacterStatus;

// These tests call the rule functions on plain values, without a scene. Derived values are checked
// against a CharacterStatus filled in by hand, and the random rules are drawn thousands of times
// from a generator with a fixed seed, so a run gives the same rolls each time.
TEST(StatusRules, DefaultsDeriveTheValuesOfANewCharacter) {
  CharacterStatus s;
  const adventure::DerivedStats d = adventure::deriveStats(s);
  EXPECT_EQ(d.HPmax, 20);
  EXPECT_EQ(d.SPmax, 16);
  EXPECT_EQ(d.Damage, 7);
  EXPECT_EQ(d.Defend, 3);
  EXPECT_FLOAT_EQ(d.AttackSpeed, 0.04f);
}

TEST(StatusRules, AttackSpeedFromAgilityAndEquipmentIsCappedAndNeverNegative) {
  struct Case {
    float inventory;
    int agi;
    bool byAgi;
    float mult;
    float expected;
  };
  // Agility adds AGI times the multiplier, and only when the flag is set: 0.5 + 10 * 0.02 = 0.7.
  // The last row would reach 1.4 + 20 * 0.02 = 1.8 without the cap. A sum of exactly 0 stays 0;
  // the 0.01 replaces only a negative one.
  const Case cases[] = {
      {0.0f, 10, true, 0.02f, 0.2f},    // agility only
      {0.5f, 10, true, 0.02f, 0.7f},    // equipment plus agility
      {0.5f, 10, false, 0.02f, 0.5f},   // equipment only
      {0.0f, 10, false, 0.02f, 0.0f},   // neither
      {0.0f, -10, true, 0.02f, 0.01f},  // negative becomes 0.01
      {1.4f, 20, true, 0.02f, 1.5f},    // capped at AttackSpeedMax
  };
  for (const Case& c : cases) {
    CharacterStatus s;
    s.AttackSpeedInventory = c.inventory;
    s.AGI = c.agi;
    s.ForceSpeedAttackByAGI = c.byAgi;
    s.AGIspeedForceMult = c.mult;
    EXPECT_NEAR(adventure::deriveStats(s).AttackSpeed, c.expected, 1e-5)
        << c.inventory << " " << c.agi << " " << c.byAgi;
  }
}

TEST(StatusRules, EveryHitDoesAtLeastOnePoint) {
  // Each row holds the two arguments and the result: 10 - 3 = 7, while 3 - 3 = 0 and -5 - 2 = -7
  // are both raised to 1.
  const int cases[][3] = {{10, 3, 7}, {4, 3, 1}, {3, 3, 1}, {1, 3, 1}, {0, 0, 1}, {-5, 2, 1}};
  for (const auto& c : cases) EXPECT_EQ(adventure::finalDamage(c[0], c[1]), c[2]) << c[0];
}

TEST(StatusRules, AMeleeRollWithDamageSevenLiesBetweenFourAndEight) {
  engine::Random random(7);
  // Both start outside the possible rolls, so the first roll replaces them.
  int low = 100, high = -100;
  for (int i = 0; i < 20000; ++i) {
    const int r = adventure::meleeRoll(7, random);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  EXPECT_EQ(low, 4);
  // 8 needs the real draw to land exactly on its upper end, which the range includes.
  EXPECT_GE(high, 7);
  EXPECT_LE(high, 8);
}

TEST(StatusRules, RandomRangesExcludeTheIntegerUpperBoundAndIncludeBothRealEnds) {
  engine::Random random(3);
  // The bounds alone would also pass if 0 never came up; this flag shows that the lower end is
  // really drawn.
  bool sawLow = false;
  for (int i = 0; i < 5000; ++i) {
    const int v = random.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    // Float arguments select the real overload, whose upper end is allowed, hence LE here and LT
    // above.
    const float f = random.range(3.5f, 7.0f);
    ASSERT_GE(f, 3.5f);
    ASSERT_LE(f, 7.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(random.range(5, 5), 5) << "an empty integer range gives its lower end";
  EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

}  // namespace
