// libFuzzer target: the bytes are one request to the host listing, answered by a real
// listing table that lives for the whole run (so registrations, heartbeats and lists meet),
// or one hole-punching datagram to it; the same bytes also go through the game's parser of
// the listing's answers. Any crash or sanitizer report is a find; the table must stay within
// its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/net/listing_protocol.h"
#include "tools/listing/listing_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tools::ListingRegistry registry(30.0, 64);
  static double now = 0;
  now += 1.0;
  std::string text(reinterpret_cast<const char*>(data), size);
  // The first byte picks one of a few connections, so one registration per connection and
  // the list answers are reached too; its top bit sends the bytes as a datagram instead.
  std::uint64_t connection = size ? data[0] % 8 : 0;
  net::listing::parseAnswer(text);
  if (size && (data[0] & 0x80)) {
    // Tokens are random: "<t>" stands for the connection's own, so the introductions are
    // reached.
    std::string token = registry.handle(connection, "127.0.0.1", "token", now).substr(6);
    for (std::size_t at; (at = text.find("<t>")) != std::string::npos;) text.replace(at, 3, token);
    auto out =
        registry.handleDatagram({"127.0.0.1", static_cast<std::uint16_t>(1 + size)}, text, now);
    for (const auto& [to, answer] : out)
      if (answer.empty() || to >= 8) std::abort();
    return 0;
  }
  std::string answer = registry.handle(connection, "127.0.0.1", text, now);
  if (answer.empty() || registry.size() > 64) std::abort();
  return 0;
}
