// The per-install secret that signs the trusted clock's records, kept outside the save.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// The directory of the clock key: $XDG_CONFIG_HOME/quillmoor, else ~/.config/quillmoor.
std::filesystem::path defaultClockKeyDir();

/// Reads the 32-byte key from "clock.key" in `dir`, creating the directory (0700) and the
/// file (0600, 64 hex digits) when missing. A file that holds no key is replaced (logged).
/// Throws std::runtime_error when no key can be read or made there.
std::string loadOrCreateClockKey(const std::filesystem::path& dir);

}  // namespace platform
