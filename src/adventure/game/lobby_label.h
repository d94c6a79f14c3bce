// The lobby's label of a listed host: its game name, a space, and its addresses run together.
#pragma once

#include <string>

#include "platform/net/listing_protocol.h"

namespace adventure {

/// Game name + " " + the addresses joined without separators (the manager's `gameList`).
inline std::string lobbyLabel(const net::listing::ListedHost& host) {
  std::string label = host.name + " ";
  for (const std::string& a : host.addresses) label += a;
  return label;
}

}  // namespace adventure
