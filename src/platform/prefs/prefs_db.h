// Opening the save file: checks, moving a damaged file aside, and reading every row.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace platform::prefs_db {

/// One stored key as read at open.
struct Row {
  std::string key;
  PrefType type = PrefType::None;
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

/// An open, checked save (WAL, synchronous=NORMAL, "prefs" table present) and its rows.
struct Opened {
  sqlite3* db = nullptr;
  std::vector<Row> rows;
};

/// The save file is damaged (reported by a read-only open, which never moves anything).
struct DamagedSave : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Opens `file`, creating it when missing. Only a damaged file (SQLite finds it is no
/// database or corrupt, it fails its integrity check, or it is no save of ours: another
/// layout, not a regular file) is renamed aside with its -wal/-shm files as
/// "<file>.damaged-<UTC time>"; every key that can still be read is first copied into the
/// new save, and the log says how many keys were recovered and lost. Anything else (an I/O
/// error, a full disk, no permission, a lock) leaves the file alone and throws
/// std::runtime_error with the reason.
Opened openSave(const std::filesystem::path& file);

/// Reads every key of an existing save without writing anything to its directory (no file
/// is created, nothing is moved). Throws DamagedSave for a damaged file and
/// std::runtime_error for anything else that stops the read.
std::vector<Row> readSave(const std::filesystem::path& file);

/// The name a damaged `file` is moved to at `utcSeconds` (Unix time): the first of
/// "<file>.damaged-YYYYMMDDTHHMMSSZ", "...Z-2", "...Z-3"... that does not exist yet.
std::filesystem::path damagedName(const std::filesystem::path& file, std::int64_t utcSeconds);

}  // namespace platform::prefs_db
