// How the command line asks for a co-op game: host or join at start, on which port and
// address, and how long an unanswered peer lasts. Provided as an engine service.
#pragma once

#include <cstdint>
#include <string>

namespace adventure {

/// A co-op start requested from outside the menu (`quillmoor host`, `quillmoor join`).
struct CoopLaunch {
  enum class Mode { None, Host, Join };
  Mode mode = Mode::None;
  int port = 25000;                          ///< 0 when hosting: a free port (logged once bound)
  std::string address;                       ///< join: the host's address
  std::uint32_t peerTimeoutMs = 0;           ///< 0: the networking service's own
  std::string listingAddress = "127.0.0.1";  ///< the host listing
  int listingPort = 23466;
};

}  // namespace adventure
