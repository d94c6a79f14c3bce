// The host listing client over ENet: requests as text lines, answers parsed defensively.
#include "platform/net/listing_client.h"

#include <enet/enet.h>

#include "engine/log.h"
#include "platform/net/enet_init.h"

namespace net {

// Runs one ENet connection to the listing and turns its answers into state the game polls.
// connect() only starts the connection; pump() must then be called regularly, since it completes
// the connection, reads answers and sends heartbeats. Requests go through sendText(), which queues
// them until the connection is up. Answers land in optionals and a vector that the poll and take
// methods empty, while the token and seen endpoint stay until close().
ListingClient::ListingClient(double heartbeatSeconds) : heartbeatSeconds_(heartbeatSeconds) {}

ListingClient::~ListingClient() {
  close();
}

bool ListingClient::connect(const std::string& address, std::uint16_t port) {
  // Closing first drops any previous connection along with its queued requests, so requests belong
  // after connect().
  close();
  if (!ensureEnet()) return false;
  // No bind address, one peer and one channel: this host only makes an outgoing connection.
  host_ = enet_host_create(nullptr, 1, 1, 0, 0);
  ENetAddress addr{};
  if (!host_ || enet_address_set_host(&addr, address.c_str()) != 0) {
    engine::log("listing: cannot reach " + address);
    close();
    return false;
  }
  host_->maximumPacketSize = 1 << 16;
  addr.port = port;
  char ip[64] = {0};
  serverIp_ = enet_address_get_host_ip(&addr, ip, sizeof ip) == 0 ? ip : "";
  serverPort_ = port;
  // This only begins the handshake. True from connect() means it started; pump() sets connected_
  // when the CONNECT event arrives.
  peer_ = enet_host_connect(host_, &addr, 1, 0);
  if (!peer_) {
    close();
    return false;
  }
  return true;
}

void ListingClient::close() {
  // A null host_ makes this harmless when nothing is open, as on the first connect() or a repeated
  // close.
  if (host_) {
    if (peer_) enet_peer_disconnect_now(peer_, 0);
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }
  host_ = nullptr;
  peer_ = nullptr;
  connected_ = registered_ = false;
  waiting_.clear();
  token_.reset();
  seen_.reset();
  peers_.clear();
  introduced_.reset();
}

void ListingClient::sendText(const std::string& text) {
  if (!connected_) {
    waiting_.push_back(text);
    return;
  }
  ENetPacket* p = enet_packet_create(text.data(), text.size(), ENET_PACKET_FLAG_RELIABLE);
  // ENet takes ownership of the packet only when the send succeeds; after a failure it must be
  // destroyed here.
  if (p && enet_peer_send(peer_, 0, p) != 0) enet_packet_destroy(p);
}

void ListingClient::flushWaiting() {
  std::vector<std::string> w;
  // The queue is emptied before sending because sendText() may append to waiting_ again, which
  // would invalidate a loop over it.
  w.swap(waiting_);
  for (const std::string& t : w) sendText(t);
}

void ListingClient::registerHost(const listing::RegisterRequest& host) {
  sendText(listing::formatRequest(host));
}

void ListingClient::unregisterHost() {
  sendText("unregister");
  registered_ = false;
}

void ListingClient::requestHostList(const std::string& type) {
  // Forgets the previous list, so a poll doesn't return it as the answer to this request.
  list_.reset();
  sendText(listing::formatRequest(listing::ListRequest{type}));
}

void ListingClient::requestToken() {
  if (!token_) sendText("token");
}

std::vector<listing::Endpoint> ListingClient::takePeers() {
  std::vector<listing::Endpoint> out;
  out.swap(peers_);
  return out;
}

std::optional<listing::Endpoint> ListingClient::takeIntroduced() {
  auto out = std::move(introduced_);
  // A moved-from optional still holds a value, so without the reset the next call would return an
  // emptied endpoint.
  introduced_.reset();
  return out;
}

std::optional<std::vector<listing::ListedHost>> ListingClient::pollHostList() {
  auto out = std::move(list_);
  list_.reset();
  return out;
}

void ListingClient::pump(double now) {
  if (!host_) return;
  ENetEvent ev;
  // At most 256 events are handled per call, so a flood can't hold up the frame. host_ is tested
  // each round because onRegistered may call close().
  for (int n = 0; host_ && n < 256 && enet_host_service(host_, &ev, 0) > 0; ++n) {
    if (ev.type == ENET_EVENT_TYPE_CONNECT) {
      connected_ = true;
      lastHeartbeat_ = now;
      flushWaiting();
    } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
      connected_ = registered_ = false;
    } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      listing::Answer a = listing::parseAnswer(
          std::string_view(reinterpret_cast<const char*>(ev.packet->data), ev.packet->dataLength));
      // The answer holds its own copies of the text, so the packet can go before it is used.
      enet_packet_destroy(ev.packet);
      if (a.kind == listing::Answer::Kind::Ok && a.detail == "registered") {
        // Set before the callback runs, so registered() is already true inside it.
        registered_ = true;
        lastHeartbeat_ = now;
        if (onRegistered) onRegistered();
      } else if (a.kind == listing::Answer::Kind::Error) {
        lastError_ = a.detail;
      } else if (a.kind == listing::Answer::Kind::Hosts) {
        list_ = std::move(a.hosts);
      } else if (a.kind == listing::Answer::Kind::Token) {
        token_ = a.detail;
      } else if (a.kind == listing::Answer::Kind::Seen) {
        seen_ = a.endpoint;
      } else if (a.kind == listing::Answer::Kind::Peer) {
        // Bounded: a host introduced to many clients between two frames keeps the newest.
        if (peers_.size() < 64) peers_.push_back(a.endpoint);
      } else if (a.kind == listing::Answer::Kind::Introduced) {
        introduced_ = a.endpoint;
      }
    }
  }
  // Registered at 100 s with a 10 s interval, the first heartbeat goes out in the first pump at or
  // after 110 s.
  if (host_ && registered_ && now - lastHeartbeat_ >= heartbeatSeconds_) {
    lastHeartbeat_ = now;
    sendText("heartbeat");
  }
  if (host_) enet_host_flush(host_);
}

}  // namespace net
