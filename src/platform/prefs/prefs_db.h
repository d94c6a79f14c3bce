// Opening the save file: checks, moving a damaged file aside, and reading every row.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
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

/// Opens `file`, creating it when missing. A file that is not a readable save of ours
/// (not SQLite, fails its quick check, or holds other tables) is renamed aside with its
/// -wal/-shm files as "<file>.damaged-<UTC time>", the move is logged, and a new empty
/// save is created. Throws std::runtime_error when no save can be created there.
Opened openSave(const std::filesystem::path& file);

/// The name a damaged `file` is moved to at `utcSeconds` (Unix time): the first of
/// "<file>.damaged-YYYYMMDDTHHMMSSZ", "...Z-2", "...Z-3"... that does not exist yet.
std::filesystem::path damagedName(const std::filesystem::path& file, std::int64_t utcSeconds);

}  // namespace platform::prefs_db
