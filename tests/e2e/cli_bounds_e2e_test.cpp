// The numeric and path flags of `run` and `play` and the script's times are bounded: each
// refused value exits 2 with a message naming the flag or line, and the save is untouched.
#include <gtest/gtest.h>

#include "quillmoor_process.h"
#include "support/save_prefs.h"

namespace {

namespace fs = std::filesystem;
using e2e::quillmoor;
using e2e::Result;

struct Refused {
  std::vector<std::string> args;  // after `run --headless --save-dir SAVE` (or `play`)
  std::string message;            // the message must hold this
};

const std::string kFramesRange = "is not a whole number of frames from 0 to 100000000";
const std::string kSeedRange = "is not a whole number of a seed from 0 to 9223372036854775807";
const std::string kTooLong = "more than the 100000000 frames a run may have";

class CommandBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    save = (dir / "save").string();
    ASSERT_NO_FATAL_FAILURE(testing_support::setPref(save, "moeda", 5));
    before = dump();
  }
  std::string dump() { return testing_support::dumpPrefs(save); }
  std::vector<std::string> env() const {
    // The default save directory lives here, so a flag that fell back to it would show.
    return {"XDG_DATA_HOME=" + (dir / "xdg").string(), "HOME=" + (dir / "home").string()};
  }
  void expectRefused(const std::vector<std::string>& args, const std::string& message) {
    std::string shown;
    for (const auto& a : args) shown += " [" + a + "]";
    Result r = quillmoor(args, env());
    EXPECT_EQ(r.status, 2) << shown << ": " << r.err;
    EXPECT_TRUE(r.errHas(message)) << shown << ": " << r.err;
    EXPECT_EQ(dump(), before) << shown << " changed the save";
    EXPECT_FALSE(fs::exists(dir / "xdg")) << shown << " touched the default save";
    EXPECT_FALSE(fs::exists(dir / "home")) << shown << " touched the default save";
  }

  e2e::TempDir dir;
  std::string save;
  std::string before;
};

TEST_F(CommandBounds, RunRefusesValuesOutsideItsBounds) {
  const Refused cases[] = {
      {{"--frames", "9223372036854775808"}, "--frames: '9223372036854775808' " + kFramesRange},
      {{"--frames", "18446744073709551616"}, "--frames: '18446744073709551616' " + kFramesRange},
      {{"--frames", "100000001"}, kFramesRange},
      {{"--frames", "-5"}, kFramesRange},
      {{"--frames", "0x10"}, kFramesRange},
      {{"--frames", "1e3"}, kFramesRange},
      {{"--frames", ""}, kFramesRange},
      {{"--seed", "-1"}, "--seed: '-1' " + kSeedRange},
      {{"--seed", "9223372036854775808"}, kSeedRange},
      {{"--seed", "18446744073709551616"}, kSeedRange},
      {{"--seed", "12abc"}, kSeedRange},
      {{"--save-dir", ""}, "--save-dir: an empty path"},
      {{"--script", ""}, "--script: an empty path"},
      {{"--assets", ""}, "--assets: an empty path"},
      {{"--dt", "nan"}, "--dt: 'nan' is not a number of seconds from 0.0001 to 1"},
      {{"--dt", "inf"}, "--dt: 'inf'"},
      {{"--dt", "-0.01"}, "--dt: '-0.01'"},
      {{"--dt", "0"}, "--dt: '0'"},
      {{"--dt", "0x1p-4"}, "--dt: '0x1p-4'"},
      {{"--dt", "2"}, "--dt: '2'"},
      {{"--seconds", "nan"}, "--seconds: 'nan' is not a number of seconds from 0 to 1e+08"},
      {{"--seconds", "-inf"}, "--seconds: '-inf'"},
      {{"--seconds", "-1"}, "--seconds: '-1'"},
      {{"--seconds", "1e9"}, "--seconds: '1e9'"},
      // Each bound alone holds, together they would run for 10^12 frames.
      {{"--seconds", "1e8", "--dt", "0.0001"}, "--seconds 1e+08 at --dt 0.0001 makes"},
      {{"--seconds", "1e8"}, kTooLong},
  };
  for (const Refused& c : cases) {
    std::vector<std::string> args = e2e::headlessRunArgs(save, c.args);
    expectRefused(args, c.message);
  }
}

TEST_F(CommandBounds, RunRefusesScriptTimesBeyondTheLongestRun) {
  const Refused cases[] = {
      {{"at 1e308 quit"}, "script.txt:1: time '1e308' is later than the latest script time"},
      {{"at 100000001 tap Title"}, "script.txt:1: time '100000001' is later than"},
      // Within the script's times, but without --seconds the run would go on to 6*10^8 frames.
      {{"at 1e7 quit"}, "script.txt:1: quit at 1e+07 s (at 0.0166667 s a frame) makes"},
  };
  for (const Refused& c : cases) {
    const std::string script = dir.write("script.txt", c.args[0] + "\n");
    expectRefused(e2e::headlessRunArgs(save, {"--script", script}), c.message);
  }
}

TEST_F(CommandBounds, PlayRefusesValuesOutsideItsBounds) {
  // Refused before any window opens, so these need no display.
  const Refused cases[] = {
      {{"--frames", "0"}, "--frames: '0' is not a whole number of frames from 1 to 100000000"},
      {{"--frames", "9223372036854775808"}, "--frames: '9223372036854775808'"},
      {{"--frames", "-1"}, "--frames: '-1'"},
      {{"--save-dir", ""}, "--save-dir: an empty path"},
      {{"--screenshot", ""}, "--screenshot: an empty path"},
      // Only a scripted run has simulated clocks to start.
      {{"--clock-start", "2026-01-01T00:00:00Z"}, "--clock-start needs --script or --frames"},
      {{"--frames", "5", "--clock-start", "soon"}, "--clock-start: 'soon' is not an ISO 8601"},
      // Only a run with a frame count knows which frames are its last.
      {{"--draw-last", "2"}, "--draw-last needs --frames"},
      {{"--frames", "5", "--draw-last", "0"}, "--draw-last: '0'"},
  };
  for (const Refused& c : cases) {
    std::vector<std::string> args = {"play", "--save-dir", save};
    args.insert(args.end(), c.args.begin(), c.args.end());
    expectRefused(args, c.message);
  }
}

TEST_F(CommandBounds, NumbersAtTheBoundsAreReadInDecimal) {
  // A leading zero is a plain zero, not octal: 010 frames are ten.
  Result r = quillmoor(
      e2e::headlessRunArgs(save, {"--frames", "010", "--seed", "9223372036854775807"}), env());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.outHas("summary: frames=10 ")) << r.out;
  // A script may quit as late as the frame limit allows.
  const std::string script = dir.write("late.txt", "at 0.25 quit\n");
  r = quillmoor(e2e::headlessRunArgs(save, {"--script", script, "--dt", "0.0001"}), env());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.outHas("summary: frames=2499 ")) << r.out;
}

}  // namespace
