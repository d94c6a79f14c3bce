// Playing the game in a window, by hand or from a script.
#include "app/cli/play.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/cli/flag_checks.h"
#include "app/session/headless_run.h"
#include "engine/data/assets.h"
#include "platform/prefs/prefs_store.h"
#include "state/scene_names.h"

#ifdef QUILL_HAS_WINDOW
#include "app/desktop/desktop_client.h"
#include "app/desktop/script_driver.h"
#endif

namespace cli {

namespace fs = std::filesystem;

// Turns the play flags into desktop options and runs the window client, with usage errors reported
// before the client is built. playCommand() and play() both go through playWindow(); the second
// argument lets a plain start fall back to playHeadless() when there is no display or no window
// client. A script or a frame count makes the run scripted, which replaces real time with fixed
// steps and a fixed seed.
CLI::App* addPlayCommand(CLI::App& app, PlayFlags& f) {
  CLI::App* play = app.add_subcommand("play", "Play the game in a window");
  play->add_option("--save-dir", f.saveDir, "Save directory (default: the user's data directory)")
      ->check(nonEmptyPath());
  play->add_option("--scene", f.scene, "First scene to load")->default_str(state::scenes::kStart);
  play->add_option("--script", f.script,
                   "Script of player actions (as for `run`), played as real input events")
      ->check(nonEmptyPath());
  play->add_option("--screenshot", f.screenshot, "Write a PNG of the last frame to this file")
      ->check(nonEmptyPath());
  // The option itself is kept so that playWindow() can tell a given flag from the default 0. The
  // transform rewrites the text in plain decimal: 010 becomes 10, and 0 is refused.
  f.framesOption =
      play->add_option("--frames", f.frames, "Stop after this many frames (decimal, at most 10^8)")
          ->transform(decimalWhole(1, kMaxFrames, "frames"));
  play->add_option("--clock-start", f.clockStart,
                   "Start of a scripted run's simulated clocks, ISO 8601 (e.g. "
                   "2026-01-01T00:00:00Z; default: now); needs --script or --frames");
  play->add_flag("--no-draw", f.noDraw,
                 "Run the game and its UI but draw nothing (to measure what drawing costs)");
  f.drawLastOption =
      play->add_option("--draw-last", f.drawLast,
                       "With --frames: draw only the last N frames (the ones before run the game "
                       "and its UI undrawn; for screenshot runs)")
          ->transform(decimalWhole(1, kMaxFrames, "draw-last"));
  play->footer(
      "With --script or --frames every frame is 1/60 s of game time, the random seed is fixed\n"
      "and vsync is off, so a run plays the same everywhere; otherwise the game follows the\n"
      "real time.");
  return play;
}

namespace {

constexpr std::uint64_t kScriptedRunSeed = 1;

// Returns 2 for a usage error, so callers can return it directly; a run that fails later returns
// 1.
int playUsage(const std::string& message) {
  std::cerr << "quillmoor play: " << message << "\n";
  return 2;
}

/// The plain `quillmoor` of a machine without a screen: the game runs headless for a while
/// and reports what happened, as `quillmoor run --headless` would.
int playHeadless() {
  app::HeadlessOptions o;
  o.session.saveDir = platform::PrefsStore::defaultSaveDir();
  o.session.assetDir = engine::Assets::defaultRoot();
  o.session.firstScene = state::scenes::kStart;
  o.session.simulatedClocks = true;
  using namespace std::chrono;
  // The simulated clocks begin at the present time, kept as a double so the fraction of a second
  // survives.
  o.session.clockStart = platform::DateTime::fromUnixSeconds(
      duration<double>(system_clock::now().time_since_epoch()).count());
  o.seconds = app::HeadlessOptions::kDefaultSeconds;
  try {
    return app::runHeadless(o, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "quillmoor: " << e.what() << "\n";
    return 1;
  }
}

int playWindow(const PlayFlags& f, bool headlessWithoutDisplay) {
#ifndef QUILL_HAS_WINDOW
  (void)f;
  if (headlessWithoutDisplay) return playHeadless();
  return playUsage("this build has no window client; use `quillmoor run --headless`");
#else
  app::desktop::DesktopOptions o;
  o.session.firstScene = f.scene.empty() ? std::string(state::scenes::kStart) : f.scene;
  o.session.assetDir = engine::Assets::defaultRoot();
  // coopCommand() hands its co-op launch to the session through this hook.
  o.session.prepare = f.prepare;
  // An empty --scene has become kStart by now, so this also stops a run whose asset directory
  // lacks the start scene.
  if (!engine::Assets(o.session.assetDir).hasScene(o.session.firstScene)) {
    return playUsage("--scene: no scene '" + o.session.firstScene + "' in " +
                     o.session.assetDir.string());
  }
  o.session.saveDir =
      f.saveDir.empty() ? platform::PrefsStore::defaultSaveDir() : fs::path(f.saveDir);
  // The error_code overloads report instead of throwing, which matters because these checks stand
  // outside the try block below. A path that does not exist yet passes.
  std::error_code ec;
  if (fs::exists(o.session.saveDir, ec) && !fs::is_directory(o.session.saveDir, ec)) {
    return playUsage("--save-dir: " + o.session.saveDir.string() + " is not a directory");
  }
  if (!f.script.empty()) {
    try {
      o.script = app::loadScript(f.script);
    } catch (const app::ScriptError& e) {
      return playUsage(e.what());
    }
    if (auto problem = app::desktop::unplayableInWindow(o.script)) return playUsage(*problem);
  }
  // Flags filled in by code, as coopCommand() does, carry no option pointers, so a positive count
  // is enough on its own. Otherwise o.frames stays unset, which the checks below read as no frame
  // limit.
  if ((f.framesOption && f.framesOption->count()) || f.frames > 0) o.frames = f.frames;
  if (!o.frames) {
    // A scripted window run plays 1/60 s a frame until the script's quit.
    if (auto problem = scriptTooLong(o.script, 1.0 / 60.0)) return playUsage(*problem);
  }
  o.screenshot = f.screenshot;
  o.noDraw = f.noDraw;
  if (f.drawLastOption && f.drawLastOption->count()) {
    if (!o.frames) return playUsage("--draw-last needs --frames");
    o.drawLast = f.drawLast;
  }
  // A frame count alone makes a run scripted, even with no script file.
  const bool scripted = !f.script.empty() || o.frames.has_value();
  if (!f.clockStart.empty()) {
    // Only a scripted run simulates its clocks; a played one keeps the save's trusted clock.
    if (!scripted) return playUsage("--clock-start needs --script or --frames");
    auto t = platform::DateTime::parseIso8601(f.clockStart);
    if (!t) {
      return playUsage("--clock-start: '" + f.clockStart +
                       "' is not an ISO 8601 date-time (e.g. 2026-01-01T00:00:00Z)");
    }
    o.session.clockStart = *t;
  }
  if (scripted) {
    // Frame length, vsync and focus pauses would otherwise vary with the machine and the person at
    // it.
    o.fixedDt = 1.0 / 60.0;
    o.vsync = false;
    o.pauseOnFocusLoss = false;
    // One seed for every scripted run: monsters and people wander the same way each time, so a
    // script's press finds the same thing under it.
    o.session.randomSeed = kScriptedRunSeed;
  }
  try {
    app::desktop::DesktopClient client(o, std::cout, std::cerr);
    return client.run();
  } catch (const app::desktop::NoDisplayError& e) {
    // Only play() gets the headless run. playHeadless() takes no flags, so after playCommand() it
    // would drop the requested scene, script or save directory.
    if (headlessWithoutDisplay) {
      std::cerr << "quillmoor: " << e.what() << "; running the game headless for "
                << app::HeadlessOptions::kDefaultSeconds << " s instead\n";
      return playHeadless();
    }
    std::cerr << "quillmoor play: " << e.what()
              << " (start it under a desktop or Xvfb, or use `quillmoor run --headless`)\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "quillmoor play: " << e.what() << "\n";
    return 1;
  }
#endif
}

}  // namespace

int playCommand(const PlayFlags& f) {
  return playWindow(f, false);
}

// Default flags leave the script and frame count out, so this run is not a scripted one and
// follows real time.
int play() {
  return playWindow(PlayFlags{}, true);
}

}  // namespace cli
