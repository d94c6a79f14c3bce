// The networking service on loopback: connections and their callbacks, calls to all, others
// and one peer, buffered replay, level prefix, pausing and per-group sending, and the last
// calls of a peer that leaves.
#include <atomic>

#include "loopback.h"

using namespace nettest;

namespace {

Args chat(const std::string& text) {
  return {text};
}

}  // namespace

TEST(NetService, ConnectionsCallbacksAddressesAndCount) {
  Session s(2);
  EXPECT_EQ(s.server.serverInits, 1);
  EXPECT_TRUE(s.server.service.isServer());
  EXPECT_NE(s.server.service.port(), 0);
  EXPECT_EQ(s.server.joined, (std::vector<PeerId>{1, 2}));
  EXPECT_EQ(s.server.service.connectionCount(), 2);
  EXPECT_EQ(s.client(0).service.localPeer(), 1);
  EXPECT_EQ(s.client(1).service.localPeer(), 2);
  EXPECT_TRUE(s.client(0).service.isConnectedClient());
  EXPECT_EQ(s.client(0).service.connectionCount(), 1);
  std::optional<PeerAddress> a = s.server.service.peerAddress(1);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->ip, "127.0.0.1");
  EXPECT_NE(a->port, 0);
  EXPECT_NE(a->port, s.server.service.port());
  EXPECT_FALSE(s.server.service.peerAddress(7));

  s.client(0).service.disconnect();
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return s.server.left.size() == 1; }));
  EXPECT_EQ(s.server.left, (std::vector<PeerId>{1}));
  EXPECT_EQ(s.server.service.connectionCount(), 1);

  ViewId hero = s.client(1).service.instantiate("Hero", 0, glm::vec3(0));
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return s.server.service.knows(hero); }));
  s.server.service.disconnect();
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return s.client(1).disconnects == 1; }));
  EXPECT_TRUE(s.client(1).wasConnected);
  EXPECT_FALSE(s.client(1).service.active());
  // The session's objects went with it; the scene's fixed ids stay for the next one.
  EXPECT_FALSE(s.server.service.knows(hero));
  EXPECT_FALSE(s.client(1).service.knows(hero));
  EXPECT_TRUE(s.server.service.knows(kManagerView));
  ASSERT_TRUE(s.server.service.startServer(0, "127.0.0.1"));
  EXPECT_TRUE(s.server.service.knows(kManagerView));
  s.server.service.unregisterView(kManagerView);
  EXPECT_FALSE(s.server.service.knows(kManagerView));
}

TEST(NetService, ConnectingToNobodyEndsWithAFailedConnection) {
  Node server;
  ASSERT_TRUE(server.service.startServer(0, "127.0.0.1"));
  std::uint16_t port = server.service.port();
  server.service.disconnect();  // nobody listens there any more
  NetConfig quick;
  quick.timeoutMs = 200;
  Node client(quick);
  ASSERT_TRUE(client.service.connect("127.0.0.1", port));
  // ENet gives up after the connect timeout.
  ASSERT_TRUE(pumpUntil(
      {&client}, [&] { return client.disconnects == 1; }, {}, 20000));
  EXPECT_FALSE(client.wasConnected);
  EXPECT_EQ(client.connects, 0);
}

TEST(NetService, AListedHostIsReachedOnTheFirstAddressThatAnswers) {
  Node server;
  ASSERT_TRUE(server.service.startServer(0, "127.0.0.1"));
  NetConfig quick;
  quick.timeoutMs = 200;
  Node client(quick);
  // A name is not looked up; 127.0.0.2 has nobody on that port; 127.0.0.1 answers.
  ASSERT_TRUE(client.service.connectAny({"example.invalid", "127.0.0.2", "127.0.0.1"},
                                        server.service.port()));
  ASSERT_TRUE(pumpUntil(
      {&server, &client}, [&] { return client.connects == 1; }, {}, 20000));
  EXPECT_EQ(client.disconnects, 0);
  EXPECT_EQ(client.service.peerAddress(kServerPeer)->ip, "127.0.0.1");
  // None answering ends with one failed connection.
  Node lost(quick);
  ASSERT_TRUE(lost.service.connectAny({"127.0.0.2", "127.0.0.3"}, server.service.port()));
  ASSERT_TRUE(pumpUntil(
      {&server, &lost}, [&] { return lost.disconnects == 1; }, {}, 20000));
  EXPECT_FALSE(lost.wasConnected);
  EXPECT_EQ(lost.connects, 0);
  EXPECT_FALSE(lost.service.connectAny({"not-a-number"}, 1));
}

TEST(NetService, CallsReachAllOthersOrOnePeerInOrder) {
  Session s(2);
  Node &server = s.server, &a = s.client(0), &b = s.client(1);
  // All from the server: everyone once, the server at once.
  ASSERT_TRUE(server.service.send(kManagerView, "SendChatMessage", Target::All, chat("one")));
  EXPECT_EQ(server.count("SendChatMessage"), 1);
  // Others from a client: the server and the other client, not the sender.
  ASSERT_TRUE(a.service.send(kManagerView, "SendChatMessage", Target::Others, chat("two")));
  // One from a client to the other client, relayed by the server.
  ASSERT_TRUE(a.service.send(kManagerView, "SendChatMessage", Target::One, chat("three"), 2));
  // One from the server to client a.
  ASSERT_TRUE(server.service.send(kManagerView, "PlayerConnectedCallback", Target::One,
                                  {std::string("Level1"), 3, true}, 1));
  // All from client b, three in a row: the order holds.
  for (const char* t : {"x", "y", "z"})
    ASSERT_TRUE(b.service.send(kManagerView, "SendChatMessage", Target::All, chat(t)));
  ASSERT_TRUE(pumpUntil(s.all(), [&] {
    return server.calls.size() == 5 && a.calls.size() == 5 && b.calls.size() == 6;
  }));
  s.settle();
  auto texts = [](const Node& n) {
    std::vector<std::string> out;
    for (const Received& r : n.calls)
      out.push_back(r.name == "SendChatMessage" ? std::get<std::string>(r.args[0]) : r.name);
    return out;
  };
  EXPECT_EQ(texts(server), (std::vector<std::string>{"one", "two", "x", "y", "z"}));
  EXPECT_EQ(texts(a), (std::vector<std::string>{"one", "PlayerConnectedCallback", "x", "y", "z"}));
  // b ran its own All calls at once, before the others arrived.
  EXPECT_EQ(texts(b), (std::vector<std::string>{"x", "y", "z", "one", "two", "three"}));
  // Receivers learn who sent it: the relayed call names client a, not the server.
  EXPECT_EQ(b.calls[4].sender, 1);
  EXPECT_EQ(b.calls[5].sender, 1);
  EXPECT_EQ(server.calls[1].sender, 1);
  EXPECT_EQ(server.calls[2].sender, 2);
  EXPECT_EQ(a.calls[0].sender, kServerPeer);
  EXPECT_EQ(s.server.service.totalDrops(), 0u);
}

TEST(NetService, BufferedCallsReachAJoinerBeforeItsWelcomeAndTheAnnouncementIsReplaced) {
  Session s(1);
  Node& server = s.server;
  // The server announces its level every frame; only the newest copy is kept.
  for (int frame = 0; frame < 50; ++frame) {
    ASSERT_TRUE(server.service.send(kManagerView, "GetCurrentGameLevel", Target::AllBuffered,
                                    {std::string("Dungeon"), frame}));
    server.service.pump();
  }
  ASSERT_TRUE(s.client(0).service.send(kManagerView, "SendChatMessage", Target::AllBuffered,
                                       chat("hi from a")));
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return server.count("SendChatMessage") == 1; }));
  EXPECT_EQ(server.service.buffered().entries().size(), 2u);
  // The game welcomes every new peer from its connection callback.
  server.onJoin = [&](PeerId p) {
    server.service.send(kManagerView, "PlayerConnectedCallback", Target::One,
                        {std::string("Dungeon"), 1, true}, p);
  };
  Node& late = s.addClient();
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return late.calls.size() == 3; }));
  s.settle();
  EXPECT_EQ(late.names(), (std::vector<std::string>{"GetCurrentGameLevel", "SendChatMessage",
                                                    "PlayerConnectedCallback"}));
  EXPECT_EQ(std::get<int>(late.calls[0].args[1]), 49);
  EXPECT_EQ(late.calls[1].sender, 1);  // replayed under its original sender
  // The client already had these live; it got the announcement 50 times, the buffer held one.
  EXPECT_EQ(s.client(0).count("GetCurrentGameLevel"), 50);
}

TEST(NetService, AnOldLevelPrefixNeverReachesTheNewLevel) {
  Session s(2);
  Node &server = s.server, &a = s.client(0), &b = s.client(1);
  // The level changes: the server and b move to prefix 2, a is still on 1.
  server.service.setLevelPrefix(2);
  b.service.setLevelPrefix(2);
  ASSERT_TRUE(a.service.send(kManagerView, "SendChatMessage", Target::All, chat("old level")));
  ASSERT_TRUE(server.service.send(kManagerView, "SendChatMessage", Target::All, chat("new")));
  ASSERT_TRUE(pumpUntil(s.all(),
                        [&] { return server.service.drops(1).total == 1 && b.calls.size() == 1; }));
  s.settle();
  EXPECT_EQ(server.count("SendChatMessage"), 1);  // only its own
  EXPECT_EQ(b.names(), (std::vector<std::string>{"SendChatMessage"}));
  EXPECT_EQ(std::get<std::string>(b.calls[0].args[0]), "new");
  EXPECT_EQ(server.service.drops(1).byKind.at("other level prefix"), 1u);
  // a lags behind: the new level's call is dropped there too.
  EXPECT_EQ(a.count("SendChatMessage"), 1);
  EXPECT_EQ(a.service.drops(kServerPeer).byKind.at("other level prefix"), 1u);
  // Once a has moved on, its calls pass again.
  a.service.setLevelPrefix(2);
  ASSERT_TRUE(a.service.send(kManagerView, "SendChatMessage", Target::Others, chat("caught up")));
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return b.calls.size() == 2 && server.calls.size() == 2; }));
  // A joining peer starts on the server's prefix.
  Node& late = s.addClient();
  EXPECT_EQ(late.service.levelPrefix(), 2);
}

TEST(NetService, PausedQueueHoldsCallsUntilResumedAndPrefixIsCheckedAtDelivery) {
  Session s(1);
  Node &server = s.server, &a = s.client(0);
  a.service.setIncomingPaused(true);
  for (const char* t : {"1", "2", "3"})
    server.service.send(kManagerView, "SendChatMessage", Target::Others, chat(t));
  s.settle();
  EXPECT_TRUE(a.calls.empty());
  // A call that pauses the queue stops delivery right after it.
  a.service.setIncomingPaused(false);
  a.service.handlers().call = [&](const Call& c) {
    a.calls.push_back({c.sender, c.view, c.name, c.args});
    if (a.calls.size() == 1) a.service.setIncomingPaused(true);
  };
  a.service.pump();
  EXPECT_EQ(a.calls.size(), 1u);
  // While paused the level changes: what was queued under the old prefix is dropped.
  server.service.setLevelPrefix(5);
  server.service.send(kManagerView, "SendChatMessage", Target::Others, chat("new level"));
  s.settle();
  a.service.setLevelPrefix(5);
  a.service.setIncomingPaused(false);
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return a.calls.size() == 2; }));
  s.settle();
  EXPECT_EQ(std::get<std::string>(a.calls[1].args[0]), "new level");
  EXPECT_EQ(a.service.drops(kServerPeer).byKind.at("other level prefix"), 2u);
}

TEST(NetService, DisabledGroupSendsNothingButStillRunsLocally) {
  Session s(1);
  Node &server = s.server, &a = s.client(0);
  ViewId monster = server.service.instantiate("Monster", 0, glm::vec3(0));
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return a.service.knows(monster); }));
  server.service.setSendingEnabled(0, false);
  EXPECT_FALSE(server.service.sendingEnabled(0));
  ASSERT_TRUE(server.service.send(monster, "MoveToPosition", Target::All, {glm::vec3(1), 1.0f}));
  // Group 1 (the manager) still sends.
  ASSERT_TRUE(server.service.send(kManagerView, "OnServerLevelLoaded", Target::All, {}));
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return a.count("OnServerLevelLoaded") == 1; }));
  s.settle();
  EXPECT_EQ(a.count("MoveToPosition"), 0);
  EXPECT_EQ(server.count("MoveToPosition"), 1);
  server.service.setSendingEnabled(0, true);
  ASSERT_TRUE(server.service.send(monster, "MoveToPosition", Target::All, {glm::vec3(2), 1.0f}));
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return a.count("MoveToPosition") == 1; }));
}

TEST(NetService, LocalSendsOutsideTheTableAreRefused) {
  Session s(1);
  Node &server = s.server, &a = s.client(0);
  struct Case {
    NetService* from;
    ViewId view;
    const char* name;
    Args args;
  } cases[] = {
      {&a.service, kManagerView, "StateUpdate", {1, 1, 1, 1, 1, 1, 1, 1, 1}},  // server only
      {&a.service, kManagerView, "Teleport", {}},                              // unknown
      {&server.service, kManagerView, "SendChatMessage", {1}},                 // wrong type
      {&server.service, kFirstViewId + 99, "SendChatMessage", chat("x")},      // unknown object
  };
  for (const Case& c : cases)
    EXPECT_FALSE(c.from->send(c.view, c.name, Target::All, c.args)) << c.name;
  Node offline;
  EXPECT_FALSE(offline.service.send(kManagerView, "SendChatMessage", Target::All, chat("x")));
  s.settle();
  EXPECT_TRUE(server.calls.empty());
  EXPECT_TRUE(a.calls.empty());
}

TEST(NetService, TheThirtyThirdConnectionIsRefused) {
  Session s(0);
  std::vector<std::unique_ptr<Node>> clients;
  std::vector<Node*> nodes{&s.server};
  for (int i = 0; i < 33; ++i) {
    clients.push_back(std::make_unique<Node>());
    nodes.push_back(clients.back().get());
    ASSERT_TRUE(clients.back()->service.connect("127.0.0.1", s.server.service.port()));
  }
  ASSERT_TRUE(pumpUntil(nodes, [&] {
    int settled = 0;
    for (auto& c : clients) settled += c->connects + c->disconnects;
    return settled == 33;
  }));
  int connected = 0, refused = 0;
  for (auto& c : clients) {
    connected += c->connects;
    if (c->disconnects == 1) {
      ++refused;
      EXPECT_EQ(c->reason, DisconnectReason::Full);
      EXPECT_FALSE(c->wasConnected);
    }
  }
  EXPECT_EQ(connected, 32);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(s.server.service.connectionCount(), 32);
  EXPECT_EQ(s.server.joined.size(), 32u);
}

TEST(NetService, TrafficCountsWhatCrossedTheSocketAndOutlivesTheSession) {
  Session s(1);
  Node &server = s.server, &a = s.client(0);
  const NetTraffic sent0 = server.service.traffic(), got0 = a.service.traffic();
  const std::string text(400, 'x');
  ASSERT_TRUE(server.service.send(kManagerView, "SendChatMessage", Target::Others, chat(text)));
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return a.count("SendChatMessage") == 1; }));
  const NetTraffic sent1 = server.service.traffic(), got1 = a.service.traffic();
  EXPECT_GE(sent1.sentBytes - sent0.sentBytes, text.size());
  EXPECT_GE(got1.receivedBytes - got0.receivedBytes, text.size());
  EXPECT_GE(got1.receivedDatagrams, got0.receivedDatagrams + 1);
  EXPECT_GT(got1.sentBytes, got0.sentBytes) << "the client acknowledged it";
  a.service.disconnect();
  EXPECT_GE(a.service.traffic().receivedBytes, got1.receivedBytes);
}

/// Runs `leave` while the other peers pump on a thread of their own (as on other devices)
/// until `done` holds there or a bound passes.
void leaveWhileOthersPump(const std::vector<Node*>& others, const std::function<bool()>& done,
                          const std::function<void()>& leave) {
  std::thread other([&] {
    for (int i = 0; i < 10000 && !done(); ++i) {
      for (Node* n : others) n->service.pump();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  leave();
  other.join();
}

TEST(NetService, APeerThatLeavesRightAfterSendingIsHeardFirstAndLeavesAfterwards) {
  Session s(2);
  Node &server = s.server, &a = s.client(0), &b = s.client(1);
  std::vector<std::string> heard;  // the server's, in order
  server.service.handlers().call = [&](const Call& c) { heard.push_back(c.name); };
  server.service.handlers().peerDisconnected = [&](PeerId p) {
    heard.push_back("left " + std::to_string(p));
  };
  // A says goodbye and quits in the same frame: nothing is pumped in between.
  for (const char* t : {"one", "two", "bye"})
    ASSERT_TRUE(a.service.send(kManagerView, "SendChatMessage", Target::All, chat(t)));
  leaveWhileOthersPump(
      {&server, &b}, [&] { return heard.size() == 4 && b.count("SendChatMessage") == 3; },
      [&] { a.service.leave(5000); });
  EXPECT_FALSE(a.service.active());
  EXPECT_EQ(heard, (std::vector<std::string>{"SendChatMessage", "SendChatMessage",
                                             "SendChatMessage", "left 1"}));
  EXPECT_EQ(b.count("SendChatMessage"), 3);

  // The server leaving with a last call for b: b hears it before the lost connection.
  std::vector<std::string> bHeard;
  b.service.handlers().call = [&](const Call& c) { bHeard.push_back(c.name); };
  b.service.handlers().disconnectedFromServer = [&](DisconnectReason, bool) {
    bHeard.push_back("disconnected");
  };
  ASSERT_TRUE(server.service.send(kManagerView, "SendChatMessage", Target::Others, chat("end")));
  leaveWhileOthersPump(
      {&b}, [&] { return bHeard.size() == 2; }, [&] { server.service.leave(5000); });
  EXPECT_EQ(bHeard, (std::vector<std::string>{"SendChatMessage", "disconnected"}));
  EXPECT_FALSE(b.service.active());
}

TEST(NetService, LeavingEndsAfterItsBoundWhenAPeerDoesNotAnswer) {
  Session s(1);
  Node &server = s.server, &a = s.client(0);
  // The client's process hangs: it pumps no more.
  ASSERT_TRUE(server.service.send(kManagerView, "SendChatMessage", Target::Others, chat("x")));
  server.service.leave(50);
  EXPECT_FALSE(server.service.active());
  EXPECT_TRUE(a.service.active()) << "not told: it did not pump";
  ASSERT_TRUE(pumpUntil({&a}, [&] { return a.disconnects == 1; }));
}
