// The host listing: its request parser, its table (one registration per connection, expiry,
// lists by type, field limits) and the server and client on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/listing_client.h"
#include "platform/net/listing_protocol.h"
#include "tools/listing/listing_registry.h"
#include "tools/listing/listing_server.h"

// Named through lp:: where the network service has a constant of the same name.
namespace lp = net::listing;
using lp::Answer;
using lp::BadRequest;
using lp::formatRequest;
using lp::HeartbeatRequest;
using lp::ListedHost;
using lp::ListRequest;
using lp::parseAnswer;
using lp::parseRequest;
using lp::RegisterRequest;
using lp::Request;
using lp::UnregisterRequest;

TEST(ListingProtocol, RequestsParseAndMalformedOnesSayWhy) {
  Request r =
      parseRequest("register\tQuillmoor_coop\tRoom Ann  pc\tcome in\t25000\t10.0.0.5\t192.168.1.9");
  ASSERT_TRUE(std::holds_alternative<RegisterRequest>(r));
  // Refers into `r`, which therefore has to stay a named variable.
  const RegisterRequest& reg = std::get<RegisterRequest>(r);
  EXPECT_EQ(reg.name, "Room Ann  pc");
  EXPECT_EQ(reg.port, 25000);
  EXPECT_EQ(reg.addresses, (std::vector<std::string>{"10.0.0.5", "192.168.1.9"}));
  // Formatting must give back the parsed text byte for byte, double space included.
  EXPECT_EQ(formatRequest(reg),
            "register\tQuillmoor_coop\tRoom Ann  pc\tcome in\t25000\t10.0.0.5\t192.168.1.9");
  // The shortest valid registration: an empty comment is allowed, addresses may be absent, and 1
  // is the lowest port.
  EXPECT_TRUE(std::holds_alternative<RegisterRequest>(parseRequest("register\tT\tN\t\t1")));
  EXPECT_TRUE(std::holds_alternative<HeartbeatRequest>(parseRequest("heartbeat")));
  EXPECT_TRUE(std::holds_alternative<UnregisterRequest>(parseRequest("unregister")));
  EXPECT_EQ(std::get<ListRequest>(parseRequest("list\tQuillmoor_coop")).type, "Quillmoor_coop");

  std::string nineAddresses;
  // Each address brings its own leading tab, so the string can be appended straight after the
  // port.
  for (int i = 0; i < 9; ++i) nineAddresses += "\t10.0.0." + std::to_string(i);
  // Length cases go one past the limit. Port 65536 would wrap to 0 in 16 bits, and "25a" must not
  // pass as 25. A trailing tab counts as an empty address, not as nothing.
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "unknown request"},
      {"hello", "unknown request"},
      {"list", "wrong field count"},
      {"heartbeat\tx", "wrong field count"},
      {"register\tT\tN\tC", "wrong field count"},
      {"register\t\tN\tC\t1", "bad game type"},
      {"register\tT\t\tC\t1", "bad game name"},
      {"register\tT\tN\x01\tC\t1", "bad game name"},
      {"register\tT\t" + std::string(lp::kMaxName + 1, 'n') + "\tC\t1", "bad game name"},
      {"register\t" + std::string(lp::kMaxType + 1, 't') + "\tN\tC\t1", "bad game type"},
      {"register\tT\tN\t" + std::string(lp::kMaxComment + 1, 'c') + "\t1", "bad comment"},
      {"register\tT\tN\tC\t0", "bad port"},
      {"register\tT\tN\tC\t65536", "bad port"},
      {"register\tT\tN\tC\t25a", "bad port"},
      {"register\tT\tN\tC\t-1", "bad port"},
      {"register\tT\tN\tC\t1\t", "bad address"},
      {"register\tT\tN\tC\t1\t" + std::string(lp::kMaxAddress + 1, '1'), "bad address"},
      {"register\tT\tN\tC\t1" + nineAddresses, "too many fields"},
      {"list\tT\nx", "bad game type"},
      {std::string(lp::kMaxRequest + 1, 'x'), "request too long"},
  };
  for (const Case& c : cases) {
    Request bad = parseRequest(c.text);
    // Asserted, because std::get on the wrong alternative would throw; the text identifies the
    // failing case.
    ASSERT_TRUE(std::holds_alternative<BadRequest>(bad)) << c.text;
    EXPECT_EQ(std::get<BadRequest>(bad).reason, c.reason) << c.text;
  }
}

TEST(ListingRegistry, OneRegistrationPerConnectionListsByTypeAndExpires) {
  // Entries expire after 30 seconds and at most three fit. The last argument of handle() is the
  // current time, so the test sets the clock itself and never waits.
  tools::ListingRegistry reg(30.0, 3);
  EXPECT_EQ(reg.handle(1, "203.0.113.7", "register\tQuillmoor_coop\tRoom A\t\t25000\t10.0.0.5", 0),
            "ok\tregistered");
  // The refused request must not alter the first entry: the list below still shows "Room A".
  EXPECT_EQ(reg.handle(1, "203.0.113.7", "register\tQuillmoor_coop\tRoom A2\t\t25000", 1),
            "error\talready registered");
  EXPECT_EQ(reg.handle(2, "198.51.100.2", "register\tOther_game\tRoom B\t\t4000", 2),
            "ok\tregistered");
  EXPECT_EQ(reg.handle(3, "10.0.0.9", "register\tQuillmoor_coop\tRoom C\tlate\t25001\t10.0.0.9", 3),
            "ok\tregistered");
  // Entries of all types share the limit: rooms A, B and C fill it although B belongs to another
  // game.
  EXPECT_EQ(reg.handle(4, "10.0.0.10", "register\tQuillmoor_coop\tRoom D\t\t25002", 4),
            "error\tlisting full");
  // The address the listing sees comes first; the host's own follow (without repeats).
  EXPECT_EQ(reg.handle(9, "1.2.3.4", "list\tQuillmoor_coop", 5),
            "hosts\tQuillmoor_coop\nRoom A\t\t25000\t203.0.113.7\t10.0.0.5\nRoom "
            "C\tlate\t25001\t10.0.0.9");
  // A type without hosts is no error; the answer is just its header line.
  EXPECT_EQ(reg.handle(9, "1.2.3.4", "list\tNobody", 5), "hosts\tNobody");
  EXPECT_EQ(reg.handle(9, "1.2.3.4", "heartbeat", 5), "error\tnot registered");
  // The listing is still full here, yet the bad name is reported: a request is parsed before the
  // limit matters.
  EXPECT_EQ(reg.handle(9, "1.2.3.4", "register\tQuillmoor_coop\tRoom\x7f\t\t1", 5),
            "error\tbad game name");
  // A keeps beating, B and C miss theirs.
  EXPECT_EQ(reg.handle(1, "203.0.113.7", "heartbeat", 25), "ok\theartbeat");
  // B registered at 2 and C at 3, so they are 31.5 and 30.5 seconds old and go; A's heartbeat at
  // 25 is only 8.5 seconds old.
  reg.expire(33.5);
  EXPECT_EQ(reg.size(), 1u);
  EXPECT_EQ(reg.handle(9, "1.2.3.4", "list\tQuillmoor_coop", 50),
            "hosts\tQuillmoor_coop\nRoom A\t\t25000\t203.0.113.7\t10.0.0.5");
  EXPECT_EQ(reg.handle(1, "203.0.113.7", "unregister", 51), "ok\tunregistered");
  EXPECT_EQ(reg.handle(1, "203.0.113.7", "unregister", 51), "error\tnot registered");
  // Connection 3 may register again, since its earlier entry has expired.
  EXPECT_EQ(reg.handle(3, "10.0.0.9", "register\tQuillmoor_coop\tRoom C\t\t25001", 52),
            "ok\tregistered");
  // A lost connection takes its entry along without an unregister request.
  reg.dropConnection(3);
  EXPECT_EQ(reg.size(), 0u);
}

TEST(ListingAnswer, ParsesListsAndRefusesJunk) {
  // Room B has an empty comment and no addresses, which a valid row may have.
  Answer a = parseAnswer("hosts\tQ\nRoom A\tc\t25000\t1.2.3.4\t10.0.0.5\nRoom B\t\t1");
  ASSERT_EQ(a.kind, Answer::Kind::Hosts);
  ASSERT_EQ(a.hosts.size(), 2u);
  EXPECT_EQ(a.hosts[0].addresses, (std::vector<std::string>{"1.2.3.4", "10.0.0.5"}));
  EXPECT_EQ(a.hosts[1].port, 1);
  EXPECT_EQ(parseAnswer("error\tbad port").kind, Answer::Kind::Error);
  // One bad row, such as a missing port or one above 65535, makes the whole answer bad instead of
  // being skipped.
  for (const char* junk : {"", "hosts", "hosts\tQ\nno port", "hosts\tQ\nA\tB\t99999", "ok"})
    EXPECT_EQ(parseAnswer(junk).kind, Answer::Kind::Bad) << junk;
}

TEST(ListingServer, HostsRegisterAndClientsFindThemOnLoopback) {
  tools::ListingServer server(30.0);
  // Port 0 lets the system pick a free one, which port() then reports to the clients.
  ASSERT_TRUE(server.start(0, "127.0.0.1"));
  net::ListingClient host, finder, clumsy;
  int registered = 0;
  host.onRegistered = [&] { ++registered; };
  ASSERT_TRUE(host.connect("127.0.0.1", server.port()));
  ASSERT_TRUE(finder.connect("127.0.0.1", server.port()));
  ASSERT_TRUE(clumsy.connect("127.0.0.1", server.port()));
  host.registerHost({"Quillmoor_coop", "Room Ann  pc", "", 25000, {"192.168.1.9"}});
  // A newline separates the rows of a hosts answer, so a name containing one has to be refused.
  clumsy.registerHost({"Quillmoor_coop", "Room\nBroken", "", 25000, {}});
  // Both clocks are moved by hand; the short sleeps below only let packets travel and do not age
  // any entry.
  double serverTime = 0, clientTime = 0;
  // Server and clients share this thread, so each round has to pump them all. It gives up after
  // `rounds`, at least 0.6 seconds of sleeping by default.
  auto pumpUntil = [&](const std::function<bool()>& done, int rounds = 3000) {
    for (int i = 0; i < rounds; ++i) {
      server.pump(serverTime);
      for (net::ListingClient* c : {&host, &finder, &clumsy}) c->pump(clientTime);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  };
  ASSERT_TRUE(pumpUntil([&] { return registered == 1 && !clumsy.lastError().empty(); }));
  EXPECT_TRUE(host.registered());
  EXPECT_EQ(clumsy.lastError(), "bad game name");
  EXPECT_FALSE(clumsy.registered());

  std::optional<std::vector<ListedHost>> list;
  finder.requestHostList("Quillmoor_coop");
  // The predicate stores each poll, so the value that ends the wait is the one checked below. No
  // value means no answer yet; an empty list is an answer.
  ASSERT_TRUE(pumpUntil([&] { return (list = finder.pollHostList()).has_value(); }));
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].name, "Room Ann  pc");
  // The address the server saw comes first, then the one the host gave.
  EXPECT_EQ((*list)[0].addresses, (std::vector<std::string>{"127.0.0.1", "192.168.1.9"}));

  // The host heartbeats every 10 s of its clock; the entry outlives the 30 s expiry.
  for (double t : {10.0, 20.0, 30.0, 40.0}) {
    clientTime = t;
    serverTime = t + 0.5;
    host.pump(clientTime);
    // The predicate never holds, so this always runs its 50 rounds to carry the heartbeat over;
    // the result does not matter.
    pumpUntil([] { return false; }, 50);
  }
  // At 40.5 on the server's clock, an entry last refreshed at registration would have expired.
  EXPECT_EQ(server.registry().size(), 1u);
  // The host stops beating (its process hangs): gone after the expiry.
  serverTime = 75;
  server.pump(serverTime);
  EXPECT_EQ(server.registry().size(), 0u);
  finder.requestHostList("Quillmoor_coop");
  ASSERT_TRUE(pumpUntil([&] { return (list = finder.pollHostList()).has_value(); }));
  EXPECT_TRUE(list->empty());
}
