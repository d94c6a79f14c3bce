// Getting through routers: the hole-punching datagrams and answers, the listing's
// introductions, and a host and client introduced on loopback that then connect.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "loopback.h"
#include "platform/net/listing_client.h"
#include "platform/net/nat_traversal.h"
#include "tools/listing/listing_registry.h"
#include "tools/listing/listing_server.h"

namespace lp = net::listing;

// Round-trips an endpoint datagram through formatDatagram and parseDatagram, then feeds raw
// strings so the wire text itself is pinned down, not just the agreement of the two functions.
// Each refused input must come back as a BadRequest carrying the exact reason listed beside it.
TEST(NatProtocol, DatagramsParseAndJunkSaysWhy) {
  const std::string token = "0123456789abcdef";
  auto endpoint = lp::parseDatagram(lp::formatDatagram(lp::EndpointDatagram{token}));
  ASSERT_TRUE(std::holds_alternative<lp::EndpointDatagram>(endpoint));
  EXPECT_EQ(std::get<lp::EndpointDatagram>(endpoint).token, token);
  auto intro = lp::parseDatagram("quillmoor-nat\tintroduce\t" + token + "\t198.51.100.2\t25000");
  ASSERT_TRUE(std::holds_alternative<lp::IntroduceDatagram>(intro));
  EXPECT_EQ(std::get<lp::IntroduceDatagram>(intro).host, (lp::Endpoint{"198.51.100.2", 25000}));
  EXPECT_TRUE(std::holds_alternative<lp::ProbeDatagram>(lp::parseDatagram("quillmoor-nat\tprobe")));

  // Each row breaks one rule: the second stops inside the prefix, one token has upper-case digits
  // and another only 15, and the addresses fail on a name, a part above 255, a leading zero and
  // port 0. The last row is 14 bytes over kMaxDatagram, the length of the prefix with its tab.
  struct Case {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "not ours"},
      {"quillmoor-na", "not ours"},
      {"quillmoor-nat\t", "unknown datagram"},
      {"quillmoor-nat\tprobe\tx", "unknown datagram"},
      {"quillmoor-nat\tendpoint", "unknown datagram"},
      {"quillmoor-nat\tendpoint\t0123456789ABCDEF", "bad token"},
      {"quillmoor-nat\tendpoint\t0123456789abcde", "bad token"},
      {"quillmoor-nat\tintroduce\t" + token + "\thost.example\t1", "bad endpoint"},
      {"quillmoor-nat\tintroduce\t" + token + "\t1.2.3.256\t1", "bad endpoint"},
      {"quillmoor-nat\tintroduce\t" + token + "\t01.2.3.4\t1", "bad endpoint"},
      {"quillmoor-nat\tintroduce\t" + token + "\t1.2.3.4\t0", "bad endpoint"},
      {"quillmoor-nat\tintroduce\t" + token + "\t1.2.3.4\t1\tx", "too many fields"},
      {"quillmoor-nat\t" + std::string(lp::kMaxDatagram, 'x'), "datagram too long"},
  };
  for (const Case& c : cases) {
    auto bad = lp::parseDatagram(c.bytes);
    // The fatal form is needed here, since std::get on another alternative would throw in the next
    // check.
    ASSERT_TRUE(std::holds_alternative<lp::BadRequest>(bad)) << c.bytes;
    EXPECT_EQ(std::get<lp::BadRequest>(bad).reason, c.reason) << c.bytes;
  }
  // What keeps a datagram from ENet is its prefix alone.
  EXPECT_TRUE(lp::isNatDatagram("quillmoor-nat\tanything", 22));
  // These 13 characters are the whole word without its tab, so the tab belongs to the prefix that
  // is matched.
  EXPECT_FALSE(lp::isNatDatagram("quillmoor-nat", 13));
}

TEST(NatProtocol, AnswersAndPublishedEndpoints) {
  EXPECT_TRUE(std::holds_alternative<lp::TokenRequest>(lp::parseRequest("token")));
  EXPECT_EQ(std::get<lp::BadRequest>(lp::parseRequest("token\tx")).reason, "wrong field count");

  lp::Answer t = lp::parseAnswer("token\tfedcba9876543210");
  EXPECT_EQ(t.kind, lp::Answer::Kind::Token);
  EXPECT_EQ(t.detail, "fedcba9876543210");
  // Endpoint answers must hold a numeric address and a nonzero port, and a token answer a
  // well-formed token. Anything else becomes Bad rather than a half-filled answer.
  struct Case {
    const char* text;
    lp::Answer::Kind kind;
  } cases[] = {
      {"seen\t198.51.100.2\t40001", lp::Answer::Kind::Seen},
      {"peer\t203.0.113.2\t5000", lp::Answer::Kind::Peer},
      {"introduced\t198.51.100.2\t40001", lp::Answer::Kind::Introduced},
      {"seen\thost\t40001", lp::Answer::Kind::Bad},
      {"peer\t1.2.3.4\t0", lp::Answer::Kind::Bad},
      {"welcome\t1.2.3.4\t1", lp::Answer::Kind::Bad},
      {"token\tnot-a-token", lp::Answer::Kind::Bad},
      {"ok\tregistered", lp::Answer::Kind::Ok},
  };
  for (const Case& c : cases) EXPECT_EQ(lp::parseAnswer(c.text).kind, c.kind) << c.text;
  EXPECT_EQ(lp::parseAnswer("seen\t198.51.100.2\t40001").endpoint,
            (lp::Endpoint{"198.51.100.2", 40001}));

  // The room's own port is 25000 while its published socket carries 40001, so the result shows
  // that the port is taken from the address text and not from the port field.
  lp::ListedHost behind{"Room", "", 25000, {"198.51.100.2:40001", "198.51.100.2", "10.1.0.2"}};
  EXPECT_EQ(lp::publishedEndpoint(behind), (lp::Endpoint{"198.51.100.2", 40001}));
  lp::ListedHost plain{"Room", "", 25000, {"198.51.100.2"}};
  EXPECT_FALSE(lp::publishedEndpoint(plain));
  // In turn: an empty port, one above 65535, a host that is not numeric, an empty host, and an
  // address of three parts.
  for (const char* bad : {"1.2.3.4:", "1.2.3.4:70000", "x:1", ":1", "1.2.3:4"})
    EXPECT_FALSE(lp::parseEndpointText(bad)) << bad;
}

TEST(NatAddresses, PublicAddressesAndWhoPunches) {
  for (const char* ip : {"8.8.8.8", "1.1.1.1", "100.63.255.255", "172.32.0.1"})
    EXPECT_TRUE(net::isPublicIPv4(ip)) << ip;
  // The documentation ranges 192.0.2.x, 198.51.100.x and 203.0.113.x count as not public too, as
  // does text that is no address at all.
  for (const char* ip : {"10.1.0.2", "192.168.1.9", "172.16.0.1", "172.31.255.1", "127.0.0.1",
                         "169.254.3.4", "100.64.0.1", "224.0.0.1", "0.1.2.3", "192.0.2.2",
                         "198.51.100.2", "203.0.113.9", "not an ip"})
    EXPECT_FALSE(net::isPublicIPv4(ip)) << ip;
  // With false as first argument, one public address in the list is enough to turn the answer to
  // no; an empty list still gives yes. With true the answer is no even when the list holds only a
  // private address.
  EXPECT_TRUE(net::wantsAddressTranslation(false, {"192.168.1.9", "10.0.0.5"}));
  EXPECT_TRUE(net::wantsAddressTranslation(false, {}));
  EXPECT_FALSE(net::wantsAddressTranslation(false, {"192.168.1.9", "8.8.4.4"}));
  EXPECT_FALSE(net::wantsAddressTranslation(true, {"192.168.1.9"}));
  // The device's own list: numeric IPv4, loopback left out.
  for (const std::string& a : net::localIPv4Addresses()) {
    EXPECT_TRUE(lp::isIPv4(a)) << a;
    // rfind with position 0 can match only at the start, so a result of 0 would mean a loopback
    // address.
    EXPECT_NE(a.rfind("127.", 0), 0u) << a;
  }
}

namespace {
// Asks for the token of a connection and strips the six characters of "token" and its tab. The
// check is an EXPECT because the fatal ASSERT forms cannot be used in a function that returns a
// value.
std::string tokenOf(tools::ListingRegistry& reg, std::uint64_t connection) {
  std::string answer = reg.handle(connection, "x", "token", 0);
  EXPECT_EQ(answer.rfind("token\t", 0), 0u) << answer;
  return answer.substr(6);
}
}  // namespace

// Drives the registry without sockets: times are plain arguments, and datagrams are passed in with
// the endpoint they came from. What handleDatagram returns are pairs of connection and text, so
// the test sees who would be told what.
TEST(NatRegistry, PublishedHostsAreListedAndIntroducedToClients) {
  tools::ListingRegistry reg(30.0);
  const lp::Endpoint hostGame{"198.51.100.2", 40001}, clientGame{"203.0.113.2", 5555};
  // connection 1: a host behind a router; 2: a client; 3: someone else.
  const std::string hostToken = tokenOf(reg, 1), clientToken = tokenOf(reg, 2);
  EXPECT_NE(hostToken, clientToken);
  EXPECT_EQ(tokenOf(reg, 1), hostToken) << "a connection keeps its token";
  ASSERT_EQ(reg.handle(1, "198.51.100.2", "register\tQuillmoor_coop\tRoom A\t\t25000\t10.1.0.2", 0),
            "ok\tregistered");

  using Out = std::vector<std::pair<std::uint64_t, std::string>>;
  // The datagram carries only the token. The endpoint comes from its sender address, and the token
  // leads to connection 1, where the answer goes.
  EXPECT_EQ(reg.handleDatagram(hostGame, lp::formatDatagram(lp::EndpointDatagram{hostToken}), 1),
            (Out{{1, "seen\t198.51.100.2\t40001"}}));
  // The published socket comes first with its port, then the address the registration came from,
  // then the one the host gave itself.
  EXPECT_EQ(reg.handle(3, "1.2.3.4", "list\tQuillmoor_coop", 1),
            "hosts\tQuillmoor_coop\nRoom A\t\t25000\t198.51.100.2:40001\t198.51.100.2\t10.1.0.2");
  // The parsed list leads a client to the published socket.
  lp::Answer listed = lp::parseAnswer(reg.handle(3, "1.2.3.4", "list\tQuillmoor_coop", 1));
  ASSERT_EQ(listed.hosts.size(), 1u);
  EXPECT_EQ(lp::publishedEndpoint(listed.hosts[0]), hostGame);

  const std::string introduce = lp::formatDatagram(lp::IntroduceDatagram{clientToken, hostGame});
  // Each side learns the other's socket: the host gets the client's sender address, the client the
  // host's published one.
  EXPECT_EQ(reg.handleDatagram(clientGame, introduce, 2),
            (Out{{1, "peer\t203.0.113.2\t5555"}, {2, "introduced\t198.51.100.2\t40001"}}));
  // Faster than the spacing: ignored; after it, answered again.
  EXPECT_TRUE(reg.handleDatagram(clientGame, introduce, 2.05).empty());
  // The request at 2 was answered; 2.05 is only 0.05 later and is dropped, while 2.2 is 0.2 later
  // and passes.
  EXPECT_EQ(reg.handleDatagram(clientGame, introduce, 2.2).size(), 2u);
  // An endpoint nobody published, an unknown token, junk and probes get nothing back but an
  // error on the asker's own connection.
  EXPECT_EQ(reg.handleDatagram(
                clientGame, lp::formatDatagram(lp::IntroduceDatagram{clientToken, clientGame}), 3),
            (Out{{2, "error\tno such host"}}));
  // Without a known token there is no connection to send an error to, so the result is empty.
  EXPECT_TRUE(reg.handleDatagram(clientGame,
                                 lp::formatDatagram(lp::EndpointDatagram{"0000000000000000"}), 4)
                  .empty());
  EXPECT_TRUE(reg.handleDatagram(clientGame, "quillmoor-nat\tprobe", 4).empty());
  EXPECT_TRUE(reg.handleDatagram(clientGame, "junk", 4).empty());

  // A host that stopped beating is no longer introduced, nor is one whose connection closed.
  reg.expire(40);
  // The host registered at 0 with a lifetime of 30, so it is gone at 40. The client's token still
  // works, which is why the error reaches connection 2.
  EXPECT_EQ(reg.handleDatagram(clientGame, introduce, 40), (Out{{2, "error\tno such host"}}));
  reg.dropConnection(1);
  EXPECT_TRUE(
      reg.handleDatagram(hostGame, lp::formatDatagram(lp::EndpointDatagram{hostToken}), 41).empty())
      << "the token went with its connection";
}

// On loopback no router stands between them, so this shows the exchange and that the
// connection goes through the published socket; the namespace test shows the routers.
TEST(NatLoopback, ListedHostIsIntroducedProbesTheClientAndTheClientConnects) {
  tools::ListingServer listing(30.0);
  // Port 0 lets the system pick a free port, which is read back through port() for the connections
  // below.
  ASSERT_TRUE(listing.start(0, "127.0.0.1"));
  nettest::Node host, client;
  ASSERT_TRUE(host.service.startServer(0, "0.0.0.0"));
  net::ListingClient hostListing, clientListing;
  ASSERT_TRUE(hostListing.connect("127.0.0.1", listing.port()));
  ASSERT_TRUE(clientListing.connect("127.0.0.1", listing.port()));
  // Declared after the services and listing connections they work on, so they are destroyed before
  // them.
  net::NatTraversal hostNat(host.service, hostListing), clientNat(client.service, clientListing);
  hostListing.registerHost({"Quillmoor_coop", "Room Ann  pc", "", host.service.port(), {}});
  hostNat.publish();

  double now = 0;
  // One frame step of 0.01 on a simulated clock: the listing server first, then both listing
  // connections, then the traversals that act on what those received.
  auto frame = [&] {
    now += 0.01;
    listing.pump(now);
    for (net::ListingClient* l : {&hostListing, &clientListing}) l->pump(now);
    hostNat.pump(now);
    clientNat.pump(now);
  };
  ASSERT_TRUE(nettest::pumpUntil(
      {&host, &client}, [&] { return hostNat.publicEndpoint().has_value(); }, frame));
  // With no router rewriting the sender, the endpoint seen must be the game socket's own port. A
  // datagram sent from any other socket would show a different one.
  EXPECT_EQ(*hostNat.publicEndpoint(), (lp::Endpoint{"127.0.0.1", host.service.port()}));

  std::optional<std::vector<lp::ListedHost>> list;
  clientListing.requestHostList("Quillmoor_coop");
  // The assignment sits inside the condition so that the list which ends the wait is the one
  // examined below.
  ASSERT_TRUE(nettest::pumpUntil(
      {&host, &client}, [&] { return (list = clientListing.pollHostList()).has_value(); }, frame));
  ASSERT_EQ(list->size(), 1u);
  auto published = lp::publishedEndpoint((*list)[0]);
  ASSERT_TRUE(published);
  EXPECT_EQ(*published, *hostNat.publicEndpoint());

  ASSERT_TRUE(client.service.connectAny((*list)[0].addresses, (*list)[0].port));
  clientNat.introduce(*published);
  ASSERT_TRUE(nettest::pumpUntil(
      {&host, &client},
      [&] {
        // Waits for the last scheduled probe as well as the connection, so the drop counts below
        // cover them all. The final comparison also requires that each probe sent was received.
        return clientNat.introduced() && client.connects == 1 &&
               hostNat.probesSent() == std::size(net::NatTraversal::kProbeTimes) &&
               client.service.natDatagramsReceived() == hostNat.probesSent();
      },
      frame));
  // One join only, although the listed addresses can lead to the same host socket more than once.
  EXPECT_EQ(host.joined.size(), 1u);
  // The probes went to the client's game socket and were kept from ENet: nothing dropped.
  EXPECT_EQ(client.service.totalDrops(), 0u);
  EXPECT_EQ(host.service.totalDrops(), 0u);
}
