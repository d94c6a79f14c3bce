// The quillmoor command: play, run headless, host or join a co-op game, inspect a save, or
// serve the host listing.
#include <CLI/CLI.hpp>

#include "app/cli/coop_command.h"
#include "app/cli/listing_command.h"
#include "app/cli/play.h"
#include "app/cli/prefs_command.h"
#include "app/cli/run_command.h"

int main(int argc, char** argv) {
  CLI::App app{"Quillmoor: grow a village, train an army, win battles.", "quillmoor"};
  app.require_subcommand(0, 1);
  cli::PlayFlags playFlags;
  CLI::App* play = cli::addPlayCommand(app, playFlags);
  cli::RunFlags runFlags;
  CLI::App* run = cli::addRunCommand(app, runFlags);
  cli::PrefsFlags prefsFlags;
  CLI::App* prefs = cli::addPrefsCommand(app, prefsFlags);
  cli::ListingFlags listingFlags;
  CLI::App* listing = cli::addListingCommand(app, listingFlags);
  cli::CoopFlags hostFlags, joinFlags;
  CLI::App* host = cli::addCoopCommand(app, hostFlags, true);
  CLI::App* join = cli::addCoopCommand(app, joinFlags, false);
  app.footer("With no subcommand: play the game in a window, in the default save directory.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the message; a refused flag exits 2 like every other usage error of the
    // subcommands (help exits 0).
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (*run) return cli::runCommand(runFlags);
  if (*prefs) return cli::prefsCommand(prefsFlags);
  if (*listing) return cli::listingCommand(listingFlags);
  if (*host) return cli::coopCommand(hostFlags);
  if (*join) return cli::coopCommand(joinFlags);
  if (*play) return cli::playCommand(playFlags);
  return cli::play();
}
