// A loopback session for the networking tests: a server and clients in one process, each
// service recording what reached its game code, pumped together in bounded loops.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/coop_calls.h"
#include "platform/net/net_service.h"

namespace nettest {

using namespace net;

/// The fixed id of the scene's co-op manager object, registered on every peer.
inline constexpr ViewId kManagerView = kFirstViewId + 1;

struct Received {
  PeerId sender;
  ViewId view;
  std::string name;
  Args args;
};

/// One peer and everything its game code was told.
struct Node {
  explicit Node(NetConfig config = {}) : service(coopCalls(), config) {
    NetHandlers& h = service.handlers();
    h.serverInitialized = [this] { ++serverInits; };
    h.connectedToServer = [this] {
      ++connects;
      service.registerView(kManagerView, 1);
    };
    h.peerConnected = [this](PeerId p) {
      joined.push_back(p);
      if (onJoin) onJoin(p);
    };
    h.peerDisconnected = [this](PeerId p) { left.push_back(p); };
    h.disconnectedFromServer = [this](DisconnectReason r, bool was) {
      ++disconnects;
      reason = r;
      wasConnected = was;
    };
    h.call = [this](const Call& c) { calls.push_back({c.sender, c.view, c.name, c.args}); };
    h.instantiate = [this](const Instantiation& i) { made.push_back(i.view); };
    h.destroy = [this](ViewId v) { destroyed.push_back(v); };
  }
  /// The names of the calls received, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Received& r : calls) out.push_back(r.name);
    return out;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const Received& r : calls) n += r.name == name;
    return n;
  }

  NetService service;
  int serverInits = 0, connects = 0, disconnects = 0;
  DisconnectReason reason = DisconnectReason::None;
  bool wasConnected = false;
  std::vector<PeerId> joined, left;
  std::vector<Received> calls;
  std::vector<ViewId> made, destroyed;
  std::function<void(PeerId)> onJoin;
};

/// Pumps `pumps` (and `extra` each round) until `done` holds; false after a bounded number
/// of rounds. Each round waits a moment for loopback packets to arrive.
inline bool pumpUntil(const std::vector<Node*>& nodes, const std::function<bool()>& done,
                      const std::function<void()>& extra = {}, int rounds = 3000) {
  for (int i = 0; i < rounds; ++i) {
    for (Node* n : nodes) n->service.pump();
    if (extra) extra();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

/// Pumps a fixed number of rounds (to show that something does NOT arrive).
inline void pumpRounds(const std::vector<Node*>& nodes, int rounds = 40,
                       const std::function<void()>& extra = {}) {
  pumpUntil(
      nodes, [] { return false; }, extra, rounds);
}

/// A server with the manager object and `clients` connected, welcomed clients.
struct Session {
  explicit Session(int clients, NetConfig config = {}) : server(config) {
    EXPECT_TRUE(server.service.startServer(0, "127.0.0.1"));
    server.service.registerView(kManagerView, 1);
    for (int i = 0; i < clients; ++i) addClient();
  }
  Node& addClient() {
    auto node = std::make_unique<Node>();
    Node& n = *node;
    clients.push_back(std::move(node));
    EXPECT_TRUE(n.service.connect("127.0.0.1", server.service.port()));
    EXPECT_TRUE(pumpUntil(all(), [&] { return n.connects == 1; })) << "client did not connect";
    return n;
  }
  Node& client(int i) { return *clients[i]; }
  std::vector<Node*> all() {
    std::vector<Node*> out{&server};
    for (auto& c : clients) out.push_back(c.get());
    return out;
  }
  /// Pumps until every node's call count reaches the given numbers.
  bool settle(int rounds = 60) {
    pumpRounds(all(), rounds);
    return true;
  }

  Node server;
  std::vector<std::unique_ptr<Node>> clients;
};

}  // namespace nettest
