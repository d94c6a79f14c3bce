// The layout of the save file: one table of typed key-value rows.
#pragma once

namespace platform::prefs_schema {

/// The file inside the save directory.
inline constexpr const char* kFileName = "prefs.sqlite3";

/// One row per key. `type` is the PrefType number (1 int, 2 float, 3 string); `value` is an
/// INTEGER, a REAL (the float widened to double; NULL for a NaN) or TEXT.
inline constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

inline constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

inline constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

/// The trusted clock's records, kept in the save beside the keys: one row per record ("anchor",
/// "trusted"), its text and the keyed check of that text.
inline constexpr const char* kClockTable = "clock_anchor";
inline constexpr const char* kCreateClock =
    "CREATE TABLE IF NOT EXISTS clock_anchor ("
    "name TEXT PRIMARY KEY NOT NULL, body TEXT NOT NULL, mac TEXT NOT NULL) WITHOUT ROWID";

}  // namespace platform::prefs_schema
