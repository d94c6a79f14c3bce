// `quillmoor run`: its flags, their checks, and the run they start.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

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
};

/// Declares the `run` subcommand and its flags.
CLI::App* addRunCommand(CLI::App& app, RunFlags& flags);
/// Checks every flag and the script before anything touches the save, then runs.
int runCommand(const RunFlags& flags);

}  // namespace cli
