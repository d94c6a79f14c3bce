// The host listing's requests and answers: one tab-separated text line per ENet packet, every
// field length-limited, parsed without trusting the sender.
//
//   register<TAB>type<TAB>name<TAB>comment<TAB>port[<TAB>address...]   ok<TAB>registered
//   heartbeat                                                          ok<TAB>heartbeat
//   unregister                                                         ok<TAB>unregistered
//   list<TAB>type            hosts<TAB>type, then per host a line: name, comment, port,
//                            the addresses (the one the listing sees first; a host behind
//                            a router that published its game socket lists "ip:port" of
//                            that socket before them)
//   token                                                              token<TAB>16 hex digits
//   anything else            error<TAB>reason
//
// Getting through routers (hole punching): besides the connection, the game's own socket sends
// single datagrams to the listing's port, so the listing sees where that socket appears:
//   quillmoor-nat<TAB>endpoint<TAB>token         the listing answers seen<TAB>ip<TAB>port on the
//                                                token's connection and lists that endpoint
//   quillmoor-nat<TAB>introduce<TAB>token<TAB>ip<TAB>port
//                                                a client asks for the host whose game socket
//                                                is at ip:port: the host's connection gets
//                                                peer<TAB>client ip<TAB>client port, the
//                                                client's introduced<TAB>ip<TAB>port (or
//                                                error<TAB>no such host)
//   quillmoor-nat<TAB>probe                      what the host sends the client's game socket
//                                                so that both routers let the connection in
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace net::listing {

inline constexpr std::uint16_t kDefaultPort = 23466;
inline constexpr std::size_t kMaxRequest = 1024;
inline constexpr std::size_t kMaxType = 32;
inline constexpr std::size_t kMaxName = 64;
inline constexpr std::size_t kMaxComment = 128;
inline constexpr std::size_t kMaxAddress = 64;
inline constexpr std::size_t kMaxAddresses = 8;
/// Hosts in one list answer.
inline constexpr std::size_t kMaxListed = 64;
/// The start of every datagram of the hole-punching exchange; ENet's own never starts so.
inline constexpr std::string_view kNatPrefix = "quillmoor-nat\t";
inline constexpr std::size_t kMaxDatagram = 160;
inline constexpr std::size_t kTokenLength = 16;

struct RegisterRequest {
  std::string type, name, comment;
  std::uint16_t port = 0;
  std::vector<std::string> addresses;
};
struct HeartbeatRequest {};
struct UnregisterRequest {};
struct ListRequest {
  std::string type;
};
/// Asks for this connection's token, which its game socket's datagrams carry.
struct TokenRequest {};
/// Why a request was refused; the text goes back in the error answer.
struct BadRequest {
  std::string reason;
};
using Request = std::variant<RegisterRequest, HeartbeatRequest, UnregisterRequest, ListRequest,
                             TokenRequest, BadRequest>;

/// Parses one request; never throws, reads nothing past `text`.
Request parseRequest(std::string_view text);
std::string formatRequest(const RegisterRequest& r);
std::string formatRequest(const ListRequest& r);

/// A host as the list answer gives it.
struct ListedHost {
  std::string name, comment;
  std::uint16_t port = 0;
  std::vector<std::string> addresses;
};

/// A UDP endpoint as text and number (IPv4 only: the listing and ENet speak IPv4).
struct Endpoint {
  std::string ip;
  std::uint16_t port = 0;
  bool operator==(const Endpoint&) const = default;
};

/// One answer as the client reads it.
struct Answer {
  enum class Kind { Ok, Error, Hosts, Token, Seen, Peer, Introduced, Bad } kind = Kind::Bad;
  std::string detail;  ///< what was done, the error reason, the listed type or the token
  std::vector<ListedHost> hosts;
  Endpoint endpoint;  ///< Seen, Peer and Introduced
};
Answer parseAnswer(std::string_view text);
std::string formatHosts(const std::string& type, const std::vector<ListedHost>& hosts);
/// "seen", "peer" or "introduced" with an endpoint.
std::string formatEndpointAnswer(std::string_view kind, const Endpoint& e);

/// The datagrams of the hole-punching exchange.
struct EndpointDatagram {
  std::string token;
};
struct IntroduceDatagram {
  std::string token;
  Endpoint host;
};
struct ProbeDatagram {};
using Datagram = std::variant<EndpointDatagram, IntroduceDatagram, ProbeDatagram, BadRequest>;
/// Parses one datagram (with its prefix); never throws, reads nothing past `bytes`.
Datagram parseDatagram(std::string_view bytes);
std::string formatDatagram(const EndpointDatagram& d);
std::string formatDatagram(const IntroduceDatagram& d);
std::string formatDatagram(const ProbeDatagram& d);
/// True for a datagram of the exchange (the sockets that see them keep them from ENet).
bool isNatDatagram(const void* data, std::size_t size);

/// A dotted-quad IPv4 address ("a.b.c.d", each 0-255, no leading zeros).
bool isIPv4(std::string_view s);
/// "ip:port" with a dotted-quad ip: the published game socket of a listed host.
std::optional<Endpoint> parseEndpointText(std::string_view s);
std::string formatEndpointText(const Endpoint& e);
/// The game socket a listed host published (its first address, when written "ip:port").
std::optional<Endpoint> publishedEndpoint(const ListedHost& host);

}  // namespace net::listing
