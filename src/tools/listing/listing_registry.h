// The host listing's table: one registration per connection, heartbeats, expiry, lists by
// game type. Pure logic on a caller's clock, so it is tested without sockets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/net/listing_protocol.h"

namespace tools {

class ListingRegistry {
 public:
  /// Entries whose last heartbeat is older than `expirySeconds` are gone; at most
  /// `maxEntries` hosts are listed at once.
  explicit ListingRegistry(double expirySeconds = 30.0, std::size_t maxEntries = 1024)
      : expiry_(expirySeconds), maxEntries_(maxEntries) {}

  /// Answers one request of connection `connection`, whose address the listing sees as
  /// `seenAddress`, at time `now` (seconds).
  std::string handle(std::uint64_t connection, const std::string& seenAddress,
                     std::string_view request, double now);
  /// The connection closed: its registration goes.
  void dropConnection(std::uint64_t connection) { entries_.erase(connection); }
  /// Removes the entries whose heartbeat is overdue.
  void expire(double now);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    net::listing::RegisterRequest host;
    std::string seenAddress;
    double lastSeen = 0;
  };
  double expiry_;
  std::size_t maxEntries_;
  std::map<std::uint64_t, Entry> entries_;  ///< by connection, in connection order
};

}  // namespace tools
