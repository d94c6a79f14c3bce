// Reading the listing's address from the preferences store.
#include "adventure/game/listing_setting.h"

#include <algorithm>

#include "platform/net/listing_protocol.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

// Starts from the defaults and overwrites address and port separately, so one bad stored value
// leaves the other in force.
ListingSetting readListingSetting(platform::PrefsStore& prefs) {
  ListingSetting s{kDefaultListingAddress, net::listing::kDefaultPort};
  const std::string address = prefs.getString(kListingAddressKey);
  // Unsigned, since a signed char would make bytes from 0x80 negative and fail them as control
  // characters.
  const bool plain = std::none_of(address.begin(), address.end(),
                                  [](unsigned char c) { return c <= ' ' || c == 0x7f; });
  if (!address.empty() && address.size() <= 255 && plain) s.address = address;
  const int port = prefs.getInt(kListingPortKey, 0);
  // Checked before narrowing: 65537 would otherwise wrap to port 1.
  if (port > 0 && port < 65536) s.port = static_cast<std::uint16_t>(port);
  return s;
}

}  // namespace adventure
