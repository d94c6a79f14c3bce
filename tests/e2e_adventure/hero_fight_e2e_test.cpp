// The adventure test level run headless by the real binary: a script presses the hero's
// attack and jumps, and reads the numbers back with `check` lines.
#include <gtest/gtest.h>

#include <fmt/format.h>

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

TEST(HeroFight, TheHeroKillsTheSkeletonLevelsUpAndJumps) {
  e2e::TempDir dir;
  const std::string script =
      dir.write("fight.txt", fightScript("at 12 check \"Hero\" CharacterStatus LEVEL == 2\n"));
  Result r = quillmoor({"run", "--headless", "--save-dir", (dir / "save").string(), "--scene",
                        "adventure_test", "--seconds", "12.5", "--seed", "7", "--script", script});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("summary: frames=750 ")) << r.out;
}

TEST(HeroFight, AFalseCheckOnTheHeroStopsTheRun) {
  e2e::TempDir dir;
  const std::string script =
      dir.write("fight.txt", fightScript("at 12 check \"Hero\" CharacterStatus LEVEL == 3\n"));
  Result r = quillmoor({"run", "--headless", "--save-dir", (dir / "save").string(), "--scene",
                        "adventure_test", "--seconds", "12.5", "--seed", "7", "--script", script});
  EXPECT_EQ(r.status, 3) << r.out << r.err;
  EXPECT_TRUE(r.outHas("CharacterStatus.LEVEL is 2, expected == 3")) << r.out << r.err;
}

}  // namespace
