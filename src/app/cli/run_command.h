// `quillmoor run`: its flags, their checks, and the run they start.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace cli {

/// The flags of `quillmoor run` as given.
struct RunFlags {
  bool headless = false;
  std::string saveDir;
  std::string scene;
  double seconds = 0;
  std::int64_t frames = 0;
  double dt = 1.0 / 60.0;
  std::string clockStart;
  std::string script;
  std::string assets;
  std::uint64_t seed = 0;
  CLI::Option* secondsOption = nullptr;
  CLI::Option* framesOption = nullptr;
  /// Set by commands built on `run` (host, join): what the session gets before its first
  /// scene, and frames paced to the wall clock.
  std::function<void(engine::Engine&)> prepare;
  bool realTime = false;
};

/// Declares the `run` subcommand and its flags.
CLI::App* addRunCommand(CLI::App& app, RunFlags& flags);
/// Declares run's flags on another subcommand (`host`, `join`).
void addRunOptions(CLI::App* command, RunFlags& flags);
/// Checks every flag and the script before anything touches the save, then runs.
int runCommand(const RunFlags& flags);

}  // namespace cli
