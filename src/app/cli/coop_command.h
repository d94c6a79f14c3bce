// `quillmoor host` and `quillmoor join`: the adventure's co-op game from the command line,
// headless (a dedicated or scripted host, scripted clients) or in the window.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "app/cli/run_command.h"

namespace cli {

/// The flags of `host` or `join`: run's, and the co-op ones.
struct CoopFlags {
  bool host = true;
  RunFlags run;
  int port = 25000;
  std::string address = "127.0.0.1";
  std::uint32_t peerTimeoutMs = 0;
  std::string listingAddress = "127.0.0.1";
  int listingPort = 23466;
};

/// Declares `host` (host = true) or `join` and their flags.
CLI::App* addCoopCommand(CLI::App& app, CoopFlags& flags, bool host);
/// Starts the co-op game the flags ask for.
int coopCommand(CoopFlags& flags);

}  // namespace cli
