// `quillmoor play` (and `quillmoor` with no subcommand): the game in a window.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

namespace cli {

/// The flags of `quillmoor play` as given.
struct PlayFlags {
  std::string saveDir;
  std::string scene;
  std::string script;
  std::string screenshot;
  std::int64_t frames = 0;
  std::string clockStart;  ///< ISO 8601 start of a scripted run's simulated clocks
  bool noDraw = false;
  std::int64_t drawLast = 0;
  CLI::Option* framesOption = nullptr;
  CLI::Option* drawLastOption = nullptr;
};

/// Declares the `play` subcommand and its flags.
CLI::App* addPlayCommand(CLI::App& app, PlayFlags& flags);
/// Checks the flags and the script before the save is opened, then plays.
int playCommand(const PlayFlags& flags);
/// Plays the first scene in the default save directory. On a machine without a screen it
/// runs the game headless for 10 s instead and reports what happened.
int play();

}  // namespace cli
