// The host listing's requests and answers: one tab-separated text line per ENet packet, every
// field length-limited, parsed without trusting the sender.
//
//   register<TAB>type<TAB>name<TAB>comment<TAB>port[<TAB>address...]   ok<TAB>registered
//   heartbeat                                                          ok<TAB>heartbeat
//   unregister                                                         ok<TAB>unregistered
//   list<TAB>type            hosts<TAB>type, then per host a line: name, comment, port,
//                            the addresses (the one the listing sees first)
//   anything else            error<TAB>reason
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
/// Why a request was refused; the text goes back in the error answer.
struct BadRequest {
  std::string reason;
};
using Request =
    std::variant<RegisterRequest, HeartbeatRequest, UnregisterRequest, ListRequest, BadRequest>;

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

/// One answer as the client reads it.
struct Answer {
  enum class Kind { Ok, Error, Hosts, Bad } kind = Kind::Bad;
  std::string detail;  ///< what was done, the error reason, or the listed type
  std::vector<ListedHost> hosts;
};
Answer parseAnswer(std::string_view text);
std::string formatHosts(const std::string& type, const std::vector<ListedHost>& hosts);

}  // namespace net::listing
