// The hole-punching side of the game: datagrams from the game socket to the listing, probes
// to introduced clients, and which device needs them.
#include "platform/net/nat_traversal.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <iterator>

#include "engine/log.h"

namespace net {

// Runs a small state machine over the game's own UDP socket, so the mapping the listing sees is
// the one that players connect to. publish and introduce both reset the state, pick a mode and
// request a token; the sending happens in pump, whose datagrams to the listing wait for that
// token. As host, pump probes introduced peers and repeats its endpoint; as client, it repeats one
// request until it is confirmed or the tries run out. The free functions tell whether a device
// needs this at all.
NatTraversal::NatTraversal(NetService& service, ListingClient& listing, double keepAliveSeconds)
    : service_(service), listing_(listing), keepAlive_(keepAliveSeconds) {}

void NatTraversal::publish() {
  stop();
  mode_ = Mode::Publish;
  listing_.requestToken();
}

void NatTraversal::introduce(const listing::Endpoint& host) {
  stop();
  mode_ = Mode::Introduce;
  host_ = host;
  listing_.requestToken();
}

void NatTraversal::stop() {
  mode_ = Mode::Off;
  nextSend_ = 0;
  tries_ = 0;
  introduced_ = false;
  pending_.clear();
}

void NatTraversal::send(const std::string& bytes) {
  if (!service_.sendDatagram(listing_.serverIp(), listing_.serverPort(), bytes))
    engine::log("net: could not reach the listing from the game socket");
}

void NatTraversal::pump(double now) {
  if (mode_ == Mode::Off || !service_.active()) return;
  const std::optional<std::string>& token = listing_.token();
  if (mode_ == Mode::Publish) {
    for (const listing::Endpoint& e : listing_.takePeers()) {
      auto same = std::find_if(pending_.begin(), pending_.end(),
                               [&](const Pending& p) { return p.to == e; });
      // A peer introduced again restarts its probe series instead of getting a second entry. With
      // 64 peers pending, a new one is ignored.
      if (same != pending_.end())
        *same = Pending{e, now, 0};
      else if (pending_.size() < 64)
        pending_.push_back(Pending{e, now, 0});
    }
    const std::string probe = listing::formatDatagram(listing::ProbeDatagram{});
    for (Pending& p : pending_) {
      // Catches up after a slow frame: with one probe sent, a pump 0.35 s after the introduction
      // sends those due at 0.1 and 0.3 together. The count rises even when a send fails, so the
      // entry still runs out.
      while (p.sent < std::size(kProbeTimes) && now - p.since >= kProbeTimes[p.sent]) {
        p.sent += 1;
        if (service_.sendDatagram(p.to.ip, p.to.port, probe)) probesSent_ += 1;
      }
    }
    std::erase_if(pending_, [](const Pending& p) { return p.sent == std::size(kProbeTimes); });
    if (token && now >= nextSend_) {
      send(listing::formatDatagram(listing::EndpointDatagram{*token}));
      // Quickly until the listing confirms, then as a keep-alive of the router's mapping.
      nextSend_ = now + (listing_.seenEndpoint() ? keepAlive_ : kIntroduceEverySeconds);
    }
    return;
  }
  if (listing_.takeIntroduced()) introduced_ = true;
  if (introduced_ || !token || tries_ >= kMaxIntroduceTries || now < nextSend_) return;
  tries_ += 1;
  nextSend_ = now + kIntroduceEverySeconds;
  send(listing::formatDatagram(listing::IntroduceDatagram{*token, host_}));
}

bool isPublicIPv4(std::string_view ip) {
  if (!listing::isIPv4(ip)) return false;
  in_addr a{};
  if (inet_pton(AF_INET, std::string(ip).c_str(), &a) != 1) return false;
  // The shifts below need the first octet in the highest bits, hence host byte order.
  const std::uint32_t v = ntohl(a.s_addr);
  // For 0xAC100000 with 12 bits, both sides are shifted by 20 and compared with 0xAC1: 0xAC1FFFFF
  // is inside, 0xAC200000 is not.
  auto in = [v](std::uint32_t net, int bits) { return (v >> (32 - bits)) == (net >> (32 - bits)); };
  return !(in(0x00000000, 8) || in(0x0A000000, 8) || in(0x64400000, 10) || in(0x7F000000, 8) ||
           in(0xA9FE0000, 16) || in(0xAC100000, 12) || in(0xC0000000, 24) || in(0xC0A80000, 16) ||
           in(0xC6120000, 15) || in(0xE0000000, 4) || in(0xF0000000, 4) ||
           // The documentation networks are never routed on the internet either.
           in(0xC0000200, 24) || in(0xC6336400, 24) || in(0xCB007100, 24));
}

std::vector<std::string> localIPv4Addresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {0};
    auto* in = reinterpret_cast<sockaddr_in*>(i->ifa_addr);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
    if (std::string_view(text).substr(0, 4) == "127.") continue;
    out.emplace_back(text);
  }
  freeifaddrs(list);
  return out;
}

bool wantsAddressTranslation(bool lanOnly, const std::vector<std::string>& ownAddresses) {
  if (lanOnly) return false;
  // An empty list gives true, and localIPv4Addresses also returns one when it cannot read the
  // interfaces.
  return std::none_of(ownAddresses.begin(), ownAddresses.end(),
                      [](const std::string& a) { return isPublicIPv4(a); });
}

}  // namespace net
