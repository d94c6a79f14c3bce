// The host listing's answers to register, heartbeat, unregister and list.
#include "tools/listing/listing_registry.h"

namespace tools {

using namespace net::listing;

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
    for (const std::string& a : e.host.addresses)
      if (a != e.seenAddress) h.addresses.push_back(a);
    hosts.push_back(std::move(h));
  }
  return formatHosts(list.type, hosts);
}

}  // namespace tools
