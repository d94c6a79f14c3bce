// `quillmoor run`: everything that can be wrong with the flags or the script is reported
// before the save is opened, so a mistyped command never changes a save.
#include "app/cli/run_command.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/cli/flag_checks.h"
#include "app/session/clock_range.h"
#include "app/session/headless_run.h"
#include "engine/data/assets.h"
#include "platform/prefs/prefs_store.h"
#include "state/scene_names.h"

namespace cli {

namespace fs = std::filesystem;

CLI::App* addRunCommand(CLI::App& app, RunFlags& f) {
  CLI::App* run = app.add_subcommand("run", "Run the game");
  addRunOptions(run, f);
  return run;
}

// The options write straight into f during parsing, so f must outlive it. The two option pointers
// stored here are what runCommand later asks whether a length was given.
void addRunOptions(CLI::App* run, RunFlags& f) {
  run->add_flag("--headless", f.headless,
                "Run without a window, each frame as fast as possible (required for now)");
  run->add_option("--save-dir", f.saveDir, "Save directory (default: the user's data directory)")
      ->check(nonEmptyPath());
  // default_str only changes the help text. f.scene stays empty when the flag is missing, and
  // runCommand puts kStart in its place.
  run->add_option("--scene", f.scene, "First scene to load")->default_str(state::scenes::kStart);
  f.secondsOption = run->add_option("--seconds", f.seconds,
                                    "Length of the run in game seconds (default 10, or until "
                                    "the script's quit)")
                        ->check(decimalSeconds(0, kMaxRunSeconds));
  f.framesOption =
      run->add_option("--frames", f.frames, "Length of the run in frames (decimal, at most 10^8)")
          ->transform(decimalWhole(0, kMaxFrames, "frames"))
          ->excludes(f.secondsOption);
  // Giving both lengths is a parse error, so at most one of o.seconds and o.frames is set in
  // runCommand.
  f.secondsOption->excludes(f.framesOption);
  // The default shown here is text only; the value used is the initialiser of RunFlags::dt, so the
  // two must change together. The lower bound above zero matters because runCommand divides the
  // seconds by dt.
  run->add_option("--dt", f.dt, "Game seconds per frame")
      ->default_str("1/60")
      ->check(decimalSeconds(1e-4, 1.0));
  run->add_option("--clock-start", f.clockStart,
                  "Start of the simulated clocks, ISO 8601 (e.g. 2026-01-01T00:00:00Z; "
                  "default: now)");
  run->add_option("--script", f.script, "Script of player actions, one 'at TIME ACTION' a line")
      ->check(nonEmptyPath());
  run->add_option("--assets", f.assets, "Asset directory (scenes/, prefabs/, tables/)")
      ->check(nonEmptyPath());
  run->add_option("--seed", f.seed, "Random seed, 1 to 2^63-1 (default or 0: from the device)")
      ->transform(decimalWhole(0, kMaxSeed, "a seed"));
  run->footer(
      "Script lines ('#' starts a comment), each run at the start of the first frame whose\n"
      "game time is at least TIME; points are screen pixels X,Y from the bottom left:\n"
      "  at TIME tap \"Name or /Path\"           touch an object\n"
      "  at TIME press \"/HUD/Button\"           press a screen button\n"
      "  at TIME call \"Object\" Type operation [ARG]\n"
      "  at TIME key down|up NAME\n"
      "  at TIME drag X1,Y1 X2,Y2 [SECONDS] [finger N]\n"
      "                                         press at X1,Y1 (this frame), move to X2,Y2\n"
      "                                         over SECONDS (default 0.25), lift there the\n"
      "                                         frame after; by the pointer unless a finger\n"
      "                                         is named (two at once: a pinch)\n"
      "  at TIME touch began|moved|ended N X,Y  one raw event of finger N; a finger held\n"
      "                                         without moving reads as stationary\n"
      "  at TIME scroll STEPS                   mouse wheel (positive: away from the user)\n"
      "  at TIME clock +S | -S                  move the trusted clock only\n"
      "  at TIME wallclock +S | -S              move the device clock only\n"
      "  at TIME pause | resume                 the game goes to the background and back\n"
      "  at TIME wait CHECK [within S]          hold the later lines until the check holds\n"
      "  at TIME wait log \"TEXT\" [N] [within S] ... until N log lines (default 1) hold TEXT\n"
      "                                         (a wait not met within S s, default 10, fails)\n"
      "  at TIME quit                           end the run\n"
      "TIME is at most 1e8 s; a run has at most 10^8 frames (--seconds / --dt, --frames or\n"
      "the script's quit).\n"
      "Fingers are 0 to 9; finger 0 is the pointer (the mouse's left button, touch 0).\n"
      "While paused no frames run, but the clocks go on.");
}

namespace {

// Status 2 marks a refused command line, as opposed to the 1 that runCommand returns when the run
// itself throws.
int runUsage(const std::string& message) {
  std::cerr << "quillmoor run: " << message << "\n";
  return 2;
}

// Counting in double seconds keeps the fraction of the current second, which a cast to whole
// seconds would drop.
platform::DateTime nowUtc() {
  using namespace std::chrono;
  double unix = duration<double>(system_clock::now().time_since_epoch()).count();
  return platform::DateTime::fromUnixSeconds(unix);
}

}  // namespace

// Fills one HeadlessOptions from the flags and returns at the first problem, so only one is
// reported at a time. The flags must have gone through addRunOptions first, because both option
// pointers are dereferenced without a null check.
int runCommand(const RunFlags& f) {
  if (!f.headless) {
    return runUsage("run needs --headless; use 'quillmoor play' for the window");
  }
  app::HeadlessOptions o;
  o.dt = f.dt;
  // Asks the option, not the value: f.seconds is 0 both when the flag is missing and for an
  // explicit --seconds 0. Left unset, the length comes from the script or the default.
  if (f.secondsOption->count()) o.seconds = f.seconds;
  if (f.framesOption->count()) o.frames = f.frames;

  o.session.simulatedClocks = true;
  o.session.prepare = f.prepare;
  o.realTime = f.realTime;
  o.session.randomSeed = f.seed;
  o.session.firstScene = f.scene.empty() ? std::string(state::scenes::kStart) : f.scene;
  o.session.assetDir = f.assets.empty() ? engine::Assets::defaultRoot() : fs::path(f.assets);
  // With an error code, is_directory returns false on a missing or unreadable path where the other
  // overload could throw. This matters because the try block that turns exceptions into a message
  // starts only at the run.
  std::error_code ec;
  if (!fs::is_directory(o.session.assetDir / "scenes", ec)) {
    return runUsage("--assets: no scenes folder in " + o.session.assetDir.string());
  }
  // Needs the scene and asset directory settled above, with their defaults filled in, so a default
  // scene missing from a custom --assets is refused too.
  if (!engine::Assets(o.session.assetDir).hasScene(o.session.firstScene)) {
    return runUsage("--scene: no scene '" + o.session.firstScene + "' in " +
                    o.session.assetDir.string());
  }

  if (f.clockStart.empty()) {
    o.session.clockStart = nowUtc();
  } else if (auto t = platform::DateTime::parseIso8601(f.clockStart)) {
    o.session.clockStart = *t;
  } else {
    return runUsage("--clock-start: '" + f.clockStart +
                    "' is not an ISO 8601 date-time (e.g. 2026-01-01T00:00:00Z)");
  }

  o.session.saveDir =
      f.saveDir.empty() ? platform::PrefsStore::defaultSaveDir() : fs::path(f.saveDir);
  // A directory that does not exist yet passes; only an existing path of another kind, such as a
  // plain file, is refused. Nothing is created here.
  if (fs::exists(o.session.saveDir, ec) && !fs::is_directory(o.session.saveDir, ec)) {
    return runUsage("--save-dir: " + o.session.saveDir.string() + " is not a directory");
  }

  if (!f.script.empty()) {
    try {
      o.script = app::loadScript(f.script);
    } catch (const app::ScriptError& e) {
      return runUsage(e.what());
    }
  }
  // The run's length in frames, whichever way it is given, is bounded before anything runs.
  if (o.seconds) {
    // The division gives the frame count: 10 s at 1/60 is 600 frames, while 20000 s at 0.0001
    // would be 2 x 10^8, over the 10^8 named in the help.
    if (auto problem = tooManyFrames(
            *o.seconds / o.dt, fmt::format("--seconds {:g} at --dt {:g}", *o.seconds, o.dt))) {
      return runUsage(*problem);
    }
  } else if (!o.frames) {
    // With neither length flag, the script decides how long the run lasts, so its times are
    // measured instead. A --frames value needs no check here, as its option already limits it
    // during parsing.
    if (auto problem = scriptTooLong(o.script, o.dt)) return runUsage(*problem);
  }

  // Comes last because it takes the whole of o: the clock start, the script and the length must
  // all be filled in by now. An empty string means no problem.
  if (std::string problem = app::clockRangeProblem(o); !problem.empty()) return runUsage(problem);

  try {
    return app::runHeadless(o, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "quillmoor run: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace cli
