// The device's own addresses, as a host tells the players who want to join it.
#pragma once

#include <string>

namespace net {

/// The first IPv4 address of an interface that is up and not the loopback, or "127.0.0.1".
std::string localIPv4Address();
/// The device's host name ("" when it has none).
std::string deviceName();

}  // namespace net
