// The adventure test level run headless by the real binary: a script presses the hero's
// attack and jumps, and reads the numbers back with `check` lines.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <ostream>
#include <string>

#include "e2e/quillmoor_process.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

std::string fightScript(const std::string& finalCheck) {
  std::string s;
  s += "at 0.2 check \"Hero\" CharacterStatus HP == 30\n";
  s += "at 0.2 check \"Hero\" CharacterStatus LEVEL == 1\n";
  // Hits of 6..12 against the skeleton's 20 HP; one press a move. The wolf, which hunts the
  // hero when it comes near, may fall to the same swings.
  for (int i = 0; i < 4; ++i)
    s += fmt::format("at {:.1f} call \"Hero\" CharacterSystem Attack\n", 0.5 + 1.5 * i);
  s += "at 6.5 check \"Hero\" CharacterStatus LEVEL == 2\n";
  s += "at 6.5 check \"Hero\" CharacterStatus EXP >= 18\n";
  s += "at 11 call \"Hero\" CharacterSystem Jump\n";
  s += "at 11.05 check \"Hero\" CharacterMotor fallvelocity > 10\n";
  s += finalCheck;
  return s;
}

// The same fight, then a last check on the hero's level: one that holds lets the run play to
// its end, one that does not stops it with status 3 and says why.
struct FightEnd {
  const char* name;
  const char* finalCheck;
  int status;
  const char* output;  ///< a line the run prints
};
void PrintTo(const FightEnd& c, std::ostream* os) {
  *os << c.name;
}
class HeroFight : public testing::TestWithParam<FightEnd> {};

TEST_P(HeroFight, EndsAsTheLastCheckSays) {
  const FightEnd& c = GetParam();
  e2e::TempDir dir;
  const std::string script = dir.write("fight.txt", fightScript(c.finalCheck));
  Result r = quillmoor({"run", "--headless", "--save-dir", (dir / "save").string(), "--scene",
                        "adventure_test", "--seconds", "12.5", "--seed", "7", "--script", script});
  EXPECT_EQ(r.status, c.status) << r.out << r.err;
  EXPECT_TRUE(r.outHas(c.output)) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HeroFight,
    testing::Values(FightEnd{"TheHeroKillsTheSkeletonLevelsUpAndJumps",
                             "at 12 check \"Hero\" CharacterStatus LEVEL == 2\n", 0,
                             "summary: frames=750 "},
                    FightEnd{"AFalseCheckOnTheHeroStopsTheRun",
                             "at 12 check \"Hero\" CharacterStatus LEVEL == 3\n", 3,
                             "CharacterStatus.LEVEL is 2, expected == 3"}),
    [](const testing::TestParamInfo<FightEnd>& i) { return std::string(i.param.name); });

}  // namespace
