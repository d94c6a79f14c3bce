// `quillmoor listing`: the host listing server, run until interrupted.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "platform/net/listing_protocol.h"

namespace cli {

/// The flags of `quillmoor listing`.
struct ListingFlags {
  std::uint16_t port = net::listing::kDefaultPort;
  std::string address = "0.0.0.0";
  double expirySeconds = 30.0;
};

/// Declares the `listing` subcommand.
CLI::App* addListingCommand(CLI::App& app, ListingFlags& flags);
/// Serves until SIGINT or SIGTERM; 1 when it cannot listen.
int listingCommand(const ListingFlags& flags);

}  // namespace cli
