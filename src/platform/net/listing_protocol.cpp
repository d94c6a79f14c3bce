// Parsing and writing the host listing's text lines.
#include "platform/net/listing_protocol.h"

#include <charconv>

namespace net::listing {

namespace {

/// Splits at `sep`, at most `max` pieces; false when there are more.
bool split(std::string_view text, char sep, std::size_t max, std::vector<std::string_view>& out) {
  out.clear();
  std::size_t start = 0;
  while (true) {
    if (out.size() == max) return false;
    std::size_t at = text.find(sep, start);
    out.push_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return true;
    start = at + 1;
  }
}

/// A field is printable text: no control characters (tabs and newlines separate fields).
bool clean(std::string_view s) {
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

std::optional<std::string> field(std::string_view s, std::size_t max, bool mayBeEmpty) {
  if (s.size() > max || !clean(s) || (!mayBeEmpty && s.empty())) return std::nullopt;
  return std::string(s);
}

std::optional<std::uint16_t> parsePort(std::string_view s) {
  unsigned value = 0;
  if (s.empty() || s.size() > 5) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value == 0 || value > 65535)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

Request parseRequest(std::string_view text) {
  if (text.size() > kMaxRequest) return BadRequest{"request too long"};
  std::vector<std::string_view> f;
  if (!split(text, '\t', 5 + kMaxAddresses, f)) return BadRequest{"too many fields"};
  const std::string_view verb = f[0];
  if (verb == "heartbeat" && f.size() == 1) return HeartbeatRequest{};
  if (verb == "unregister" && f.size() == 1) return UnregisterRequest{};
  if (verb == "list" && f.size() == 2) {
    auto type = field(f[1], kMaxType, false);
    if (!type) return BadRequest{"bad game type"};
    return ListRequest{*type};
  }
  if (verb == "register" && f.size() >= 5) {
    RegisterRequest r;
    auto type = field(f[1], kMaxType, false);
    auto name = field(f[2], kMaxName, false);
    auto comment = field(f[3], kMaxComment, true);
    auto port = parsePort(f[4]);
    if (!type) return BadRequest{"bad game type"};
    if (!name) return BadRequest{"bad game name"};
    if (!comment) return BadRequest{"bad comment"};
    if (!port) return BadRequest{"bad port"};
    r.type = *type;
    r.name = *name;
    r.comment = *comment;
    r.port = *port;
    for (std::size_t i = 5; i < f.size(); ++i) {
      auto address = field(f[i], kMaxAddress, false);
      if (!address) return BadRequest{"bad address"};
      r.addresses.push_back(*address);
    }
    return r;
  }
  if (verb == "register" || verb == "list" || verb == "heartbeat" || verb == "unregister")
    return BadRequest{"wrong field count"};
  return BadRequest{"unknown request"};
}

std::string formatRequest(const RegisterRequest& r) {
  std::string out =
      "register\t" + r.type + "\t" + r.name + "\t" + r.comment + "\t" + std::to_string(r.port);
  for (const std::string& a : r.addresses) out += "\t" + a;
  return out;
}

std::string formatRequest(const ListRequest& r) {
  return "list\t" + r.type;
}

std::string formatHosts(const std::string& type, const std::vector<ListedHost>& hosts) {
  std::string out = "hosts\t" + type;
  for (const ListedHost& h : hosts) {
    out += "\n" + h.name + "\t" + h.comment + "\t" + std::to_string(h.port);
    for (const std::string& a : h.addresses) out += "\t" + a;
  }
  return out;
}

Answer parseAnswer(std::string_view text) {
  Answer a;
  std::vector<std::string_view> lines;
  if (!split(text, '\n', kMaxListed + 1, lines)) return a;
  std::vector<std::string_view> f;
  if (!split(lines[0], '\t', 2, f) || f.size() != 2) return a;
  a.detail = std::string(f[1]);
  if (f[0] == "ok" && lines.size() == 1) a.kind = Answer::Kind::Ok;
  if (f[0] == "error" && lines.size() == 1) a.kind = Answer::Kind::Error;
  if (f[0] != "hosts") return a;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!split(lines[i], '\t', 3 + kMaxAddresses + 1, f) || f.size() < 3) return Answer{};
    ListedHost h;
    h.name = std::string(f[0]);
    h.comment = std::string(f[1]);
    auto port = parsePort(f[2]);
    if (!port) return Answer{};
    h.port = *port;
    for (std::size_t k = 3; k < f.size(); ++k) h.addresses.emplace_back(f[k]);
    a.hosts.push_back(std::move(h));
  }
  a.kind = Answer::Kind::Hosts;
  return a;
}

}  // namespace net::listing
