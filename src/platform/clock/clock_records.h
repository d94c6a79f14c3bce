// The trusted clock's signed records in the save database.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace platform {

/// One stored record and whether its keyed check holds.
struct ClockRecord {
  std::string body;
  bool verified = false;  ///< its MAC matches the body under this install's key
};

/// Reads and writes the "clock_anchor" table of the save file through its own connection
/// (the save's writer thread owns the other). Every write is one durable transaction.
class ClockRecords {
 public:
  /// Opens (creating when missing) the save file `dbFile`. Throws std::runtime_error.
  ClockRecords(const std::filesystem::path& dbFile, std::string key);
  ~ClockRecords();
  ClockRecords(const ClockRecords&) = delete;
  ClockRecords& operator=(const ClockRecords&) = delete;

  /// Every record by name; false (with `error`) when the table cannot be read.
  bool readAll(std::map<std::string, ClockRecord>& out, std::string& error);
  /// Replaces the named records in one transaction; false (with `error`) on failure.
  bool write(const std::map<std::string, std::string>& bodies, std::string& error);
  /// The MAC (hex HMAC-SHA256) of a record's name and body under this install's key.
  std::string mac(const std::string& name, const std::string& body) const;

 private:
  sqlite3* db_ = nullptr;
  std::string key_;
};

}  // namespace platform
