// A hostile client speaking the wire format itself: every call it may not send is dropped
// on the server, counted and logged once per kind, and nothing changes on any peer; a
// client that floods is disconnected.
#include <enet/enet.h>

#include "engine/log.h"
#include "loopback.h"

using namespace nettest;

namespace {

/// A raw ENet client that writes packets by hand.
struct Hostile {
  // Null when connect() was not called. Destroying the host resets its peer without a disconnect
  // notice, so the other side learns of it only by timeout.
  ~Hostile() {
    if (host) enet_host_destroy(host);
  }
  // Only starts the handshake: true means that host and peer exist, not that the server accepted.
  // The version travels as ENet's connect data, so a refusal shows up later as a disconnect event;
  // callers pump until `hello` or `disconnected` is set.
  bool connect(std::uint16_t port, std::uint32_t version = kProtocolVersion) {
    host = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress addr{};
    enet_address_set_host_ip(&addr, "127.0.0.1");
    addr.port = port;
    peer = enet_host_connect(host, &addr, 1, version);
    return host && peer;
  }
  // A timeout of 0 keeps this from blocking, which matters because server and clients share one
  // thread and take turns. Every waiting event is drained, and queued outgoing packets are sent on
  // the way.
  void pump() {
    ENetEvent ev;
    while (host && enet_host_service(host, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        std::optional<Message> m = decode(ev.packet->data, ev.packet->dataLength, nullptr);
        if (m && std::holds_alternative<HelloMsg>(*m)) hello = std::get<HelloMsg>(*m);
        ++received;
        // ENet hands a received packet over to the receiver, which has to free it.
        enet_packet_destroy(ev.packet);
      } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
        disconnected = true;
        // The 32-bit value the server gave when disconnecting, compared with DisconnectReason in
        // the tests; ENet reports 0 for a timeout.
        reason = ev.data;
      }
    }
  }
  void send(const std::vector<std::uint8_t>& bytes) {
    queue(bytes);
    enet_host_flush(host);
  }
  /// Queues a packet; queued packets leave together, in few datagrams, at the next flush.
  void queue(const std::vector<std::uint8_t>& bytes) {
    // Reliable packets on the one channel arrive in the order they were queued, and lost ones are
    // sent again, so the tests can count on exact numbers. ENet owns the packet once it is queued.
    enet_peer_send(peer, 0,
                   enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
  }
  // Sends the fields as given, with no local check. `origin` is merely what the packet claims; the
  // tests expect drops to be charged to the connection it came over.
  void call(ViewId view, const std::string& name, Args args, std::int32_t prefix = 0,
            Target target = Target::All, PeerId origin = kNoPeer, PeerId to = kNoPeer) {
    send(encode(CallMsg{origin, target, to, prefix, view, name, std::move(args)}));
  }

  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  std::optional<HelloMsg> hello;
  int received = 0;
  bool disconnected = false;
  std::uint32_t reason = 0;
};

/// What a peer's game has seen and holds, to compare before and after the attack.
struct Snapshot {
  // One entry per node in the order of Session::all(), the server first, so two snapshots compare
  // only while the session has the same clients. These are counts; only the server's buffered
  // packets are compared byte by byte.
  std::vector<std::size_t> calls, made, destroyed, objects;
  std::vector<std::vector<std::uint8_t>> buffered;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(Session& s) {
  Snapshot out;
  for (Node* n : s.all()) {
    out.calls.push_back(n->calls.size());
    out.made.push_back(n->made.size());
    out.destroyed.push_back(n->destroyed.size());
    out.objects.push_back(n->service.objectCount());
  }
  for (const BufferedEntry& e : s.server.service.buffered().entries())
    out.buffered.push_back(e.packet);
  return out;
}

// glm's quaternion constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);

}  // namespace

TEST(HostileClient, ForbiddenCallsChangeNothingAndAreCountedPerKind) {
  Session s(2);
  Node &server = s.server, &a = s.client(0);
  ViewId heroA = a.service.instantiate("Hero", 0, glm::vec3(0));
  ViewId monster = server.service.instantiate("Monster", 0, glm::vec3(3));
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return server.service.knows(heroA); }));
  // Leaves a buffered call on heroA, so that the later attempt to remove the view's buffered
  // entries has something to lose and the snapshot would show it.
  server.service.send(heroA, "StateUpdate", Target::AllBuffered, {100, 10, 0, 100, 1, 5, 5, 5, 3});
  Hostile h;
  ASSERT_TRUE(h.connect(server.service.port()));
  // Waits for the second client as well: if heroA reached it after the snapshot, the comparison at
  // the end would fail without any attack having worked.
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return h.hello.has_value() && s.client(1).service.knows(heroA); },
      [&] { h.pump(); }));
  PeerId me = h.hello->you;
  // Its own hero, made the proper way, so that it has something of its own to misuse.
  ViewId own = firstViewOf(me);
  // Calls on this object get past the ownership check, so the cases below that use it reach the
  // checks on names, lengths and values.
  h.send(encode(InstantiateMsg{me, 0, own, 0, "Hero", glm::vec3(0), kIdentity}));
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return a.service.knows(own); }, [&] { h.pump(); }));
  // Taken once the hostile hero has reached a client and before the first attack; an earlier
  // snapshot would count the legitimate hero as a change.
  Snapshot before = snapshot(s);

  engine::LogCapture log;
  const Args pose{glm::vec3(9, 9, 9), kIdentity, 1.0f, 1.0f};
  const Args stats{9999, 0, 0, 0, 99, 99, 99, 99, 99};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A proper call short of its last byte: header and kind are valid, so the missing byte is what
  // gets it refused.
  std::vector<std::uint8_t> truncated = encode(CallMsg{me, Target::All, 0, 0, own, "Dead", {}});
  truncated.pop_back();
  // Each row pairs one packet with the drop kind the server must file it under; the text is
  // compared exactly with the keys of byKind.
  struct Attack {
    std::function<void()> send;
    const char* kind;
  } attacks[] = {
      {[&] { h.call(heroA, "MoveToPositionRotation", pose, 0, Target::Others); },
       "sender does not own the object"},
      {[&] { h.call(heroA, "MoveToPositionRotation", pose, 0, Target::Others, 1); },
       "sender does not own the object"},
      {[&] { h.call(heroA, "InventoryUpdate", {std::string("Sword")}); },
       "sender does not own the object"},
      {[&] { h.call(heroA, "StateUpdate", stats); }, "sender does not own the object"},
      {[&] { h.call(heroA, "Dead", {}, 0, Target::AllBuffered); },
       "server-only call from a client"},
      {[&] {
         // The sender does not own the monster either, yet the server-only kind is expected: where
         // both rules are broken, that one is reported.
         h.call(monster, "MoveToPosition", {glm::vec3(0), 1.0f});
       },
       "server-only call from a client"},
      {[&] {
         h.call(kManagerView, "GetCurrentGameLevel", {std::string("Void"), 7}, 0,
                Target::AllBuffered);
       },
       "server-only call from a client"},
      {[&] {
         // Aimed at peer 1 alone, so if it were relayed it would show only in that client's call
         // count.
         h.call(kManagerView, "PlayerConnectedCallback", {std::string("Void"), 7, true}, 0,
                Target::One, kNoPeer, 1);
       },
       "server-only call from a client"},
      {[&] { h.call(kManagerView, "OnServerLevelLoaded", {}); }, "server-only call from a client"},
      {[&] { h.call(kManagerView, "SendChatMessage", {std::string("old")}, 9); },
       "other level prefix"},
      {[&] { h.call(kManagerView, "SendChatMessage", {12}); }, "wrong argument type"},
      {[&] {
         h.call(kManagerView, "SendChatMessage", {std::string("a"), std::string("b")});
       },
       "wrong argument count"},
      {[&] { h.call(kManagerView, "SendChatMessage", {std::string(kMaxChatBytes + 1, 'x')}); },
       "argument too long"},
      {[&] { h.call(own, "InventoryUpdate", {std::string(kMaxItemsBytes + 1, 'x')}); },
       "argument too long"},
      {[&] { h.call(own, "Teleport", {}); }, "unknown call"},
      {[&] { h.call(firstViewOf(40), "SendChatMessage", {std::string("hi")}); }, "unknown object"},
      {[&] {
         // No peer 99 exists in this session.
         h.call(kManagerView, "SendChatMessage", {std::string("hi")}, 0, Target::One, kNoPeer, 99);
       },
       "bad target"},
      {[&] {
         // The object is the sender's own and the types are right, so only the NaN in all three
         // coordinates is left to refuse.
         h.call(own, "MoveToPositionRotation", {glm::vec3(nan), kIdentity, 1.0f, 1.0f});
       },
       "bad value"},
      {[&] {
         // Decodes properly, but a hello is something a client receives, so it is refused for its
         // direction.
         h.send(encode(HelloMsg{1, 0}));
       },
       "unexpected hello"},
      {[&] {
         h.send({'G', 'E', 'T', ' ', '/'});
       },
       "bad header or version"},
      {[&] { h.send(truncated); }, "short packet"},
      {[&] {
         // The first two bytes pass as a header, unlike the text above; the third is refused as a
         // message kind.
         h.send({'Q', 1, 77});
       },
       "unknown message kind"},
      {[&] {
         // Names the sender as owner but takes an id from peer 1's range.
         h.send(encode(
             InstantiateMsg{me, 0, firstViewOf(1) + 50, 0, "Hero", glm::vec3(0), kIdentity}));
       },
       "object id outside the owner's range"},
      {[&] {
         // The same message that created the hero above; it is refused now because the id is in
         // use.
         h.send(encode(InstantiateMsg{me, 0, own, 0, "Hero", glm::vec3(0), kIdentity}));
       },
       "object id taken"},
      {[&] {
         // Puts peer 1's id in the message instead of its own. The drop must still count against
         // the connection that sent it.
         h.send(encode(DestroyMsg{1, heroA}));
       },
       "sender does not own the object"},
      {[&] {
         h.send(encode(DestroyMsg{me, monster}));
       },
       "sender does not own the object"},
      {[&] {
         h.send(encode(RemoveBufferedMsg{RemoveScope::View, heroA}));
       },
       "sender does not own the object"},
  };
  std::map<std::string, std::uint64_t> expected;
  for (const Attack& at : attacks) {
    // Adds up to 27 attacks of 16 kinds, for example seven for ownership and five for server-only
    // calls.
    at.send();
    expected[at.kind] += 1;
  }
  const std::uint64_t total = std::size(attacks);
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return server.service.drops(me).total == total; }, [&] { h.pump(); }));
  // The server has refused everything by now; these extra rounds give anything it wrongly passed
  // on time to reach the clients before the comparison.
  s.settle();
  EXPECT_EQ(server.service.drops(me).byKind, expected);
  EXPECT_EQ(snapshot(s), before);
  EXPECT_EQ(server.service.drops(1).total + server.service.drops(2).total, 0u);
  // Clients check incoming messages too. No drops there means that the server did not forward a
  // bad message for them to catch.
  EXPECT_EQ(a.service.totalDrops() + s.client(1).service.totalDrops(), 0u);
  EXPECT_FALSE(h.disconnected);
  // One log line per kind, however often it happened.
  int lines = 0;
  for (const std::string& l : log.lines())
    lines += l.find("dropped a message from peer " + std::to_string(me)) != std::string::npos;
  // 27 drops must give 16 lines, one per kind.
  EXPECT_EQ(lines, static_cast<int>(expected.size()));
  // The peer still works: a proper chat line goes through.
  h.call(kManagerView, "SendChatMessage", {std::string("sorry")});
  // Exactly one also shows that none of the refused chat lines above reached this client.
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return a.count("SendChatMessage") == 1; }, [&] { h.pump(); }));
}

TEST(HostileClient, AFloodingClientIsDisconnectedAndOthersKeepTheirMessages) {
  Session s(1);
  Node &server = s.server, &a = s.client(0);
  Hostile h;
  ASSERT_TRUE(h.connect(server.service.port()));
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return h.hello.has_value(); }, [&] { h.pump(); }));
  engine::LogCapture log;
  // The server loads a level: its incoming queue waits. The flood fills the hostile peer's
  // share of it; a's few calls stay.
  server.service.setIncomingPaused(true);
  for (int i = 0; i < 5; ++i)
    a.service.send(kManagerView, "SendChatMessage", Target::Others, {std::string("a")});
  for (int i = 0; i < 9000; ++i) {
    h.call(kManagerView, "SendChatMessage", {std::string("spam")});
    // Lets the client handle acknowledgements and its own disconnect during the loop. The server
    // is not pumped here, so it meets the flood in the wait below.
    if (i % 200 == 0) h.pump();
  }
  // Waits for both ends: the client has the reason, and the server's game code has been told that
  // the peer left.
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return h.disconnected && server.left.size() == 1; }, [&] { h.pump(); }));
  EXPECT_EQ(h.reason, static_cast<std::uint32_t>(DisconnectReason::Flood));
  EXPECT_TRUE(log.contains("flooded its incoming queue; disconnected"));
  EXPECT_EQ(server.service.connectionCount(), 1);
  // Resumed only after the disconnect, so any spam still queued would be delivered now and
  // counted.
  server.service.setIncomingPaused(false);
  s.settle();
  // The flood's queued calls went with it; a's arrive.
  EXPECT_EQ(server.count("SendChatMessage"), 5);
  // A connection with another protocol version is refused at once.
  Hostile old;
  ASSERT_TRUE(old.connect(server.service.port(), kProtocolVersion + 1));
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return old.disconnected; }, [&] { old.pump(); }));
  EXPECT_EQ(old.reason, static_cast<std::uint32_t>(DisconnectReason::BadVersion));
  EXPECT_EQ(server.service.connectionCount(), 1);
}

TEST(HostileClient, AFloodOfBrokenPacketsIsDisconnectedToo) {
  Session s(1);
  Hostile h;
  ASSERT_TRUE(h.connect(s.server.service.port()));
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return h.hello.has_value(); }, [&] { h.pump(); }));
  Snapshot before = snapshot(s);
  // Nothing of it decodes, so nothing is queued: the arrivals between two pumps count.
  for (int i = 0; i < 2000; ++i) h.queue({'Q', 1, 99, static_cast<std::uint8_t>(i)});
  enet_host_flush(h.host);
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return h.disconnected; }, [&] { h.pump(); }));
  EXPECT_EQ(h.reason, static_cast<std::uint32_t>(DisconnectReason::Flood));
  EXPECT_EQ(s.server.left.size(), 1u);
  EXPECT_EQ(snapshot(s), before);
  EXPECT_EQ(s.server.service.connectionCount(), 1);
}

TEST(HostileClient, AHonestBurstIsNoFlood) {
  // What a lossy link or a level load piles up of a real client's calls (its pose and worn
  // items every frame for some seconds) arrives at once and is kept.
  Session s(1);
  Node &server = s.server, &a = s.client(0);
  server.service.setIncomingPaused(true);
  for (int i = 0; i < 3000; ++i)
    ASSERT_TRUE(
        a.service.send(kManagerView, "SendChatMessage", Target::Others, {std::string("a")}));
  // Gives the calls time to arrive while the server is still paused, so that its queue really has
  // to hold them.
  pumpRounds(s.all(), 200);
  EXPECT_EQ(server.service.connectionCount(), 1);
  server.service.setIncomingPaused(false);
  // Every call arrives exactly once. 3000 waiting calls must be kept, whereas the 9000 of the
  // flood test must not.
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return server.count("SendChatMessage") == 3000; }));
  EXPECT_EQ(server.service.totalDrops(), 0u);
}
