// The networking service's connection handling, pump and local operations.
#include "platform/net/net_service.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "engine/log.h"
#include "platform/net/enet_init.h"
#include "platform/net/listing_protocol.h"

namespace net {

namespace {

/// The service whose pump is under way on this thread: ENet's datagram hook has no user
/// pointer, and it only runs inside that pump.
thread_local NetService* pumping = nullptr;

/// Every message of the game is reliable and ordered, so ENet's throttle cannot shed any:
/// when a jittery or lossy link makes it shrink the window (down to one datagram a round
/// trip), the same calls only wait longer and pile up until the connection times out. The
/// window keeps its full size instead (the throttle never decelerates). Set on both sides
/// once connected (ENet tells the other side).
void keepWindowOpen(ENetPeer* peer) {
  enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                               ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
}

std::string ipOf(const ENetAddress& a) {
  char buf[64] = {0};
  if (enet_address_get_host_ip(&a, buf, sizeof buf) != 0) return "?";
  return buf;
}

}  // namespace

NetService::NetService(CallTable table, NetConfig config)
    : table_(std::move(table)), config_(config) {
  ensureEnet();
}

NetService::~NetService() {
  disconnect();
}

bool NetService::createHost(const std::string& address, std::uint16_t port, std::size_t peers) {
  ENetAddress addr{};
  ENetAddress* bind = nullptr;
  if (server_) {
    if (enet_address_set_host_ip(&addr, address.c_str()) != 0) {
      engine::log("net: bad listen address " + address);
      return false;
    }
    addr.port = port;
    bind = &addr;
  }
  host_ = enet_host_create(bind, peers, 1, 0, 0);
  if (!host_) {
    engine::log("net: could not open a host on port " + std::to_string(port));
    return false;
  }
  // ENet refuses longer packets and caps what a peer may have waiting before we see it.
  host_->maximumPacketSize = kMaxPacketSize;
  // A client's share is what its server may have waiting for it: on a lossy link ENet holds
  // everything behind a lost packet until it arrives again, and a client that stops
  // acknowledging at 1 MiB (a few seconds of a full level's calls) is soon timed out.
  host_->maximumWaitingData =
      server_ ? config_.maxQueuedBytesFromClient : config_.maxQueuedBytesFromServer;
  host_->intercept = &NetService::interceptDatagram;
  if (server_) {
    ENetAddress bound{};
    port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : port;
  }
  return true;
}

bool NetService::startServer(std::uint16_t port, const std::string& address) {
  disconnect();
  server_ = true;
  // One slot more than allowed: the extra connection is told "full" at once instead of
  // waiting for ENet's connect timeout.
  if (!createHost(address, port, static_cast<std::size_t>(config_.maxConnections) + 1)) {
    resetSession();
    return false;
  }
  localPeer_ = kServerPeer;
  nextView_ = firstViewOf(kServerPeer);
  serverInitPending_ = true;
  return true;
}

bool NetService::connect(const std::string& address, std::uint16_t port) {
  disconnect();
  return open(address, port, false);
}

bool NetService::connectAny(const std::vector<std::string>& addresses, std::uint16_t port) {
  disconnect();
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    // Addresses from the listing are taken as numbers only: a name would mean a blocking
    // look-up of whatever text a listed host sent.
    if (open(addresses[i], port, true)) {
      fallbacks_.assign(addresses.begin() + static_cast<std::ptrdiff_t>(i) + 1, addresses.end());
      fallbackPort_ = port;
      return true;
    }
  }
  return false;
}

bool NetService::open(const std::string& address, std::uint16_t port, bool numericOnly) {
  server_ = false;
  if (!createHost("", 0, 1)) {
    resetSession();
    return false;
  }
  ENetAddress addr{};
  // A listed host behind a router is listed at its game socket's "ip:port".
  std::string host = address;
  if (auto published = numericOnly ? listing::parseEndpointText(address) : std::nullopt) {
    host = published->ip;
    port = published->port;
  }
  int failed = numericOnly ? enet_address_set_host_ip(&addr, host.c_str())
                           : enet_address_set_host(&addr, host.c_str());
  if (failed != 0) {
    engine::log("net: cannot resolve " + address);
    resetSession();
    return false;
  }
  addr.port = port;
  serverPeer_ = enet_host_connect(host_, &addr, 1, kProtocolVersion);
  if (!serverPeer_) {
    engine::log("net: no connection slot");
    resetSession();
    return false;
  }
  if (config_.timeoutMs) enet_peer_timeout(serverPeer_, 0, config_.timeoutMs, config_.timeoutMs);
  // The server's entry holds the queue accounting and its address.
  peers_[kServerPeer] = PeerState{serverPeer_, PeerAddress{ipOf(addr), port}};
  return true;
}

void NetService::disconnect() {
  if (!host_) return;
  if (server_) {
    for (auto& [id, p] : peers_) enet_peer_disconnect_now(p.enet, 0);
  } else if (serverPeer_) {
    enet_peer_disconnect_now(serverPeer_, 0);
  }
  enet_host_flush(host_);
  resetSession();
}

void NetService::leave(std::uint32_t waitMs) {
  if (!host_) return;
  // ENet says goodbye to a peer only once everything sent to it is acknowledged (a datagram
  // lost on the way is sent again meanwhile); the host is serviced until every peer has
  // gone or the time is up.
  std::vector<ENetPeer*> open;
  auto goodbye = [&open](ENetPeer* peer) {
    if (peer && peer->state == ENET_PEER_STATE_CONNECTED) {
      enet_peer_disconnect_later(peer, 0);
      open.push_back(peer);
    }
  };
  if (server_) {
    for (auto& [id, p] : peers_) goodbye(p.enet);
  } else {
    goodbye(serverPeer_);
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(waitMs);
  ENetEvent ev;
  while (!open.empty()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) break;
    const int got = enet_host_service(host_, &ev, static_cast<enet_uint32>(left));
    if (got < 0) break;
    if (got == 0) continue;
    switch (ev.type) {
      case ENET_EVENT_TYPE_RECEIVE:  // the session is ending: nothing more reaches the game
        enet_packet_destroy(ev.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        std::erase(open, ev.peer);
        break;
      case ENET_EVENT_TYPE_CONNECT:  // too late to join
        enet_peer_disconnect_now(ev.peer, 0);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  // Whoever did not answer in time is dropped at once.
  disconnect();
}

void NetService::resetSession() {
  collectTraffic();
  if (host_) enet_host_destroy(host_);
  host_ = nullptr;
  server_ = welcomed_ = serverInitPending_ = false;
  serverPeer_ = nullptr;
  fallbacks_.clear();
  localPeer_ = kNoPeer;
  nextPeerId_ = 1;
  port_ = 0;
  peers_.clear();
  ids_.clear();
  queue_.clear();
  // The fixed ids of scene objects outlive a session (they are registered once, with the
  // scene); networked objects belong to the session.
  std::erase_if(views_, [](const auto& v) { return v.first >= firstViewOf(0); });
  buffered_.clear();
  paused_ = false;
  disabledGroups_.clear();
  drops_.clear();
  logged_.clear();
}

void NetService::pump() {
  if (!host_) return;
  if (serverInitPending_) {
    serverInitPending_ = false;
    if (handlers_.serverInitialized) handlers_.serverInitialized();
  }
  for (auto& [id, p] : peers_) p.arrivedThisPump = p.brokenThisPump = 0;
  NetService* outer = pumping;
  pumping = this;
  ENetEvent ev;
  for (int n = 0; host_ && n < config_.maxEventsPerPump && enet_host_service(host_, &ev, 0) > 0;
       ++n) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT:
        handleConnect(ev.peer, ev.data);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        handleReceive(ev.peer, ev.packet->data, ev.packet->dataLength);
        enet_packet_destroy(ev.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        handleDisconnect(ev.peer, ev.data);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  pumping = outer;
  dispatchQueue();
  if (host_) enet_host_flush(host_);
  collectTraffic();
}

void NetService::collectTraffic() {
  if (!host_) return;
  traffic_.sentBytes += host_->totalSentData;
  traffic_.receivedBytes += host_->totalReceivedData;
  traffic_.sentDatagrams += host_->totalSentPackets;
  traffic_.receivedDatagrams += host_->totalReceivedPackets;
  host_->totalSentData = host_->totalReceivedData = 0;
  host_->totalSentPackets = host_->totalReceivedPackets = 0;
}

int NetService::interceptDatagram(ENetHost* host, ENetEvent*) {
  // A hole-punching probe has done its work by arriving (the routers on its way now let
  // the peer's connection in); ENet would only count it as junk.
  if (!listing::isNatDatagram(host->receivedData, host->receivedDataLength)) return 0;
  if (pumping && pumping->host_ == host) pumping->natDatagrams_ += 1;
  return 1;
}

bool NetService::sendDatagram(const std::string& ip, std::uint16_t port, std::string_view bytes) {
  if (!host_) return false;
  ENetAddress to{};
  if (enet_address_set_host_ip(&to, ip.c_str()) != 0) return false;
  to.port = port;
  ENetBuffer buffer;
  buffer.data = const_cast<char*>(bytes.data());
  buffer.dataLength = bytes.size();
  return enet_socket_send(host_->socket, &to, &buffer, 1) == static_cast<int>(bytes.size());
}

void NetService::flush() {
  if (host_) enet_host_flush(host_);
  collectTraffic();
}

void NetService::handleConnect(ENetPeer* peer, std::uint32_t data) {
  if (!server_) {
    keepWindowOpen(peer);
    return;  // the client is connected once the server's hello arrives
  }
  PeerAddress address{ipOf(peer->address), peer->address.port};
  std::string who = address.ip + ":" + std::to_string(address.port);
  if (data != kProtocolVersion) {
    engine::log("net: refused " + who + ": protocol version " + std::to_string(data));
    enet_peer_disconnect_now(peer, static_cast<std::uint32_t>(DisconnectReason::BadVersion));
    return;
  }
  if (static_cast<int>(peers_.size()) >= config_.maxConnections) {
    engine::log("net: refused " + who + ": server full");
    enet_peer_disconnect_now(peer, static_cast<std::uint32_t>(DisconnectReason::Full));
    return;
  }
  if (nextPeerId_ > kMaxPlayerId) {
    engine::log("net: refused " + who + ": out of player ids");
    enet_peer_disconnect_now(peer, static_cast<std::uint32_t>(DisconnectReason::NoIds));
    return;
  }
  PeerId id = nextPeerId_++;
  if (config_.timeoutMs) enet_peer_timeout(peer, 0, config_.timeoutMs, config_.timeoutMs);
  keepWindowOpen(peer);
  peers_[id] = PeerState{peer, address};
  ids_[peer] = id;
  sendPacket(peer, encode(HelloMsg{id, levelPrefix_}));
  // The buffered calls go out before the game's own welcome: they are sent on the same
  // ordered channel before peerConnected lets the game speak.
  for (const BufferedEntry& e : buffered_.entries()) sendPacket(peer, e.packet);
  drops_.erase(id);
  if (handlers_.peerConnected) handlers_.peerConnected(id);
}

void NetService::handleReceive(ENetPeer* peer, const std::uint8_t* data, std::size_t size) {
  PeerId from = idOf(peer);
  if (from == kNoPeer) return;  // refused or already kicked
  PeerState& state = peers_[from];
  std::size_t maxCount = server_ ? config_.maxQueuedFromClient : config_.maxQueuedFromServer;
  std::size_t maxBytes =
      server_ ? config_.maxQueuedBytesFromClient : config_.maxQueuedBytesFromServer;
  // Counted before decoding: a flood of broken packets costs as much as one of good ones.
  if (++state.arrivedThisPump > maxCount) {
    kick(from, DisconnectReason::Flood, "flooded its incoming queue");
    return;
  }
  DecodeError err;
  std::optional<Message> message = decode(data, size, &err);
  if (!message) {
    if (++state.brokenThisPump > config_.maxBrokenPerPump) {
      kick(from, DisconnectReason::Flood, "flooded its incoming queue");
      return;
    }
    drop(from, describe(err));
    return;
  }
  if (auto* hello = std::get_if<HelloMsg>(&*message)) {
    if (server_ || welcomed_ || hello->you == kServerPeer || hello->you > kMaxPlayerId) {
      drop(from, "unexpected hello");
      return;
    }
    welcomed_ = true;
    localPeer_ = hello->you;
    levelPrefix_ = hello->levelPrefix;
    nextView_ = firstViewOf(localPeer_);
    if (handlers_.connectedToServer) handlers_.connectedToServer();
    return;
  }
  if (!server_ && !welcomed_) {
    drop(from, "message before hello");
    return;
  }
  if (state.queued + 1 > maxCount || state.queuedBytes + size > maxBytes) {
    kick(from, DisconnectReason::Flood, "flooded its incoming queue");
    return;
  }
  state.queued += 1;
  state.queuedBytes += size;
  queue_.push_back(Queued{from, size, std::move(*message)});
}

void NetService::handleDisconnect(ENetPeer* peer, std::uint32_t data) {
  // What a peer sent before its goodbye reaches the game before its leave does (a chat line
  // sent just before quitting); while the queue is paused for a level change it goes with it.
  if (!paused_) {
    dispatchQueue();
    if (!host_) return;  // a handler ended the session
  }
  if (!server_) {
    bool was = welcomed_;
    std::vector<std::string> rest = std::move(fallbacks_);
    resetSession();
    // A listed host that did not answer on one address may on the next; a refusal (full,
    // another version) is final.
    if (!was && data == static_cast<std::uint32_t>(DisconnectReason::None)) {
      while (!rest.empty()) {
        std::string next = rest.front();
        rest.erase(rest.begin());
        if (open(next, fallbackPort_, true)) {
          fallbacks_ = std::move(rest);
          return;
        }
      }
    }
    if (handlers_.disconnectedFromServer)
      handlers_.disconnectedFromServer(static_cast<DisconnectReason>(data), was);
    return;
  }
  PeerId id = idOf(peer);
  if (id == kNoPeer) return;
  peers_.erase(id);
  ids_.erase(peer);
  std::erase_if(queue_, [&](const Queued& q) { return q.from == id; });
  if (handlers_.peerDisconnected) handlers_.peerDisconnected(id);
}

void NetService::kick(PeerId peer, DisconnectReason reason, const char* why) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  engine::log("net: peer " + std::to_string(peer) + " (" + it->second.address.ip + ":" +
              std::to_string(it->second.address.port) + ") " + why + "; disconnected");
  if (!server_) {
    // A client that gives up on its server ends the session.
    enet_peer_disconnect_now(serverPeer_, static_cast<std::uint32_t>(reason));
    bool was = welcomed_;
    resetSession();
    if (handlers_.disconnectedFromServer) handlers_.disconnectedFromServer(reason, was);
    return;
  }
  ENetPeer* enet = it->second.enet;
  peers_.erase(it);
  ids_.erase(enet);
  std::erase_if(queue_, [&](const Queued& q) { return q.from == peer; });
  enet_peer_disconnect_now(enet, static_cast<std::uint32_t>(reason));
  if (handlers_.peerDisconnected) handlers_.peerDisconnected(peer);
}

void NetService::dispatchQueue() {
  // Pausing inside a handler stops the loop at once: what follows waits for the resume.
  while (host_ && !paused_ && !queue_.empty()) {
    Queued q = std::move(queue_.front());
    queue_.pop_front();
    auto it = peers_.find(q.from);
    if (it != peers_.end()) {
      it->second.queued -= 1;
      it->second.queuedBytes -= q.bytes;
    }
    dispatch(q.from, q.message);
  }
}

int NetService::connectionCount() const {
  if (!host_) return 0;
  if (server_) return static_cast<int>(peers_.size());
  return welcomed_ ? 1 : 0;
}

std::optional<PeerAddress> NetService::peerAddress(PeerId peer) const {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return std::nullopt;
  return it->second.address;
}

std::optional<LinkStats> NetService::linkStats(PeerId peer) const {
  const ENetPeer* p = peerOf(peer);
  if (!p) return std::nullopt;
  LinkStats s;
  s.roundTripMs = p->roundTripTime;
  s.roundTripVarianceMs = p->roundTripTimeVariance;
  s.throttle = p->packetThrottle;
  s.loss = static_cast<double>(p->packetLoss) / static_cast<double>(ENET_PEER_PACKET_LOSS_SCALE);
  s.inTransitBytes = p->reliableDataInTransit;
  s.outgoing = enet_list_size(const_cast<ENetList*>(&p->outgoingCommands));
  s.waitingBytes = p->totalWaitingData;
  return s;
}

std::vector<PeerId> NetService::peers() const {
  std::vector<PeerId> out;
  if (!server_) return out;
  for (const auto& [id, p] : peers_) out.push_back(id);
  std::sort(out.begin(), out.end());
  return out;
}

void NetService::sendPacket(ENetPeer* peer, const std::vector<std::uint8_t>& bytes) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

void NetService::broadcast(const std::vector<std::uint8_t>& bytes, PeerId except) {
  for (const auto& [id, p] : peers_) {
    if (id != except && id != kServerPeer) sendPacket(p.enet, bytes);
  }
}

ENetPeer* NetService::peerOf(PeerId id) const {
  auto it = peers_.find(id);
  return it == peers_.end() ? nullptr : it->second.enet;
}

PeerId NetService::idOf(ENetPeer* peer) const {
  if (!server_) return peer == serverPeer_ ? kServerPeer : kNoPeer;
  auto it = ids_.find(peer);
  return it == ids_.end() ? kNoPeer : it->second;
}

void NetService::logOnce(const std::string& key, const std::string& line) {
  if (logged_.insert(key).second) engine::log(line);
}

void NetService::drop(PeerId from, const char* kind) {
  DropStats& stats = drops_[from];
  stats.total += 1;
  stats.byKind[kind] += 1;
  logOnce(std::to_string(from) + "/" + kind,
          "net: dropped a message from peer " + std::to_string(from) + ": " + kind);
}

const DropStats& NetService::drops(PeerId peer) const {
  static const DropStats none;
  auto it = drops_.find(peer);
  return it == drops_.end() ? none : it->second;
}

std::uint64_t NetService::totalDrops() const {
  std::uint64_t n = 0;
  for (const auto& [id, s] : drops_) n += s.total;
  return n;
}

void NetService::setSendingEnabled(std::uint8_t group, bool enabled) {
  if (enabled)
    disabledGroups_.erase(group);
  else
    disabledGroups_.insert(group);
}

}  // namespace net
