// The co-op commands: run's session with a co-op start provided to the adventure, frames
// paced to the wall clock so that the peers play at the same speed.
#include "app/cli/coop_command.h"

#include <memory>

#include "adventure/game/coop_launch.h"
#include "app/cli/play.h"
#include "engine/engine.h"

namespace cli {

namespace {
// The adventure's landing menu, where heroes are chosen and co-op games start.
constexpr const char* kCoopScene = "MainMenu_casual";
}  // namespace

CLI::App* addCoopCommand(CLI::App& app, CoopFlags& f, bool host) {
  f.host = host;
  CLI::App* cmd = app.add_subcommand(host ? "host" : "join",
                                     host ? "Host a co-op adventure on this device's local network"
                                          : "Join a co-op adventure hosted at an address");
  addRunOptions(cmd, f.run);
  // A co-op game plays in the window unless asked otherwise (only `run` needs the flag).
  cmd->get_option("--headless")
      ->description(
          "Run without a window, frames following the wall clock (default: play in "
          "the window)");
  cmd->add_option("--port", f.port,
                  host ? "Port to host on (default 25000; 0: a free port, logged as "
                         "'Hosting on port N')"
                       : "The host's port (default 25000)")
      ->check(CLI::Range(host ? 0 : 1, 65535));
  if (!host) cmd->add_option("--address", f.address, "The host's address (default 127.0.0.1)");
  cmd->add_option("--peer-timeout", f.peerTimeoutMs,
                  "Milliseconds without an answer after which a peer counts as gone "
                  "(default: the networking service's own, 5 to 30 s)")
      ->check(CLI::Range(0u, 600000u));
  cmd->add_flag("--listed", f.listed,
                host ? "Register with the host listing (game type Quillmoor_coop)"
                     : "Join the first host of the listing instead of an address");
  cmd->add_option("--listing-address", f.listingAddress, "The host listing's address");
  cmd->add_option("--listing-port", f.listingPort, "The host listing's port")
      ->check(CLI::Range(1, 65535));
  cmd->footer(
      "The game starts on the adventure's menu (--scene to change) with the co-op game set\n"
      "up: a host is already hosting; a client connects once its hero starts. Choose and\n"
      "start the hero in the window, or by script lines (see `quillmoor run --help`), e.g.\n"
      "  at 0.2 call \"Main Menu\" CharacterCreator Open true\n"
      "  at 0.3 call \"Main Menu\" CharacterCreator ChooseClass 0\n"
      "  at 0.4 call \"Main Menu\" CharacterCreator Accept \"Ann\"\n"
      "  at 0.5 call \"Main Menu\" CharacterCreator StartGame\n"
      "Headless, frames follow the wall clock. Without --headless it plays in the window.");
  return cmd;
}

int coopCommand(CoopFlags& f) {
  auto launch = std::make_shared<adventure::CoopLaunch>();
  launch->mode = f.host ? adventure::CoopLaunch::Mode::Host : adventure::CoopLaunch::Mode::Join;
  launch->port = f.port;
  launch->address = f.address;
  launch->peerTimeoutMs = f.peerTimeoutMs;
  launch->listed = f.listed;
  launch->listingAddress = f.listingAddress;
  launch->listingPort = f.listingPort;
  // The launch lives as long as the session that reads it (this call's).
  auto prepare = [launch](engine::Engine& e) { e.provide<adventure::CoopLaunch>(*launch); };
  if (f.run.scene.empty()) f.run.scene = kCoopScene;
  if (f.run.headless) {
    f.run.prepare = prepare;
    f.run.realTime = true;
    return runCommand(f.run);
  }
  PlayFlags play;
  play.saveDir = f.run.saveDir;
  play.scene = f.run.scene;
  play.script = f.run.script;
  play.frames = f.run.frames;
  play.prepare = prepare;
  return playCommand(play);
}

}  // namespace cli
