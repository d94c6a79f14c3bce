// The host listing's table: one registration per connection, heartbeats, expiry, lists by
// game type. Pure logic on a caller's clock, so it is tested without sockets.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/listing_protocol.h"

namespace tools {

class ListingRegistry {
 public:
  /// Entries whose last heartbeat is older than `expirySeconds` are gone; at most
  /// `maxEntries` hosts are listed at once.
  explicit ListingRegistry(double expirySeconds = 30.0, std::size_t maxEntries = 1024);

  /// Answers one request of connection `connection`, whose address the listing sees as
  /// `seenAddress`, at time `now` (seconds).
  std::string handle(std::uint64_t connection, const std::string& seenAddress,
                     std::string_view request, double now);
  /// What one datagram of the hole-punching exchange, arriving from `from`, makes the listing
  /// say: answers for connections, by connection id. Datagrams without a valid token, or
  /// faster than one each `minDatagramSeconds` per connection, get none.
  std::vector<std::pair<std::uint64_t, std::string>> handleDatagram(
      const net::listing::Endpoint& from, std::string_view datagram, double now);
  /// The connection closed: its registration, token and game endpoint go.
  void dropConnection(std::uint64_t connection);
  /// Shortest spacing of one connection's datagrams that are still answered.
  static constexpr double kMinDatagramSeconds = 0.1;
  /// Removes the entries whose heartbeat is overdue.
  void expire(double now);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    net::listing::RegisterRequest host;
    std::string seenAddress;
    double lastSeen = 0;
  };
  struct Nat {
    std::string token;
    std::optional<net::listing::Endpoint> game;  ///< where its game socket appears
    double lastDatagram = -1e9;
  };
  /// The connection's hole-punching state, its token made on first use.
  Nat& natOf(std::uint64_t connection);

  double expiry_;
  std::size_t maxEntries_;
  std::map<std::uint64_t, Entry> entries_;  ///< by connection, in connection order
  std::map<std::uint64_t, Nat> nat_;
  std::map<std::string, std::uint64_t> byToken_;
  std::uint64_t tokenState_;
};

}  // namespace tools
