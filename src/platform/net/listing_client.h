// The game's side of the host listing: register and unregister this host, heartbeat, and
// request and poll the host list of a game type. Pumped from the game's frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/listing_protocol.h"

struct _ENetHost;
struct _ENetPeer;

namespace net {

class ListingClient {
 public:
  /// Sends a heartbeat every `heartbeatSeconds` while registered.
  explicit ListingClient(double heartbeatSeconds = 10.0);
  ~ListingClient();
  ListingClient(const ListingClient&) = delete;
  ListingClient& operator=(const ListingClient&) = delete;

  /// Connects to the listing; requests made before the connection is up wait for it.
  bool connect(const std::string& address, std::uint16_t port);
  void close();
  /// Registers this host (game type, game name, comment, port, its own addresses).
  void registerHost(const listing::RegisterRequest& host);
  void unregisterHost();
  /// Asks for the hosts of a game type; pollHostList() has them once the answer is in.
  void requestHostList(const std::string& type);
  /// The newest list answer since the last request, once.
  std::optional<std::vector<listing::ListedHost>> pollHostList();
  /// Sends, receives and heartbeats; `now` in seconds.
  void pump(double now);

  bool registered() const { return registered_; }
  /// Asks for this connection's token (what the game socket's datagrams carry).
  void requestToken();
  const std::optional<std::string>& token() const { return token_; }
  /// Where the listing saw this game's socket, once it said so.
  const std::optional<listing::Endpoint>& seenEndpoint() const { return seen_; }
  /// Host: the clients' game sockets the listing introduced since the last call.
  std::vector<listing::Endpoint> takePeers();
  /// Client: the host the listing introduced this client to, once.
  std::optional<listing::Endpoint> takeIntroduced();
  /// The listing's address as connected to (numeric), and its port.
  const std::string& serverIp() const { return serverIp_; }
  std::uint16_t serverPort() const { return serverPort_; }

  /// Runs when the listing confirms the registration.
  std::function<void()> onRegistered;
  /// The last error answer ("already registered", "bad game name", ...).
  const std::string& lastError() const { return lastError_; }

 private:
  void sendText(const std::string& text);
  void flushWaiting();

  double heartbeatSeconds_;
  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  bool connected_ = false;
  bool registered_ = false;
  double lastHeartbeat_ = 0;
  std::vector<std::string> waiting_;
  std::optional<std::vector<listing::ListedHost>> list_;
  std::string lastError_;
  std::optional<std::string> token_;
  std::optional<listing::Endpoint> seen_;
  std::vector<listing::Endpoint> peers_;
  std::optional<listing::Endpoint> introduced_;
  std::string serverIp_;
  std::uint16_t serverPort_ = 0;
};

}  // namespace net
