// libFuzzer target: the bytes are a remote call's argument block (count, then typed values).
// What decodes must encode back to the same bytes and pass or fail every catalogue entry's
// check without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/net/coop_calls.h"
#include "platform/net/wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const net::CallTable table = net::coopCalls();
  static const char* names[] = {"MoveToPositionRotation",  "StateUpdate",
                                "InventoryUpdate",         "SceneLoadLevel",
                                "PlayerConnectedCallback", "SendChatMessage"};
  std::optional<net::Args> args = net::decodeArgs(data, size, nullptr);
  if (!args) return 0;
  std::vector<std::uint8_t> again;
  net::encodeArgs(*args, again);
  if (again != std::vector<std::uint8_t>(data, data + size)) std::abort();
  for (const char* name : names) (void)net::CallTable::checkArgs(*table.find(name), *args);
  return 0;
}
