// Getting a co-op connection through routers (UDP hole punching): the host publishes where
// its game socket appears to the host listing and probes every client the listing introduces;
// a client asks the listing for an introduction while its connection attempt runs, so both
// sides send first and each router lets the other side's packets in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/listing_client.h"
#include "platform/net/listing_protocol.h"
#include "platform/net/net_service.h"

namespace net {

class NatTraversal {
 public:
  /// Both must outlive this; the listing connection is the one the game already has.
  NatTraversal(NetService& service, ListingClient& listing, double keepAliveSeconds = 10.0);

  /// Host (the service runs a server): makes the listing see and list the game socket, and
  /// repeats that every keepAliveSeconds so the router keeps the mapping.
  void publish();
  /// Client (the service is connecting to `host`): asks the listing to introduce this
  /// client's game socket to the host published at `host`.
  void introduce(const listing::Endpoint& host);
  /// Stops publishing, introducing and probing.
  void stop();
  /// Sends what is due; `now` in seconds. Once a frame, after the listing's pump.
  void pump(double now);

  /// Where the listing sees the host's game socket, once it said so.
  const std::optional<listing::Endpoint>& publicEndpoint() const { return listing_.seenEndpoint(); }
  /// Client: the listing confirmed the introduction.
  bool introduced() const { return introduced_; }
  /// Host: probes sent to introduced clients.
  std::uint64_t probesSent() const { return probesSent_; }

  /// Probes per introduced client and the pause before each (seconds after the
  /// introduction): several, in case one is lost or the client's router is still slow.
  static constexpr double kProbeTimes[] = {0.0, 0.1, 0.3, 0.7, 1.5};
  /// Introduction requests a client sends, and their spacing.
  static constexpr int kMaxIntroduceTries = 10;
  static constexpr double kIntroduceEverySeconds = 0.5;

 private:
  enum class Mode { Off, Publish, Introduce };
  struct Pending {
    listing::Endpoint to;
    double since = 0;
    std::size_t sent = 0;
  };
  void send(const std::string& bytes);

  NetService& service_;
  ListingClient& listing_;
  double keepAlive_;
  Mode mode_ = Mode::Off;
  double nextSend_ = 0;
  listing::Endpoint host_;
  int tries_ = 0;
  bool introduced_ = false;
  std::vector<Pending> pending_;
  std::uint64_t probesSent_ = 0;
};

/// True for an IPv4 address reachable from the internet (not private, loopback,
/// link-local, shared (carrier-grade NAT), multicast or reserved).
bool isPublicIPv4(std::string_view ip);
/// This device's IPv4 addresses (loopback left out).
std::vector<std::string> localIPv4Addresses();
/// A host uses hole punching when it is listed (not local play) and none of its addresses
/// is public.
bool wantsAddressTranslation(bool lanOnly, const std::vector<std::string>& ownAddresses);

}  // namespace net
