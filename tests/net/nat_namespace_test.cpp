// Hole punching through real routers: a host and a client, each behind its own masquerading
// router that drops unasked-for packets from outside (as home routers do), and the listing
// between them, in network namespaces of this machine. Skipped where namespaces or nftables
// are not to be had (not root, no `ip` or `nft`, a kernel without NAT).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "loopback.h"
#include "platform/net/listing_client.h"
#include "platform/net/nat_traversal.h"
#include "tools/listing/listing_server.h"

namespace lp = net::listing;

namespace natns {

// wan: the listing (198.51.100.1 towards router A, 203.0.113.1 towards router B), routing
// between the routers. nata/natb: the routers, masquerading their local networks and
// dropping new connections from the wan side. hosta/clientb: the peers behind them.
const char* kTopology = R"(set -e
P=$1
for n in wan nata hosta natb clientb; do ip netns add $P-$n; ip -n $P-$n link set lo up; done
pair() { ip link add $P-$1 type veth peer name $P-$2; ip link set $P-$1 netns $P-$3; ip link set $P-$2 netns $P-$4; }
pair wa aw wan nata; pair wb bw wan natb; pair al la nata hosta; pair bl lb natb clientb
addr() { ip -n $P-$1 addr add $3 dev $P-$2; ip -n $P-$1 link set $P-$2 up; }
addr wan wa 198.51.100.1/24; addr wan wb 203.0.113.1/24
addr nata aw 198.51.100.2/24; addr nata al 10.91.1.1/24
addr natb bw 203.0.113.2/24; addr natb bl 10.91.2.1/24
addr hosta la 10.91.1.2/24; addr clientb lb 10.91.2.2/24
ip -n $P-nata route add default via 198.51.100.1; ip -n $P-natb route add default via 203.0.113.1
ip -n $P-hosta route add default via 10.91.1.1; ip -n $P-clientb route add default via 10.91.2.1
for n in wan nata natb; do ip netns exec $P-$n sysctl -qw net.ipv4.ip_forward=1; done
for r in a b; do
ip netns exec $P-nat$r nft -f - <<NFT
table ip nat {
  chain masq {
    type nat hook postrouting priority 100;
    oifname "$P-${r}w" masquerade
  }
}
table ip filter {
  chain guard_forward {
    type filter hook forward priority 0; policy accept;
    iifname "$P-${r}w" ct state new drop
  }
  chain guard_input {
    type filter hook input priority 0; policy accept;
    iifname "$P-${r}w" ct state new drop
  }
}
NFT
done
)";

const char* kNames[] = {"wan", "nata", "hosta", "natb", "clientb"};

/// Sockets made while one of these lives belong to the namespace it names.
class InNamespace {
 public:
  explicit InNamespace(const std::string& name) {
    original_ = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    int target = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    ok_ = original_ >= 0 && target >= 0 && setns(target, CLONE_NEWNET) == 0;
    if (target >= 0) close(target);
  }
  ~InNamespace() {
    if (original_ >= 0) {
      if (ok_ && setns(original_, CLONE_NEWNET) != 0) std::abort();
      close(original_);
    }
  }
  bool ok() const { return ok_; }

 private:
  int original_ = -1;
  bool ok_ = false;
};

class NatNamespaces : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (geteuid() != 0) {
      skip_ = "needs root to make network namespaces";
      return;
    }
    if (std::system("command -v ip >/dev/null && command -v nft >/dev/null") != 0) {
      skip_ = "needs iproute2 and nftables (scripts/setup.sh installs them)";
      return;
    }
    prefix_ = "qm" + std::to_string(getpid() % 100000);
    const std::string script = "/tmp/" + prefix_ + "-topology.sh";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
      std::fputs(kTopology, f);
      std::fclose(f);
    }
    const std::string log = "/tmp/" + prefix_ + "-topology.log";
    made_ = true;
    if (std::system(("bash " + script + " " + prefix_ + " >" + log + " 2>&1").c_str()) != 0) {
      skip_ = "could not build the namespaces and routers (see " + log + ")";
      return;
    }
    std::remove(script.c_str());
    std::remove(log.c_str());
  }
  static void TearDownTestSuite() {
    if (!made_) return;
    for (const char* n : kNames)
      if (std::system(("ip netns del " + prefix_ + "-" + n + " 2>/dev/null").c_str()) != 0) {
      }
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
  }
  static std::string ns(const char* n) { return prefix_ + "-" + n; }

  // The clients of a test, kept until its end (the frame loop pumps them).
  std::vector<std::unique_ptr<nettest::Node>> keep_;
  std::vector<std::unique_ptr<net::ListingClient>> keepListing_;
  std::vector<std::unique_ptr<net::NatTraversal>> keepNat_;
  static inline std::string skip_, prefix_;
  static inline bool made_ = false;
};

/// Pumps in real time (routers need real packets) until `done` or `seconds` pass.
bool runUntil(const std::function<void(double)>& frame, const std::function<bool()>& done,
              double seconds) {
  auto start = std::chrono::steady_clock::now();
  while (true) {
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frame(now);
    if (done()) return true;
    if (now > seconds) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace natns

using natns::NatNamespaces;

TEST_F(NatNamespaces, BothRoutersLetTheConnectionInOnlyAfterTheIntroduction) {
  tools::ListingServer listing(30.0);
  nettest::Node host;
  net::ListingClient hostListing;
  {
    natns::InNamespace in(ns("wan"));
    ASSERT_TRUE(in.ok());
    ASSERT_TRUE(listing.start(0, "0.0.0.0"));
  }
  {
    natns::InNamespace in(ns("hosta"));
    ASSERT_TRUE(in.ok());
    ASSERT_TRUE(host.service.startServer(0, "0.0.0.0"));
    ASSERT_TRUE(hostListing.connect("198.51.100.1", listing.port()));
  }
  net::NatTraversal hostNat(host.service, hostListing);
  hostListing.registerHost({"Quillmoor_coop", "Room Ann  pc", "", host.service.port(), {}});
  hostNat.publish();
  std::vector<std::function<void(double)>> extra;
  auto frame = [&](double now) {
    listing.pump(now);
    hostListing.pump(now);
    host.service.pump();
    hostNat.pump(now);
    for (auto& e : extra) e(now);
  };
  ASSERT_TRUE(natns::runUntil(
      frame, [&] { return hostListing.registered() && hostNat.publicEndpoint().has_value(); }, 5));
  // The listing sees the host's game socket at its router's address.
  const lp::Endpoint published = *hostNat.publicEndpoint();
  EXPECT_EQ(published.ip, "198.51.100.2");

  auto joinFromB = [&](bool introduce, std::uint32_t timeoutMs, double seconds, int& connects,
                       int& failures, net::NatTraversal*& natOut) {
    net::NetConfig config;
    config.timeoutMs = timeoutMs;
    auto client = std::make_unique<nettest::Node>(config);
    auto clientListing = std::make_unique<net::ListingClient>();
    {
      natns::InNamespace in(ns("clientb"));
      EXPECT_TRUE(in.ok());
      EXPECT_TRUE(clientListing->connect("203.0.113.1", listing.port()));
    }
    auto clientNat = std::make_unique<net::NatTraversal>(client->service, *clientListing);
    clientListing->requestToken();
    nettest::Node* c = client.get();
    net::ListingClient* cl = clientListing.get();
    extra.push_back([c, cl](double now) {
      cl->pump(now);
      c->service.pump();
    });
    EXPECT_TRUE(natns::runUntil(
        frame, [&] { return cl->token().has_value(); }, 5));
    std::optional<std::vector<lp::ListedHost>> list;
    cl->requestHostList("Quillmoor_coop");
    EXPECT_TRUE(natns::runUntil(
        frame, [&] { return (list = cl->pollHostList()).has_value(); }, 5));
    EXPECT_EQ(list ? list->size() : 0u, 1u);
    if (!list || list->empty()) return;
    EXPECT_EQ(lp::publishedEndpoint((*list)[0]), published);
    {
      natns::InNamespace in(ns("clientb"));
      // Only the published socket: the other listed address is the router's own.
      EXPECT_TRUE(c->service.connectAny({(*list)[0].addresses[0]}, (*list)[0].port));
    }
    if (introduce) clientNat->introduce(published);
    net::NatTraversal* cn = clientNat.get();
    extra.push_back([cn](double now) { cn->pump(now); });
    natns::runUntil(
        frame, [&] { return c->connects > 0 || c->disconnects > 0; }, seconds);
    connects = c->connects;
    failures = c->disconnects;
    natOut = cn;
    if (c->connects) {
      EXPECT_EQ(host.service.peerAddress(host.joined.back())->ip, "203.0.113.2")
          << "the host sees the client at its router's address";
    }
    keep_.push_back(std::move(client));
    keepListing_.push_back(std::move(clientListing));
    keepNat_.push_back(std::move(clientNat));
  };

  // Without an introduction the host's router drops the client's attempt.
  int connects = 0, failures = 0;
  net::NatTraversal* nat = nullptr;
  joinFromB(false, 1500, 6, connects, failures, nat);
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(failures, 1) << "the attempt should time out";
  EXPECT_EQ(hostNat.probesSent(), 0u);

  // With it, the host's probes open both routers and the same attempt goes through.
  joinFromB(true, 8000, 10, connects, failures, nat);
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(failures, 0);
  ASSERT_NE(nat, nullptr);
  EXPECT_TRUE(nat->introduced());
  EXPECT_GE(hostNat.probesSent(), 1u);
  EXPECT_GE(keep_.back()->service.natDatagramsReceived(), 1u)
      << "a probe crossed both routers to the client";
  EXPECT_EQ(host.joined.size(), 1u);
}
