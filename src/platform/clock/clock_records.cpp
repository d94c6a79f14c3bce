// The clock_anchor table: signed records read and written through a connection of their own.
#include "platform/clock/clock_records.h"

#include <stdexcept>

#include "platform/clock/sha256.h"
#include "platform/prefs/prefs_schema.h"

namespace platform {

// Keeps named text records in an SQLite table, each stored with a keyed MAC. The constructor opens
// the connection and prepares the table or throws, so the other methods can rely on an open db_.
// write() signs the bodies as it stores them; readAll() recomputes each MAC and reports a mismatch
// through the record's verified flag instead of failing, which leaves the decision to the caller.
ClockRecords::ClockRecords(const std::filesystem::path& dbFile, std::string key)
    : key_(std::move(key)) {
  int rc =
      sqlite3_open_v2(dbFile.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string error;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db_, 2000);
    // The records are written rarely (a start, a minute, a pause): each one is durable.
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", prefs_schema::kCreateClock}) {
      if ((rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) break;
    }
  }
  if (rc != SQLITE_OK) {
    // The message is copied before the close frees it. The handle is closed here because the
    // destructor does not run when this constructor throws.
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("trusted clock: cannot use the save " + dbFile.string() + " (" +
                             error + ")");
  }
}

ClockRecords::~ClockRecords() {
  sqlite3_close(db_);
}

// The name is signed with the body, so a body and MAC copied under another name do not verify.
std::string ClockRecords::mac(const std::string& name, const std::string& body) const {
  return toHex(hmacSha256(key_, name + "\n" + body));
}

bool ClockRecords::readAll(std::map<std::string, ClockRecord>& out, std::string& error) {
  out.clear();
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT name, body, mac FROM clock_anchor", -1, &s, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    if ((rc = sqlite3_step(s)) != SQLITE_ROW) break;
    auto text = [&](int col) {
      // Fetched before the byte count, so that the count describes the text form; a NULL column
      // becomes an empty string.
      const unsigned char* t = sqlite3_column_text(s, col);
      return std::string(t ? reinterpret_cast<const char*>(t) : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
    };
    const std::string name = text(0);
    ClockRecord r{text(1), false};
    r.verified = constantTimeEquals(mac(name, r.body), text(2));
    out[name] = std::move(r);
  }
  // SQLITE_DONE is the normal end of the loop. On any other code, out may already hold the rows
  // read so far.
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db_);
  sqlite3_finalize(s);
  return rc == SQLITE_OK;
}

bool ClockRecords::write(const std::map<std::string, std::string>& bodies, std::string& error) {
  sqlite3_stmt* s = nullptr;
  // Takes the write lock up front, so contention shows here, before any record changes.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(
        db_,
        "INSERT INTO clock_anchor (name, body, mac) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (name) DO UPDATE SET body = excluded.body, mac = excluded.mac",
        -1, &s, nullptr);
  }
  for (const auto& [name, body] : bodies) {
    // Also stops on a failed BEGIN or prepare, when s is still null.
    if (rc != SQLITE_OK) break;
    const std::string m = mac(name, body);
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, m.data(), static_cast<int>(m.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(s);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // Read before the ROLLBACK, which would replace the message. Autocommit is already on if BEGIN
    // failed or SQLite rolled back itself.
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

}  // namespace platform
