// The quillmoor command line: flag and script checking before anything is saved, scripts
// with clock moves, pause and quit, the prefs tool, help and the default save directory.
#include <gtest/gtest.h>

#include "quillmoor_process.h"

namespace {

namespace fs = std::filesystem;
using e2e::quillmoor;
using e2e::Result;

// Runs the quillmoor binary as a child process and judges it from outside by its exit status, its
// two output streams and the save it leaves. A separate `prefs` process reads values back, so a
// value counts only once it has outlived the process that wrote it. Many refusal tests pass a save
// path that does not exist yet and require that it still does not afterwards. Script tests write a
// small file, run it headless and compare the summary line, whose frame counts follow from 60
// frames a second. Exit status 1 marks a script action that failed or an absent key, 3 a failed
// check.
struct BadFlag {
  std::vector<std::string> args;
  std::string named;  // what the message must name
};

TEST(RunFlags, ABadFlagIsNamedAndNothingIsWritten) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  // Not every case is a bad value: `--seconds 1 --frames 2` joins two flags that are valid alone
  // but exclude each other, and the message has to name `--frames`. For the scene and the missing
  // script the message must carry the given value rather than the flag.
  const BadFlag cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "fast"}, "--dt"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "1e300"}, "--seconds"},
      {{"--dt", "nan"}, "--dt"},
      {{"--seconds", "1", "--frames", "2"}, "--frames"},
      {{"--clock-start", "yesterday"}, "--clock-start"},
      {{"--scene", "nowhere"}, "nowhere"},
      {{"--assets", (dir / "no-assets").string()}, "--assets"},
      {{"--script", (dir / "missing.txt").string()}, "missing.txt"},
  };
  for (const BadFlag& c : cases) {
    Result r = quillmoor(e2e::headlessRunArgs(save, c.args));
    EXPECT_NE(r.status, 0) << c.named;
    EXPECT_TRUE(r.errHas(c.named)) << c.named << ": " << r.err;
    // The cases share one save path, so a directory created by one of them makes the later ones
    // fail too; the first failure in the log is the one to look at.
    EXPECT_FALSE(fs::exists(save)) << c.named << " created the save directory";
  }
  // Without --headless (no window client yet) nothing runs either.
  Result r = quillmoor({"run", "--save-dir", save});
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(r.errHas("--headless")) << r.err;
  EXPECT_FALSE(fs::exists(save));
}

TEST(RunFlags, ABadFlagLeavesAnExistingSaveUnchanged) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  ASSERT_EQ(quillmoor({"prefs", "--save-dir", save, "set", "moeda", "int", "5"}).status, 0);
  const std::string before = quillmoor({"prefs", "--save-dir", save, "dump"}).out;
  // Nine seconds is enough for a valid run to get through the first scene, so an equal dump shows
  // that `--dt -1` stopped the run, not that the run was too short to write.
  Result r = quillmoor(e2e::headlessRunArgs(save, {"--seconds", "9", "--dt", "-1"}));
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(quillmoor({"prefs", "--save-dir", save, "dump"}).out, before);
}

// `line` becomes the third line of a generated script, and `problem` is the part of the message
// that tells this mistake from the others.
struct BadLine {
  std::string line;
  std::string problem;
};

TEST(RunScript, ALineThatDoesNotParseIsNamedWithItsLineAndNothingIsWritten) {
  // The two `call` cases are well formed but name an unknown component type or operation. They
  // belong here because those names are checked while the script is read, unlike object names,
  // which are looked up when the action runs.
  const BadLine cases[] = {
      {"at 1 jump \"Title\"", "unknown action 'jump'"},
      {"tap \"Title\"", "'at TIME'"},
      {"at soon tap Title", "bad time 'soon'"},
      {"at -1 tap Title", "negative time"},
      {"at 1 tap", "'tap' takes"},
      {"at 1 tap \"Title", "unterminated"},
      {"at 1 key sideways a", "'down' or 'up'"},
      {"at 1 clock soon", "bad number of seconds"},
      {"at 1 wallclock +1e12", "'wallclock' moves at most 100 years"},
      {"at 1 pause now", "'pause' takes no arguments"},
      {"at 1 drag 10,10", "'drag' takes"},
      {"at 1 call Title NoSuchType go", "no component type 'NoSuchType'"},
      {"at 1 call \"Game reset\" reset explode", "no operation 'explode'"},
  };
  for (const BadLine& c : cases) {
    // A new directory for each case keeps one case's save from deciding the next one's existence
    // check.
    e2e::TempDir dir;
    const std::string save = (dir / "save").string();
    // The comment line counts, so the bad line is number 3. The valid tap at 0.5 s comes before it
    // in time as well: if lines were parsed only when due, the run would have started and created
    // the save.
    const std::string script =
        dir.write("script.txt", "# a comment\nat 0.5 tap \"Title\"\n" + c.line + "\n");
    Result r = quillmoor(e2e::headlessRunArgs(save, {"--seconds", "2", "--script", script}));
    EXPECT_NE(r.status, 0) << c.line;
    EXPECT_TRUE(r.errHas("script.txt:3: ")) << c.line << ": " << r.err;
    EXPECT_TRUE(r.errHas(c.problem)) << c.line << ": " << r.err;
    EXPECT_FALSE(fs::exists(save)) << c.line;
  }
}

TEST(RunScript, ClockMovesPauseResumeAndTapsRunAndAreReported) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  const std::string script = dir.write("clocks.txt", R"(# the player moves the device clock
at 1 clock +3600

at 2 wallclock +7200   # only the device clock moves
at 2.5 pause
at 2.75 resume
at 3 tap "Title"
at 3 tap "/Loading"
)");
  Result r = quillmoor(e2e::headlessRunArgs(save, {"--seconds", "4", "--script", script}));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("clocks.txt:2: clock +3600")) << r.out;
  EXPECT_TRUE(r.outHas("trusted clock now 2026-01-01T01:00:01")) << r.out;
  EXPECT_TRUE(r.outHas("clocks.txt:4: wallclock +7200")) << r.out;
  // Device time is 2 s of run plus 7200 s, giving 02:00:02. The earlier `clock +3600` shows in the
  // trusted time but not in this one.
  EXPECT_TRUE(r.outHas("device clock now 2026-01-01T02:00:02")) << r.out;
  EXPECT_TRUE(r.outHas("clocks.txt:8: tap \"/Loading\"")) << r.out;
  // A quarter second in the background: the clocks go on, the game does not tick.
  EXPECT_TRUE(
      r.outHas("summary: frames=225 game_seconds=3.750 scene=start "
               "trusted=2026-01-01T01:00:04Z device=2026-01-01T02:00:04Z"))
      << r.out;
  EXPECT_EQ(quillmoor({"prefs", "--save-dir", save, "get", "moeda"}).out, "750\n")
      << "pausing and the end of the run leave the save written";
}

TEST(RunScript, QuitEndsTheRunAndFramesLimitIt) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  const std::string script = dir.write("quit.txt", "at 0.5 quit\n");
  // There is no `--seconds` here, so the script's quit alone ends the run. At 60 frames a second
  // 0.5 s falls on frame 30, and the quit acts before that frame is counted, which leaves 29.
  Result r = quillmoor(e2e::headlessRunArgs(save, {"--script", script}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.outHas("summary: frames=29 ")) << r.out;
  EXPECT_TRUE(r.outHas(" scene=start ")) << r.out;

  // A frame limit counts whole ticks, so all 30 run and 30 / 60 gives 0.500 game seconds, one
  // frame more than the quit at the same time.
  r = quillmoor(e2e::headlessRunArgs(save, {"--frames", "30"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.outHas("summary: frames=30 game_seconds=0.500 ")) << r.out;
}

TEST(RunScript, AnObjectMissingAtRunTimeStopsTheRunWithItsLine) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  // The line parses, since an object name can only be judged against the scene loaded at that
  // moment. The failure therefore comes in mid-run with status 1, and the later `quit` is not
  // reached.
  const std::string script = dir.write("missing.txt", "at 0.5 tap \"Gold Mine 1\"\nat 1 quit\n");
  Result r = quillmoor(e2e::headlessRunArgs(save, {"--script", script}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.errHas("missing.txt:1: ")) << r.err;
  EXPECT_TRUE(r.errHas("no object \"Gold Mine 1\" in scene 'start'")) << r.err;
  // The game ran until then and was closed properly.
  EXPECT_EQ(quillmoor({"prefs", "--save-dir", save, "get", "moeda"}).out, "750\n");

  // Here the object is found but cannot be pressed, a separate run-time failure with its own
  // message.
  const std::string noButton = dir.write("press.txt", "at 0.5 press \"/Title\"\n");
  r = quillmoor(e2e::headlessRunArgs(save, {"--seconds", "1", "--script", noButton}));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.errHas("press.txt:1: press \"/Title\": the object has no button")) << r.err;
}

TEST(RunScript, ChecksReadTheGameAndAFailedOneExitsWithStatus3) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  const std::string holds = dir.write("holds.txt", "at 0.5 check pref moeda == 750\nat 1 quit\n");
  Result r = quillmoor(e2e::headlessRunArgs(save, {"--script", holds}));
  EXPECT_EQ(r.status, 0) << r.out << r.err;

  const std::string fails =
      dir.write("fails.txt", "at 0.5 check pref moeda == 750\nat 0.6 check pref moeda < 100\n");
  r = quillmoor(e2e::headlessRunArgs(save, {"--seconds", "2", "--script", fails}));
  EXPECT_EQ(r.status, 3) << r.out << r.err;
  EXPECT_TRUE(r.errHas("script line 2: check failed: pref moeda is 750, expected < 100")) << r.err;
  // 0.6 s is frame 36 and the check acts before that frame is counted, hence 35; running on to
  // `--seconds 2` would have given 120.
  EXPECT_TRUE(r.outHas("summary: frames=35 ")) << "the run stops at the check: " << r.out;
}

// The countdown starts at 1 s, and both disturbances fall inside it: a pause from 2 s to 3 s and,
// during that pause, a device clock jump of 7200 s, far more than the 120 s being counted. If
// either leaked into the stored end, the number compared below would differ.
TEST(RunScript, PausingAndMovingTheDeviceClockLeaveACountdownsEndAsItWas) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  fs::create_directories(dir / "assets/scenes");
  dir.write("assets/scenes/timer.json", R"({ "objects": [ { "name": "Timer", "components": [
      { "type": "SampleTimer", "tipo": 5, "tempogeral": 120 } ] } ] })");
  const std::string script = dir.write("timer.txt",
                                       "at 1 call Timer SampleTimer resetar\n"
                                       "at 2 pause\n"
                                       "at 2.5 wallclock +7200\n"
                                       "at 3 resume\n"
                                       "at 4 quit\n");
  Result r = quillmoor(e2e::headlessRunArgs(
      save, {"--assets", (dir / "assets").string(), "--scene", "timer", "--script", script}));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("trusted=2026-01-01T00:00:04Z device=2026-01-01T02:00:04Z")) << r.out;
  // Restarted at 00:00:01 UTC for 120 s: it ends at 00:02:01 UTC, stored as a local time.
  EXPECT_EQ(quillmoor({"prefs", "--save-dir", save, "get", "unbiasedTimer5"}).out,
            "-8584343811644775808\n");
}

TEST(Prefs, SetGetAndDumpRoundTripEveryType) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  // Takes its arguments by value because it puts the common `prefs --save-dir SAVE` in front of
  // them before starting the process.
  auto prefs = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"prefs", "--save-dir", save});
    return quillmoor(args);
  };
  ASSERT_EQ(prefs({"set", "moeda", "int", "-42"}).status, 0);
  ASSERT_EQ(prefs({"set", "casax1", "float", "0.1"}).status, 0);
  ASSERT_EQ(prefs({"set", "tempoheroblock0", "float", "18.42232"}).status, 0);
  ASSERT_EQ(prefs({"set", "usuario", "string", "Lord of Quillmoor"}).status, 0);
  EXPECT_EQ(prefs({"get", "moeda"}).out, "-42\n");
  EXPECT_EQ(prefs({"get", "casax1"}).out, "0.1\n");
  EXPECT_EQ(prefs({"get", "usuario"}).out, "Lord of Quillmoor\n");
  // Lines come out sorted by key, not in the order they were set: `moeda` was written first but
  // follows `casax1`. Floats must print as they were typed, and a string runs to the end of its
  // line, spaces included.
  EXPECT_EQ(prefs({"dump"}).out,
            "casax1 float 0.1\n"
            "moeda int -42\n"
            "tempoheroblock0 float 18.42232\n"
            "usuario string Lord of Quillmoor\n");
  // An unset key is an error with status 1 that names the key, so a caller can tell it from a
  // stored value.
  Result missing = prefs({"get", "gema"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.errHas("gema")) << missing.err;
}

TEST(Prefs, ABadValueOrTypeIsRefusedAndNothingIsWritten) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  // `set` holds the KEY, TYPE and VALUE arguments in that order.
  struct Case {
    std::vector<std::string> set;
    std::string named;
  };
  // 99999999999 is all digits but exceeds the 32-bit maximum 2147483647, so it must be refused,
  // not wrapped. In the last two cases value and type agree with each other, and the refusal comes
  // from the type fixed for that key.
  const Case cases[] = {
      {{"moeda", "int", "12x"}, "12x"},
      {{"moeda", "int", "99999999999"}, "99999999999"},
      {{"moeda", "int", ""}, "not a valid int"},
      {{"casax1", "float", "abc"}, "abc"},
      {{"casax1", "float", "nan"}, "nan"},
      {{"casax1", "double", "1"}, "double"},
      {{"tempoheroblock0", "int", "10"}, "'tempoheroblock0' is a float key"},
      {{"moeda", "string", "lots"}, "'moeda' is an int key"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"prefs", "--save-dir", save, "set"};
    args.insert(args.end(), c.set.begin(), c.set.end());
    Result r = quillmoor(args);
    EXPECT_NE(r.status, 0) << c.named;
    EXPECT_TRUE(r.errHas(c.named)) << c.named << ": " << r.err;
    EXPECT_FALSE(fs::exists(save)) << c.named;
  }
  // A key outside the catalogue keeps the type it was first written with.
  ASSERT_EQ(quillmoor({"prefs", "--save-dir", save, "set", "hero_note", "int", "1"}).status, 0);
  // The string is valid in itself; it is refused because the first write made `hero_note` an int,
  // and the read below confirms that 1 survived.
  Result r = quillmoor({"prefs", "--save-dir", save, "set", "hero_note", "string", "x"});
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(r.errHas("holds an int")) << r.err;
  EXPECT_EQ(quillmoor({"prefs", "--save-dir", save, "get", "hero_note"}).out, "1\n");
}

TEST(Prefs, ReadingAMissingSaveDoesNotCreateOne) {
  e2e::TempDir dir;
  const std::string save = (dir / "none").string();
  Result r = quillmoor({"prefs", "--save-dir", save, "dump"});
  // Dumping a save that does not exist succeeds with no output, while asking it for one key fails
  // with status 1.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(quillmoor({"prefs", "--save-dir", save, "get", "moeda"}).status, 1);
  EXPECT_FALSE(fs::exists(save));
}

TEST(Help, EverySubcommandExplainsItself) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const Case cases[] = {
      {{"--help"}, "prefs"},
      {{"run", "--help"}, "--clock-start"},
      {{"run", "--help"}, "touch began|moved|ended"},
      {{"prefs", "--help"}, "dump"},
      {{"prefs", "dump", "--help"}, "sorted by key"},
      {{"prefs", "get", "--help"}, "KEY"},
      {{"prefs", "set", "--help"}, "TYPE"},
  };
  for (const Case& c : cases) {
    Result r = quillmoor(c.args);
    EXPECT_EQ(r.status, 0) << c.mentions;
    // Requested help must arrive on standard output with status 0, unlike the refusals above,
    // which are read from standard error.
    EXPECT_TRUE(r.outHas(c.mentions)) << c.mentions << ": " << r.out;
  }
}

TEST(RunFlags, WithoutASaveDirTheSaveGoesToTheUsersDataDirectory) {
  e2e::TempDir dir;
  const std::vector<std::string> args = {"run", "--headless", "--seconds", "9"};
  // HOME points to a path that does not exist, so the run can only pass by preferring
  // XDG_DATA_HOME. Nine seconds at 60 frames each make the 540 frames.
  Result r = quillmoor(args, {"XDG_DATA_HOME=" + dir.path().string(), "HOME=/nonexistent"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("summary: frames=540 ")) << r.out;
  EXPECT_TRUE(r.outHas(" scene=gameplay ")) << r.out;
  const std::string save = (dir / "quillmoor").string();
  EXPECT_TRUE(fs::exists(e2e::saveFile(save)));
  EXPECT_EQ(quillmoor({"prefs", "--save-dir", save, "get", "gema"}).out, "500\n");
  // Without XDG_DATA_HOME: ~/.local/share/quillmoor.
  r = quillmoor(args, {"XDG_DATA_HOME=", "HOME=" + dir.path().string()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // XDG_DATA_HOME was set but empty, which must count as unset. Both runs share one temporary
  // directory but expect different subpaths, so the first save cannot satisfy this check.
  EXPECT_TRUE(fs::exists(e2e::saveFile(dir / ".local/share/quillmoor")));
}

}  // namespace
