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
    // Checked before each piece is added: "a", "b" and "c" with max 2 fail on the third. On
    // success there is at least one piece, even for empty text, so callers may read the first
    // without a size check.
    if (out.size() == max) return false;
    std::size_t at = text.find(sep, start);
    // The pieces are views into the text, so they're valid only as long as its buffer. A separator
    // at the end yields a last, empty piece.
    out.push_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return true;
    start = at + 1;
  }
}

/// A field is printable text: no control characters (tabs and newlines separate fields).
bool clean(std::string_view s) {
  for (char c : s) {
    // Through unsigned char, bytes from 0x80 up, as in UTF-8 names, pass; as negative chars they
    // would fall below 0x20 and be refused.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

std::optional<std::string> field(std::string_view s, std::size_t max, bool mayBeEmpty) {
  // The limit counts bytes, not characters, and is tested before the text is copied.
  if (s.size() > max || !clean(s) || (!mayBeEmpty && s.empty())) return std::nullopt;
  return std::string(s);
}

std::optional<std::uint16_t> parsePort(std::string_view s) {
  unsigned value = 0;
  // Five digits at most keep the value under 100000, so it can't overflow before the range check.
  if (s.empty() || s.size() > 5) return std::nullopt;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Comparing end with the end of the text refuses trailing characters: "80x" fails although 80
  // was read. "0" and "65536" fail on range.
  if (ec != std::errc() || end != s.data() + s.size() || value == 0 || value > 65535)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

bool isToken(std::string_view s) {
  // Exactly kTokenLength lowercase hex digits; uppercase is refused.
  if (s.size() != kTokenLength) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

Request parseRequest(std::string_view text) {
  if (text.size() > kMaxRequest) return BadRequest{"request too long"};
  std::vector<std::string_view> f;
  // Five fixed fields plus eight addresses, so a registration has at most 13 fields.
  if (!split(text, '\t', 5 + kMaxAddresses, f)) return BadRequest{"too many fields"};
  const std::string_view verb = f[0];
  if (verb == "heartbeat" && f.size() == 1) return HeartbeatRequest{};
  if (verb == "unregister" && f.size() == 1) return UnregisterRequest{};
  if (verb == "token" && f.size() == 1) return TokenRequest{};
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
    // All four fields are parsed above, and the first bad one in field order gives the reason.
    if (!type) return BadRequest{"bad game type"};
    if (!name) return BadRequest{"bad game name"};
    if (!comment) return BadRequest{"bad comment"};
    if (!port) return BadRequest{"bad port"};
    r.type = *type;
    r.name = *name;
    r.comment = *comment;
    r.port = *port;
    // Addresses start at field 5 and may be absent; one bad address refuses the whole
    // registration.
    for (std::size_t i = 5; i < f.size(); ++i) {
      auto address = field(f[i], kMaxAddress, false);
      if (!address) return BadRequest{"bad address"};
      r.addresses.push_back(*address);
    }
    return r;
  }
  // A known verb gets here only when its field count didn't fit, so the sender hears that instead
  // of "unknown request".
  if (verb == "register" || verb == "list" || verb == "heartbeat" || verb == "unregister" ||
      verb == "token")
    return BadRequest{"wrong field count"};
  return BadRequest{"unknown request"};
}

std::string formatRequest(const RegisterRequest& r) {
  // Fields are written as they are; a tab inside one would shift the fields after it when parsed.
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
  // One header line plus at most kMaxListed hosts. On failure the answer keeps its initial kind,
  // Bad.
  if (!split(text, '\n', kMaxListed + 1, lines)) return a;
  std::vector<std::string_view> f;
  // Endpoint answers are the single lines with three fields, such as "seen", an ip and a port.
  // With any other count the test fails and the line is split again below.
  if (lines.size() == 1 && split(lines[0], '\t', 3, f) && f.size() == 3) {
    const std::pair<std::string_view, Answer::Kind> kinds[] = {
        {"seen", Answer::Kind::Seen},
        {"peer", Answer::Kind::Peer},
        {"introduced", Answer::Kind::Introduced}};
    auto port = parsePort(f[2]);
    for (const auto& [name, kind] : kinds) {
      // A wrong ip or port matches no kind, so the answer stays Bad.
      if (f[0] != name || !isIPv4(f[1]) || !port) continue;
      a.kind = kind;
      a.endpoint = Endpoint{std::string(f[1]), *port};
    }
    return a;
  }
  if (!split(lines[0], '\t', 2, f) || f.size() != 2) return a;
  a.detail = std::string(f[1]);
  // These three answers must be a single line; with more lines the kind stays Bad.
  if (f[0] == "ok" && lines.size() == 1) a.kind = Answer::Kind::Ok;
  if (f[0] == "error" && lines.size() == 1) a.kind = Answer::Kind::Error;
  if (f[0] == "token" && lines.size() == 1 && isToken(f[1])) a.kind = Answer::Kind::Token;
  if (f[0] != "hosts") return a;
  // A header with no lines after it is still a valid, empty list, which the client can tell from
  // no answer yet.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Up to ten addresses per host, more than the eight a host can register. One malformed line
    // discards the whole list, including the hosts already read.
    if (!split(lines[i], '\t', 3 + kMaxAddresses + 2, f) || f.size() < 3) return Answer{};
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

std::string formatEndpointAnswer(std::string_view kind, const Endpoint& e) {
  return std::string(kind) + "\t" + e.ip + "\t" + std::to_string(e.port);
}

Datagram parseDatagram(std::string_view bytes) {
  if (bytes.size() > kMaxDatagram) return BadRequest{"datagram too long"};
  // substr clamps to the text's end, so a datagram shorter than the prefix just compares unequal.
  if (bytes.substr(0, kNatPrefix.size()) != kNatPrefix) return BadRequest{"not ours"};
  std::vector<std::string_view> f;
  // The prefix includes its tab, so the first piece is the verb. Four pieces fit the longest form:
  // introduce, token, ip and port.
  if (!split(bytes.substr(kNatPrefix.size()), '\t', 4, f)) return BadRequest{"too many fields"};
  if (f[0] == "probe" && f.size() == 1) return ProbeDatagram{};
  if (f[0] == "endpoint" && f.size() == 2) {
    if (!isToken(f[1])) return BadRequest{"bad token"};
    return EndpointDatagram{std::string(f[1])};
  }
  if (f[0] == "introduce" && f.size() == 4) {
    if (!isToken(f[1])) return BadRequest{"bad token"};
    auto port = parsePort(f[3]);
    if (!isIPv4(f[2]) || !port) return BadRequest{"bad endpoint"};
    return IntroduceDatagram{std::string(f[1]), Endpoint{std::string(f[2]), *port}};
  }
  return BadRequest{"unknown datagram"};
}

std::string formatDatagram(const EndpointDatagram& d) {
  return std::string(kNatPrefix) + "endpoint\t" + d.token;
}

std::string formatDatagram(const IntroduceDatagram& d) {
  return std::string(kNatPrefix) + "introduce\t" + d.token + "\t" + d.host.ip + "\t" +
         std::to_string(d.host.port);
}

std::string formatDatagram(const ProbeDatagram&) {
  return std::string(kNatPrefix) + "probe";
}

bool isNatDatagram(const void* data, std::size_t size) {
  // The size is tested first so the view never reaches past the data. Only the prefix counts here;
  // parseDatagram() judges the rest.
  return size >= kNatPrefix.size() &&
         std::string_view(static_cast<const char*>(data), kNatPrefix.size()) == kNatPrefix;
}

bool isIPv4(std::string_view s) {
  std::vector<std::string_view> parts;
  if (s.size() > 15 || !split(s, '.', 4, parts) || parts.size() != 4) return false;
  for (std::string_view p : parts) {
    unsigned v = 0;
    if (p.empty() || p.size() > 3 || (p.size() > 1 && p[0] == '0')) return false;
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
    if (ec != std::errc() || end != p.data() + p.size() || v > 255) return false;
  }
  return true;
}

std::optional<Endpoint> parseEndpointText(std::string_view s) {
  std::size_t colon = s.rfind(':');
  // Without a colon there is no port, so a plain address gives nullopt.
  if (colon == std::string_view::npos || !isIPv4(s.substr(0, colon))) return std::nullopt;
  auto port = parsePort(s.substr(colon + 1));
  if (!port) return std::nullopt;
  return Endpoint{std::string(s.substr(0, colon)), *port};
}

std::string formatEndpointText(const Endpoint& e) {
  return e.ip + ":" + std::to_string(e.port);
}

std::optional<Endpoint> publishedEndpoint(const ListedHost& host) {
  if (host.addresses.empty()) return std::nullopt;
  return parseEndpointText(host.addresses.front());
}

}  // namespace net::listing
