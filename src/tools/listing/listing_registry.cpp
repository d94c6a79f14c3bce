// The host listing's answers to register, heartbeat, unregister and list.
#include "tools/listing/listing_registry.h"

#include <cstdio>
#include <random>

namespace tools {

using namespace net::listing;

ListingRegistry::ListingRegistry(double expirySeconds, std::size_t maxEntries)
    : expiry_(expirySeconds), maxEntries_(maxEntries) {
  // Tokens only tie a game socket's datagrams to a connection; they must not be guessable
  // by another connection, so they start from the system's entropy.
  std::random_device rd;
  tokenState_ = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

ListingRegistry::Nat& ListingRegistry::natOf(std::uint64_t connection) {
  Nat& n = nat_[connection];
  while (n.token.empty()) {
    // splitmix64: a fresh, well-mixed 64-bit value per token.
    std::uint64_t z = (tokenState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    char hex[kTokenLength + 1];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(z));
    if (byToken_.emplace(hex, connection).second) n.token = hex;
  }
  return n;
}

void ListingRegistry::dropConnection(std::uint64_t connection) {
  entries_.erase(connection);
  auto it = nat_.find(connection);
  if (it == nat_.end()) return;
  byToken_.erase(it->second.token);
  nat_.erase(it);
}

std::vector<std::pair<std::uint64_t, std::string>> ListingRegistry::handleDatagram(
    const Endpoint& from, std::string_view datagram, double now) {
  expire(now);
  std::vector<std::pair<std::uint64_t, std::string>> out;
  Datagram parsed = parseDatagram(datagram);
  const std::string* token = nullptr;
  if (auto* e = std::get_if<EndpointDatagram>(&parsed)) token = &e->token;
  if (auto* i = std::get_if<IntroduceDatagram>(&parsed)) token = &i->token;
  if (!token) return out;  // junk or a probe: datagrams have no one to answer to
  auto owner = byToken_.find(*token);
  if (owner == byToken_.end()) return out;
  const std::uint64_t connection = owner->second;
  Nat& nat = nat_[connection];
  if (now - nat.lastDatagram < kMinDatagramSeconds) return out;
  nat.lastDatagram = now;
  if (std::holds_alternative<EndpointDatagram>(parsed)) {
    nat.game = from;
    out.emplace_back(connection, formatEndpointAnswer("seen", from));
    return out;
  }
  const Endpoint& wanted = std::get<IntroduceDatagram>(parsed).host;
  for (const auto& [id, n] : nat_) {
    if (id == connection || !n.game || !(*n.game == wanted) || !entries_.count(id)) continue;
    // The host learns first: its probes should be under way when the client's connection
    // attempt reaches the host's router.
    out.emplace_back(id, formatEndpointAnswer("peer", from));
    out.emplace_back(connection, formatEndpointAnswer("introduced", wanted));
    return out;
  }
  out.emplace_back(connection, "error\tno such host");
  return out;
}

void ListingRegistry::expire(double now) {
  std::erase_if(entries_, [&](const auto& e) { return now - e.second.lastSeen > expiry_; });
}

std::string ListingRegistry::handle(std::uint64_t connection, const std::string& seenAddress,
                                    std::string_view request, double now) {
  expire(now);
  Request parsed = parseRequest(request);
  if (auto* bad = std::get_if<BadRequest>(&parsed)) return "error\t" + bad->reason;
  auto mine = entries_.find(connection);
  if (auto* reg = std::get_if<RegisterRequest>(&parsed)) {
    if (mine != entries_.end()) return "error\talready registered";
    if (entries_.size() >= maxEntries_) return "error\tlisting full";
    entries_[connection] = Entry{std::move(*reg), seenAddress, now};
    return "ok\tregistered";
  }
  if (std::holds_alternative<HeartbeatRequest>(parsed)) {
    if (mine == entries_.end()) return "error\tnot registered";
    mine->second.lastSeen = now;
    return "ok\theartbeat";
  }
  if (std::holds_alternative<TokenRequest>(parsed)) return "token\t" + natOf(connection).token;
  if (std::holds_alternative<UnregisterRequest>(parsed)) {
    if (mine == entries_.end()) return "error\tnot registered";
    entries_.erase(mine);
    return "ok\tunregistered";
  }
  const ListRequest& list = std::get<ListRequest>(parsed);
  std::vector<ListedHost> hosts;
  for (const auto& [id, e] : entries_) {
    if (e.host.type != list.type) continue;
    if (hosts.size() == kMaxListed) break;
    // The address the listing sees first: across a router it is the one that reaches the
    // host; the host's own addresses follow for peers on its network.
    ListedHost h{e.host.name, e.host.comment, e.host.port, {e.seenAddress}};
    // A host that published its game socket is reached there, through its router.
    auto nat = nat_.find(id);
    if (nat != nat_.end() && nat->second.game)
      h.addresses.insert(h.addresses.begin(), formatEndpointText(*nat->second.game));
    for (const std::string& a : e.host.addresses)
      if (a != e.seenAddress) h.addresses.push_back(a);
    hosts.push_back(std::move(h));
  }
  return formatHosts(list.type, hosts);
}

}  // namespace tools
