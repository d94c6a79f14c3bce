// The host listing server's ENet side: connections, one request per packet, one answer each.
#include "tools/listing/listing_server.h"

#include <enet/enet.h>

#include "engine/log.h"
#include "platform/net/enet_init.h"

namespace tools {

namespace {
/// The server whose pump is under way on this thread: ENet's datagram hook has no user
/// pointer, and it only runs inside that pump.
thread_local ListingServer* pumping = nullptr;

std::string ipText(const ENetAddress& a) {
  char ip[64] = {0};
  if (enet_address_get_host_ip(&a, ip, sizeof ip) != 0) ip[0] = 0;
  return ip;
}
}  // namespace

int ListingServer::interceptDatagram(ENetHost* host, ENetEvent*) {
  // The game sockets' single datagrams share the port with the ENet connections; they are
  // answered here and never reach ENet.
  if (!net::listing::isNatDatagram(host->receivedData, host->receivedDataLength)) return 0;
  ListingServer* self = pumping;
  if (!self) return 1;
  net::listing::Endpoint from{ipText(host->receivedAddress), host->receivedAddress.port};
  std::string_view text(reinterpret_cast<const char*>(host->receivedData),
                        host->receivedDataLength);
  for (const auto& [connection, answer] : self->registry_.handleDatagram(from, text, self->now_))
    self->sendTo(connection, answer);
  return 1;
}

void ListingServer::sendTo(std::uint64_t connection, const std::string& text) {
  auto it = peers_.find(connection);
  if (it == peers_.end()) return;
  ENetPacket* p = enet_packet_create(text.data(), text.size(), ENET_PACKET_FLAG_RELIABLE);
  if (p && enet_peer_send(it->second, 0, p) != 0) enet_packet_destroy(p);
}

ListingServer::ListingServer(double expirySeconds, std::size_t maxConnections)
    : registry_(expirySeconds, maxConnections), maxConnections_(maxConnections) {
  enetReady_ = net::ensureEnet();
}

ListingServer::~ListingServer() {
  if (host_) enet_host_destroy(host_);
}

bool ListingServer::start(std::uint16_t port, const std::string& address) {
  if (!enetReady_) return false;
  ENetAddress addr{};
  if (enet_address_set_host_ip(&addr, address.c_str()) != 0) {
    engine::log("listing: bad address " + address);
    return false;
  }
  addr.port = port;
  host_ = enet_host_create(&addr, maxConnections_, 1, 0, 0);
  if (!host_) {
    engine::log("listing: cannot listen on port " + std::to_string(port));
    return false;
  }
  // Longer than any request, so that an over-long one still gets its error answer.
  host_->maximumPacketSize = 4 * net::listing::kMaxRequest;
  host_->intercept = &ListingServer::interceptDatagram;
  ENetAddress bound{};
  port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : port;
  return true;
}

void ListingServer::pump(double now) {
  if (!host_) return;
  now_ = now;
  pumping = this;
  ENetEvent ev;
  for (int n = 0; n < 4096 && enet_host_service(host_, &ev, 0) > 0; ++n) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT:
        peers_[nextConnection_] = ev.peer;
        connections_[ev.peer] = nextConnection_++;
        break;
      case ENET_EVENT_TYPE_DISCONNECT: {
        auto it = connections_.find(ev.peer);
        if (it != connections_.end()) {
          registry_.dropConnection(it->second);
          peers_.erase(it->second);
          connections_.erase(it);
        }
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        auto it = connections_.find(ev.peer);
        if (it != connections_.end()) {
          std::string answer =
              registry_.handle(it->second, ipText(ev.peer->address),
                               std::string_view(reinterpret_cast<const char*>(ev.packet->data),
                                                ev.packet->dataLength),
                               now);
          ENetPacket* p =
              enet_packet_create(answer.data(), answer.size(), ENET_PACKET_FLAG_RELIABLE);
          if (p && enet_peer_send(ev.peer, 0, p) != 0) enet_packet_destroy(p);
        }
        enet_packet_destroy(ev.packet);
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  pumping = nullptr;
  registry_.expire(now);
  enet_host_flush(host_);
}

}  // namespace tools
