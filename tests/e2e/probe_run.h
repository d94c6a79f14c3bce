// Headless runs on a scene made for a test: a scratch asset folder with one scene file, run
// in-process through the same loop `quillmoor run --headless` uses.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/session/headless_run.h"
#include "app/session/script.h"

namespace probe_run {

/// A fresh directory under the system temp folder with an empty assets/scenes folder,
/// removed afterwards.
struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() /
           ("quill-probe-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path / "assets/scenes");
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path save() const { return path / "save"; }
};

struct Outcome {
  int status = -1;
  std::string report;  ///< what the run printed, then its error lines
};

/// Runs `script` (named "input.txt" in messages) for `frames` frames of `dt` seconds on the
/// scene "probe" made of `sceneJson`, with the save in dir.save() and both clocks starting at
/// 2026-01-01 00:00:00 UTC.
inline Outcome run(const ScratchDir& dir, const std::string& sceneJson, const std::string& script,
                   int frames, double dt = 0.1) {
  std::ofstream(dir.path / "assets/scenes/probe.json") << sceneJson;
  app::HeadlessOptions o;
  o.session.saveDir = dir.save();
  o.session.assetDir = dir.path / "assets";
  o.session.firstScene = "probe";
  o.session.clockStart = platform::DateTime::fromUtc(2026, 1, 1);
  o.dt = dt;
  o.frames = frames;
  o.script = app::parseScript(script, "input.txt");
  std::ostringstream out, err;
  Outcome r;
  r.status = app::runHeadless(o, out, err);
  r.report = out.str() + err.str();
  return r;
}

}  // namespace probe_run
