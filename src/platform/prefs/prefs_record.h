// One changed key of a frame, as the main thread hands it to the writer thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace platform {

/// A snapshot of one key's value at the end of a frame. `name` points at the store's
/// interned name, which never moves or changes while the store lives.
struct PrefRecord {
  std::uint32_t slot = 0;  ///< the key's index in the store (lets the writer merge frames)
  PrefType type = PrefType::None;
  const std::string* name = nullptr;
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

}  // namespace platform
