// libFuzzer target: the bytes are one request to the host listing, answered by a real
// listing table that lives for the whole run (so registrations, heartbeats and lists meet).
// Any crash or sanitizer report is a find; the table must stay within its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/listing/listing_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tools::ListingRegistry registry(30.0, 64);
  static double now = 0;
  now += 1.0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks one of a few connections, so one registration per connection and
  // the list answers are reached too.
  std::uint64_t connection = size ? data[0] % 8 : 0;
  std::string answer = registry.handle(connection, "127.0.0.1", text, now);
  if (answer.empty() || registry.size() > 64) std::abort();
  return 0;
}
