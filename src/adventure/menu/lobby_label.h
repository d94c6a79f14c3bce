// The lobby's label of a listed host: its game name, a space, and its addresses run together.
#pragma once

#include <string>

#include "platform/net/listing_protocol.h"

namespace adventure::menu {

/// Game name + " " + the addresses joined without separators.
inline std::string lobbyLabel(const net::listing::ListedHost& host) {
  std::string label = host.name + " ";
  for (const std::string& a : host.addresses) label += a;
  return label;
}

/// A host the manager lists as its label text already.
inline const std::string& lobbyLabel(const std::string& host) {
  return host;
}

}  // namespace adventure::menu
