// The host listing server: an ENet host answering listing requests, pumped by its caller.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "tools/listing/listing_registry.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace tools {

class ListingServer {
 public:
  explicit ListingServer(double expirySeconds = 30.0, std::size_t maxConnections = 1024);
  ~ListingServer();
  ListingServer(const ListingServer&) = delete;
  ListingServer& operator=(const ListingServer&) = delete;

  /// Listens on `address`:`port` (0: a free port, see port()). False (logged) on failure.
  bool start(std::uint16_t port, const std::string& address = "0.0.0.0");
  /// Answers what arrived and expires overdue entries; `now` in seconds.
  void pump(double now);
  std::uint16_t port() const { return port_; }
  const ListingRegistry& registry() const { return registry_; }

 private:
  static int interceptDatagram(_ENetHost* host, _ENetEvent* event);
  void sendTo(std::uint64_t connection, const std::string& text);

  ListingRegistry registry_;
  std::size_t maxConnections_;
  bool enetReady_ = false;
  _ENetHost* host_ = nullptr;
  std::uint16_t port_ = 0;
  std::uint64_t nextConnection_ = 1;
  std::unordered_map<_ENetPeer*, std::uint64_t> connections_;
  std::unordered_map<std::uint64_t, _ENetPeer*> peers_;
  double now_ = 0;  ///< the clock of the pump under way
};

}  // namespace tools
