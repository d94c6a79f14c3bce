// libFuzzer target: the bytes are one arriving network packet, decoded as the service does
// and, when it decodes, checked against the co-op call table. A decoded packet must encode
// back to the very same bytes (the format has one spelling per message).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "platform/net/coop_calls.h"
#include "platform/net/wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const net::CallTable table = net::coopCalls();
  net::DecodeError err;
  std::optional<net::Message> m = net::decode(data, size, &err);
  if (!m) return 0;
  if (net::encode(*m) != std::vector<std::uint8_t>(data, data + size)) std::abort();
  if (auto* call = std::get_if<net::CallMsg>(&*m)) {
    if (const net::CallSpec* spec = table.find(call->name))
      (void)net::CallTable::checkArgs(*spec, call->args);
  }
  return 0;
}
