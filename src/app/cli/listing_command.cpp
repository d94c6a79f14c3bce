// `quillmoor listing`: serves the host listing, pumping it a few hundred times a second.
#include "app/cli/listing_command.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "tools/listing/listing_server.h"

namespace cli {

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) {
  stopRequested = 1;
}
}  // namespace

CLI::App* addListingCommand(CLI::App& app, ListingFlags& flags) {
  CLI::App* cmd = app.add_subcommand("listing", "Run the host listing server for co-op games.");
  cmd->add_option("--port", flags.port, "UDP port to listen on (0: a free one)")
      ->capture_default_str();
  cmd->add_option("--address", flags.address, "Address to listen on")->capture_default_str();
  cmd->add_option("--expiry", flags.expirySeconds,
                  "Seconds a host stays listed without a heartbeat")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  return cmd;
}

int listingCommand(const ListingFlags& flags) {
  tools::ListingServer server(flags.expirySeconds);
  if (!server.start(flags.port, flags.address)) return 1;
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  // The bound port on stdout, so a caller that asked for port 0 learns it.
  std::cout << "listing on port " << server.port() << std::endl;
  const auto start = std::chrono::steady_clock::now();
  while (!stopRequested) {
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    server.pump(now);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return 0;
}

}  // namespace cli
