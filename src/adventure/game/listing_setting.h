// Where the game finds the host listing: a setting in the preferences store, set with
// `quillmoor prefs set ListingAddress string HOST` and `... ListingPort int PORT`.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class PrefsStore;
}

namespace adventure {

/// The listing's address and port.
struct ListingSetting {
  std::string address;
  std::uint16_t port = 0;
  friend bool operator==(const ListingSetting&, const ListingSetting&) = default;
};

inline constexpr const char* kListingAddressKey = "ListingAddress";
inline constexpr const char* kListingPortKey = "ListingPort";
inline constexpr const char* kDefaultListingAddress = "127.0.0.1";

/// The setting as stored; a missing, empty or overlong address (over 255 bytes, or with a
/// space or control character) gives 127.0.0.1, a missing port or one outside 1-65535 the
/// listing's fixed port.
ListingSetting readListingSetting(platform::PrefsStore& prefs);

}  // namespace adventure
