// The networking service: one ENet host (server or client) pumped from the game's frame,
// remote calls by name, networked objects, buffering, level prefix and queue control. Every
// arriving message passes the call table and the object registry before game code sees it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/net/buffered_store.h"
#include "platform/net/call_table.h"
#include "platform/net/net_types.h"
#include "platform/net/wire.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace net {

/// Limits of one session.
struct NetConfig {
  int maxConnections = 32;
  /// Messages and bytes a client may have waiting in the server's incoming queue (and
  /// packets it may deliver between two pumps, broken ones included); more and it is
  /// disconnected as a flood. A client on a lossy link delivers at once what ENet held back
  /// behind a lost packet: at the game's two or three calls a frame, 8192 is some 45 s of
  /// them, longer than ENet keeps an unanswered connection (30 s).
  std::size_t maxQueuedFromClient = 8192;
  /// Packets that do not decode a peer may deliver between two pumps (a real peer sends
  /// none); more and it is disconnected as a flood.
  std::size_t maxBrokenPerPump = 1024;
  std::size_t maxQueuedBytesFromClient = 1 << 20;
  /// The same on a client for its server (which legitimately sends far more, also while a
  /// level loads with the queue paused).
  std::size_t maxQueuedFromServer = 16384;
  std::size_t maxQueuedBytesFromServer = 8 << 20;
  /// Buffered entries and networked objects one client may hold on the server.
  std::size_t maxBufferedPerClient = 512;
  std::size_t maxObjectsPerClient = 256;
  /// ENet events taken per pump (the rest wait for the next frame).
  int maxEventsPerPump = 8192;
  /// How long an unanswered connection lasts before it counts as lost, in milliseconds
  /// (0: ENet's own 5 to 30 s).
  std::uint32_t timeoutMs = 0;
};

/// A remote call as game code receives it (checked: known, well-typed, allowed, current).
struct Call {
  PeerId sender;
  ViewId view;
  std::uint8_t group;
  const std::string& name;
  const Args& args;
};

/// A networked object to create (on every peer, the creator's included).
struct Instantiation {
  ViewId view;
  PeerId owner;
  std::uint8_t group;
  const std::string& prefab;
  glm::vec3 position;
  glm::quat rotation;
};

/// The game's callbacks; all run inside pump() or inside the service call that caused them.
struct NetHandlers {
  std::function<void()> serverInitialized;
  std::function<void()> connectedToServer;
  std::function<void(PeerId)> peerConnected;
  std::function<void(PeerId)> peerDisconnected;
  /// The connection to the server ended (or never came up: `wasConnected` false).
  std::function<void(DisconnectReason, bool wasConnected)> disconnectedFromServer;
  std::function<void(const Call&)> call;
  std::function<void(const Instantiation&)> instantiate;
  std::function<void(ViewId)> destroy;
};

/// A peer's address as this side sees it.
struct PeerAddress {
  std::string ip;
  std::uint16_t port = 0;
};

/// What this service's socket carried since it was made (ENet's bytes: its headers
/// included, UDP's and IP's not).
struct NetTraffic {
  std::uint64_t sentBytes = 0, receivedBytes = 0;
  std::uint64_t sentDatagrams = 0, receivedDatagrams = 0;
};

/// How one connection fares, as ENet measures it.
struct LinkStats {
  std::uint32_t roundTripMs = 0, roundTripVarianceMs = 0;
  std::uint32_t throttle = 0;      ///< ENet's packet throttle, 0 to 32 (32: nothing held back)
  double loss = 0;                 ///< mean loss of reliable packets, 0 to 1
  std::size_t inTransitBytes = 0;  ///< reliable bytes sent and not yet acknowledged
  std::size_t outgoing = 0;        ///< commands waiting to be sent
  std::size_t waitingBytes = 0;    ///< received and not yet taken by this service
};

/// What was dropped from one peer, by kind ("unknown call", "short packet", ...).
struct DropStats {
  std::uint64_t total = 0;
  std::map<std::string, std::uint64_t> byKind;
};

class NetService {
 public:
  explicit NetService(CallTable table, NetConfig config = {});
  ~NetService();
  NetService(const NetService&) = delete;
  NetService& operator=(const NetService&) = delete;

  NetHandlers& handlers() { return handlers_; }

  // ---- connection ----
  /// Listens on `address`:`port` (port 0: a free port, see port()). False (logged) on failure.
  bool startServer(std::uint16_t port, const std::string& address = "0.0.0.0");
  /// Starts connecting; connectedToServer runs once the server has welcomed this peer.
  bool connect(const std::string& address, std::uint16_t port);
  /// Connects to a listed host: its numeric addresses in order (an "ip:port" one with its
  /// own port), the next one when a connection attempt times out; disconnectedFromServer
  /// runs once all have failed.
  bool connectAny(const std::vector<std::string>& addresses, std::uint16_t port);
  /// Ends the session at once (peers are told); what the frame queued is sent first. No
  /// callbacks run.
  void disconnect();
  /// Ends the session once every peer has acknowledged what was sent to it, waiting at most
  /// `waitMs` milliseconds (a peer that does not answer is then dropped as by disconnect()).
  /// What arrives meanwhile is not delivered. No callbacks run.
  void leave(std::uint32_t waitMs);
  /// Takes what arrived, checks and dispatches it, and sends what is waiting. Once a frame.
  void pump();
  /// Sends what the frame queued without waiting for the next pump.
  void flush();

  bool active() const { return host_ != nullptr; }
  bool isServer() const { return host_ && server_; }
  /// A client that the server has welcomed.
  bool isConnectedClient() const { return host_ && !server_ && welcomed_; }
  /// The local player id (0 on the server, kNoPeer before a client is welcomed).
  PeerId localPeer() const { return localPeer_; }
  /// The port the server listens on (the bound one when started with port 0).
  std::uint16_t port() const { return port_; }
  /// Server: welcomed clients. Client: 1 when connected.
  int connectionCount() const;
  /// The address of a connected peer (on a client only the server, peer 0).
  std::optional<PeerAddress> peerAddress(PeerId peer) const;
  /// The connected clients' ids (server).
  std::vector<PeerId> peers() const;

  // ---- remote calls ----
  /// Sends call `name` on object `view`. All and AllBuffered run it here at once too. False
  /// (logged once per name) when the table refuses it, the object is unknown, this peer may
  /// not send it, or no session runs; a disabled group sends nothing but runs locally.
  bool send(ViewId view, const std::string& name, Target target, const Args& args,
            PeerId to = kNoPeer);

  // ---- networked objects ----
  /// Creates a networked object owned by this peer on every peer (buffered). Returns its
  /// view id, or 0 when no session runs or this peer's ids or object allowance ran out.
  ViewId instantiate(const std::string& prefab, std::uint8_t group, glm::vec3 position,
                     glm::quat rotation = glm::quat(1, 0, 0, 0));
  /// Registers a scene object every peer has with the same fixed id (below
  /// firstViewOf(0)), owned by the server; it stays registered across sessions. False when
  /// the id is outside that range or taken.
  bool registerView(ViewId view, std::uint8_t group);
  /// Forgets a fixed scene id (its object is gone).
  void unregisterView(ViewId view);
  /// Destroys an object everywhere (its owner or the server). False when not allowed.
  bool destroy(ViewId view);
  /// Destroys every object of a peer (the server any peer's, a client its own).
  void destroyPlayerObjects(PeerId peer);
  /// The object's owner, or kNoPeer when unknown.
  PeerId owner(ViewId view) const;
  bool knows(ViewId view) const { return views_.count(view) != 0; }
  std::size_t objectCount() const { return views_.size(); }

  // ---- buffered calls (the server's store; a client asks for its own entries) ----
  void removeBufferedOfPeer(PeerId peer);
  void removeBufferedOfGroup(std::uint8_t group);
  void removeBufferedOfView(ViewId view);
  const BufferedStore& buffered() const { return buffered_; }

  // ---- level prefix, queue, groups ----
  /// Calls and instantiations carry the sender's prefix; another prefix is dropped.
  void setLevelPrefix(std::int32_t prefix) { levelPrefix_ = prefix; }
  std::int32_t levelPrefix() const { return levelPrefix_; }
  /// While paused, arriving messages wait (bounded) and nothing reaches game code.
  void setIncomingPaused(bool paused) { paused_ = paused; }
  bool incomingPaused() const { return paused_; }
  void setSendingEnabled(std::uint8_t group, bool enabled);
  bool sendingEnabled(std::uint8_t group) const { return !disabledGroups_.count(group); }

  // ---- getting through routers ----
  /// Sends one datagram from this session's own socket to `ip`:`port` (numeric), outside
  /// ENet: what a router between the peers must see leave through it. False when no session
  /// runs, the address is not numeric or the socket refused it.
  bool sendDatagram(const std::string& ip, std::uint16_t port, std::string_view bytes);
  /// The connection to a peer (on a client only the server, peer 0), or nothing.
  std::optional<LinkStats> linkStats(PeerId peer) const;
  /// Bytes and datagrams sent and received, over every session of this service.
  const NetTraffic& traffic() const { return traffic_; }
  /// Hole-punching datagrams that reached this service's sockets (they never reach ENet or the
  /// game).
  std::uint64_t natDatagramsReceived() const { return natDatagrams_; }

  // ---- what was refused ----
  /// Drops counted for a peer (kept after it left, cleared by disconnect()).
  const DropStats& drops(PeerId peer) const;
  std::uint64_t totalDrops() const;

 private:
  struct ViewInfo {
    PeerId owner;
    std::uint8_t group;
  };
  struct PeerState {
    _ENetPeer* enet = nullptr;
    PeerAddress address;
    std::size_t queued = 0;
    std::size_t queuedBytes = 0;
    std::size_t arrivedThisPump = 0;
    std::size_t brokenThisPump = 0;
  };
  struct Queued {
    PeerId from;
    std::size_t bytes;
    Message message;
  };

  bool createHost(const std::string& address, std::uint16_t port, std::size_t peers);
  bool open(const std::string& address, std::uint16_t port, bool numericOnly);
  void handleConnect(_ENetPeer* peer, std::uint32_t data);
  void handleReceive(_ENetPeer* peer, const std::uint8_t* data, std::size_t size);
  void handleDisconnect(_ENetPeer* peer, std::uint32_t data);
  void dispatchQueue();
  void dispatch(PeerId from, Message& message);
  // net_dispatch.cpp: the checks and effects of each arriving message.
  CallError checkCall(PeerId origin, const CallMsg& m, const CallSpec*& spec,
                      const ViewInfo*& view) const;
  void onCall(PeerId from, CallMsg& m);
  void onInstantiate(PeerId from, InstantiateMsg& m);
  void onDestroy(PeerId from, const DestroyMsg& m);
  void onRemoveBuffered(PeerId from, const RemoveBufferedMsg& m);
  void deliver(PeerId sender, const CallMsg& m, const ViewInfo& view);
  void relay(const CallMsg& m, const CallSpec& spec, const ViewInfo& view, PeerId except);
  void createLocally(const InstantiateMsg& m);
  void removeView(ViewId view);
  void drop(PeerId from, const char* kind);
  void kick(PeerId peer, DisconnectReason reason, const char* why);

  void sendPacket(_ENetPeer* peer, const std::vector<std::uint8_t>& bytes);
  /// To every welcomed client but `except`.
  void broadcast(const std::vector<std::uint8_t>& bytes, PeerId except);
  _ENetPeer* peerOf(PeerId id) const;
  PeerId idOf(_ENetPeer* peer) const;
  std::size_t objectsOf(PeerId peer) const;
  void logOnce(const std::string& key, const std::string& line);
  void resetSession();

  static int interceptDatagram(_ENetHost* host, _ENetEvent* event);
  /// Moves ENet's 32-bit counters into traffic_ (they would wrap within an hour).
  void collectTraffic();

  CallTable table_;
  NetConfig config_;
  NetHandlers handlers_;
  _ENetHost* host_ = nullptr;
  bool server_ = false;
  bool welcomed_ = false;
  bool serverInitPending_ = false;
  _ENetPeer* serverPeer_ = nullptr;     ///< client: the connection to the server
  std::vector<std::string> fallbacks_;  ///< connectAny: the addresses still to try
  std::uint16_t fallbackPort_ = 0;
  PeerId localPeer_ = kNoPeer;
  PeerId nextPeerId_ = 1;
  std::uint16_t port_ = 0;
  std::unordered_map<PeerId, PeerState> peers_;  ///< server: clients; client: {0: server}
  std::unordered_map<_ENetPeer*, PeerId> ids_;
  std::deque<Queued> queue_;
  std::unordered_map<ViewId, ViewInfo> views_;
  ViewId nextView_ = 0;
  BufferedStore buffered_;
  std::int32_t levelPrefix_ = 0;
  bool paused_ = false;
  std::set<std::uint8_t> disabledGroups_;
  std::map<PeerId, DropStats> drops_;
  std::set<std::string> logged_;
  std::uint64_t natDatagrams_ = 0;
  NetTraffic traffic_;
};

}  // namespace net
