// Opening the save file: checks, moving a damaged file aside, and reading every row.
#include "platform/prefs/prefs_db.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "platform/prefs/prefs_schema.h"

namespace fs = std::filesystem;

namespace platform::prefs_db {
namespace {

/// The file is not a usable save (as opposed to a save we may not touch right now).
struct Damaged {
  std::string why;
};

/// Closes a connection unless it was handed on.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() {
    if (db) sqlite3_close(db);
  }
  sqlite3* release() { return std::exchange(db, nullptr); }
};

/// Closes a statement.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

/// Turns a SQLite failure into Damaged (SQLite found the file is no database or corrupt) or
/// std::runtime_error (an I/O error, a full disk, no permission, a lock, no memory: the file
/// may well be fine, so it must not be moved aside).
[[noreturn]] void fail(sqlite3* db, int rc, const std::string& file, const char* doing) {
  std::string why = std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      throw Damaged{why};
    default:
      throw std::runtime_error("prefs: cannot use the save " + file + " (" + why +
                               "); the file was left as it is");
  }
}

Statement prepare(sqlite3* db, const char* sql, const std::string& file) {
  Statement s;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) fail(db, rc, file, sql);
  return s;
}

/// Runs `sql` and returns the first column of each row as text.
std::vector<std::string> query(sqlite3* db, const char* sql, const std::string& file) {
  Statement s = prepare(db, sql, file);
  std::vector<std::string> out;
  int rc;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s.stmt, 0);
    out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  if (rc != SQLITE_DONE) fail(db, rc, file, sql);
  return out;
}

void checkIntegrity(sqlite3* db, const std::string& file) {
  std::vector<std::string> result = query(db, "PRAGMA quick_check", file);
  if (result.size() != 1 || result[0] != "ok") {
    throw Damaged{"quick check: " + (result.empty() ? std::string("no result") : result[0])};
  }
}

/// True when the prefs table exists with our layout; false for a new, empty file.
bool checkSchema(sqlite3* db, const std::string& file) {
  Statement objects = prepare(db, "SELECT type, name FROM sqlite_schema", file);
  bool havePrefs = false;
  std::string other;
  int rc;
  while ((rc = sqlite3_step(objects.stmt)) == SQLITE_ROW) {
    auto text = [&](int col) {
      const unsigned char* t = sqlite3_column_text(objects.stmt, col);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    if (text(0) == "table" && text(1) == "prefs") {
      havePrefs = true;
    } else if (text(0) == "table" && text(1) == prefs_schema::kClockTable) {
      // the trusted clock's records live beside the keys
    } else if (other.empty()) {
      other = text(0) + " " + text(1);
    }
  }
  if (rc != SQLITE_DONE) fail(db, rc, file, "reading the schema");
  if (!havePrefs) {
    if (!other.empty()) throw Damaged{"no prefs table, but " + other + ": not a save of ours"};
    return false;
  }
  if (!other.empty()) throw Damaged{"the save also holds " + other + ": not a save of ours"};

  Statement columns = prepare(db, "PRAGMA table_info(prefs)", file);
  std::vector<std::string> names;
  bool keyIsPrimary = false;
  while ((rc = sqlite3_step(columns.stmt)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(columns.stmt, 1);
    names.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    if (names.back() == "key" && sqlite3_column_int(columns.stmt, 5) == 1) keyIsPrimary = true;
  }
  if (rc != SQLITE_DONE) fail(db, rc, file, "reading the prefs table layout");
  if (names != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary) {
    throw Damaged{"the prefs table has an unexpected layout"};
  }
  return true;
}

void exec(sqlite3* db, const char* sql, const std::string& file) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(db, rc, file, sql);
}

/// Reads one row; false (and a log line) for a row whose value does not fit its type.
bool readRow(sqlite3_stmt* s, Row& row) {
  const char* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  row.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  sqlite3_int64 type = sqlite3_column_int64(s, 1);
  int valueType = sqlite3_column_type(s, 2);
  bool ok = false;
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
    ok = false;
  } else if (type == static_cast<int>(PrefType::Int) && valueType == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(s, 2);
    ok = v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
    row.type = PrefType::Int;
    row.intValue = static_cast<std::int32_t>(v);
  } else if (type == static_cast<int>(PrefType::Float) &&
             (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER ||
              valueType == SQLITE_NULL)) {
    // SQLite cannot store a NaN: binding one stores NULL, so NULL reads back as NaN.
    row.type = PrefType::Float;
    row.floatValue = valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(sqlite3_column_double(s, 2));
    ok = true;
  } else if (type == static_cast<int>(PrefType::String) && valueType == SQLITE_TEXT) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    row.type = PrefType::String;
    row.stringValue.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
    ok = true;
  }
  if (!ok) {
    engine::log("prefs: ignoring the stored key \"" + row.key + "\" (type " + std::to_string(type) +
                " with a value it cannot hold)");
  }
  return ok;
}

std::vector<Row> readRows(sqlite3* db, const std::string& file) {
  Statement s = prepare(db, prefs_schema::kSelectAll, file);
  std::vector<Row> rows;
  int rc;
  Row row;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    row = Row{};
    if (readRow(s.stmt, row)) rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) fail(db, rc, file, "reading the saved keys");
  return rows;
}

Opened tryOpen(const fs::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  const bool existed = fs::exists(file, ec);
  if (existed && !fs::is_regular_file(file, ec)) throw Damaged{"not a regular file"};

  Connection c;
  int rc =
      sqlite3_open_v2(name.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    if (!existed) {
      throw std::runtime_error("prefs: cannot create the save " + name + " (" + sqlite3_errstr(rc) +
                               ")");
    }
    fail(c.db, rc, name, "opening");
  }
  // Closing must never fold a log into a file we may be about to move aside.
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(c.db, 2000);
  if (sqlite3_db_readonly(c.db, "main") == 1) {
    throw std::runtime_error("prefs: the save " + name + " cannot be written");
  }

  checkIntegrity(c.db, name);
  const bool havePrefs = checkSchema(c.db, name);

  std::vector<std::string> mode = query(c.db, "PRAGMA journal_mode=WAL", name);
  if (mode.empty() || mode[0] != "wal") {
    engine::log("prefs: " + name + " keeps journal mode \"" + (mode.empty() ? "" : mode[0]) +
                "\" (WAL is not available here)");
  }
  exec(c.db, "PRAGMA synchronous=NORMAL", name);
  if (!havePrefs) exec(c.db, prefs_schema::kCreate, name);

  Opened out;
  out.rows = readRows(c.db, name);
  // A checked save may fold its log in when it closes, which also removes the side files.
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out.db = c.release();
  return out;
}

/// Renames the damaged save and its side files; returns the new name of the save.
fs::path moveAside(const fs::path& file) {
  fs::path target = damagedName(file, static_cast<std::int64_t>(std::time(nullptr)));
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    throw std::runtime_error("prefs: the save " + file.string() +
                             " is damaged and cannot be moved aside: " + ec.message());
  }
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    fs::path from = file.string() + side;
    if (fs::exists(from, ec)) fs::rename(from, target.string() + side, ec);
    if (ec) {
      throw std::runtime_error("prefs: cannot move " + from.string() + " aside: " + ec.message());
    }
  }
  return target;
}

/// What could still be read from a damaged save.
struct Salvage {
  std::vector<Row> rows;
  std::int64_t lost = -1;  ///< keys that could not be read; -1 when the count is unknown
  /// The trusted clock's records, copied as they are (they carry their own check).
  std::vector<std::array<std::string, 3>> clockRows;
};

/// Reads a damaged save row by row: forwards by key until a row cannot be read, then
/// backwards from the last key, so one bad page costs only the keys on it.
Salvage salvage(const fs::path& file) {
  Salvage out;
  Connection c;
  if (sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::map<std::string, Row> found;
  std::int64_t unfit = 0;
  bool complete = false;
  for (const char* sql : {"SELECT key, type, value FROM prefs ORDER BY key",
                          "SELECT key, type, value FROM prefs ORDER BY key DESC"}) {
    Statement s;
    if (sqlite3_prepare_v2(c.db, sql, -1, &s.stmt, nullptr) != SQLITE_OK) break;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      Row row;
      const bool fits = readRow(s.stmt, row);
      if (found.count(row.key)) break;  // the backward pass met the forward one
      if (fits) {
        found.emplace(row.key, std::move(row));
      } else {
        ++unfit;
        found.emplace(row.key, Row{});  // counted once, not kept
      }
    }
    if (rc == SQLITE_DONE) {
      complete = true;
      break;
    }
  }
  for (auto& [key, row] : found) {
    if (row.type != PrefType::None) out.rows.push_back(std::move(row));
  }
  Statement count;
  if (sqlite3_prepare_v2(c.db, "SELECT count(*) FROM prefs", -1, &count.stmt, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(count.stmt) == SQLITE_ROW) {
    const std::int64_t total = sqlite3_column_int64(count.stmt, 0);
    out.lost = std::max<std::int64_t>(total - static_cast<std::int64_t>(out.rows.size()), unfit);
  } else if (complete) {
    out.lost = unfit;
  }
  Statement clock;
  if (sqlite3_prepare_v2(c.db, "SELECT name, body, mac FROM clock_anchor", -1, &clock.stmt,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(clock.stmt) == SQLITE_ROW) {
      std::array<std::string, 3> r;
      for (int i = 0; i < 3; ++i) {
        const unsigned char* t = sqlite3_column_text(clock.stmt, i);
        r[static_cast<std::size_t>(i)] = t ? reinterpret_cast<const char*>(t) : "";
      }
      out.clockRows.push_back(std::move(r));
    }
  }
  return out;
}

/// Writes the salvaged keys and clock records into the new save in one transaction.
void restore(sqlite3* db, const Salvage& salvaged, const std::string& file) {
  exec(db, "BEGIN IMMEDIATE", file);
  try {
    Statement up = prepare(db, prefs_schema::kUpsert, file);
    for (const Row& r : salvaged.rows) {
      sqlite3_bind_text(up.stmt, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
      sqlite3_bind_int(up.stmt, 2, static_cast<int>(r.type));
      if (r.type == PrefType::Int) {
        sqlite3_bind_int(up.stmt, 3, r.intValue);
      } else if (r.type == PrefType::Float) {
        sqlite3_bind_double(up.stmt, 3, static_cast<double>(r.floatValue));
      } else {
        sqlite3_bind_text(up.stmt, 3, r.stringValue.data(), static_cast<int>(r.stringValue.size()),
                          SQLITE_STATIC);
      }
      int rc = sqlite3_step(up.stmt);
      if (rc != SQLITE_DONE) fail(db, rc, file, "writing the recovered keys");
      sqlite3_reset(up.stmt);
    }
    if (!salvaged.clockRows.empty()) {
      exec(db, prefs_schema::kCreateClock, file);
      Statement ins = prepare(db, "INSERT OR REPLACE INTO clock_anchor VALUES (?1, ?2, ?3)", file);
      for (const auto& r : salvaged.clockRows) {
        for (int i = 0; i < 3; ++i) {
          const std::string& t = r[static_cast<std::size_t>(i)];
          sqlite3_bind_text(ins.stmt, i + 1, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        }
        int rc = sqlite3_step(ins.stmt);
        if (rc != SQLITE_DONE) fail(db, rc, file, "writing the recovered clock records");
        sqlite3_reset(ins.stmt);
      }
    }
    exec(db, "COMMIT", file);
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

/// "file:" URI of a path, for opening with URI parameters.
std::string fileUri(const fs::path& file) {
  std::string out = "file:";
  for (unsigned char ch : fs::absolute(file).string()) {
    if (std::isalnum(ch) || std::strchr("/-_.~", ch)) {
      out += static_cast<char>(ch);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", ch);
      out += buf;
    }
  }
  return out;
}

}  // namespace

fs::path damagedName(const fs::path& file, std::int64_t utcSeconds) {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  const std::string base = file.string() + ".damaged-" + stamp;
  for (int n = 1;; ++n) {
    std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    bool taken = false;
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
      taken = taken || fs::exists(candidate + side, ec);
    }
    if (!taken) return candidate;
  }
}

Opened openSave(const fs::path& file) {
  std::string why;
  try {
    return tryOpen(file);
  } catch (const Damaged& damaged) {
    why = damaged.why;
  }
  // Read what can still be read before the file goes aside: it then lives on in the new save.
  const Salvage salvaged = salvage(file);
  fs::path moved = moveAside(file);
  Opened opened;
  try {
    opened = tryOpen(file);
  } catch (const Damaged& damaged) {
    throw std::runtime_error("prefs: cannot create a new save " + file.string() + " (" +
                             damaged.why + ")");
  }
  if (!salvaged.rows.empty() || !salvaged.clockRows.empty()) {
    try {
      restore(opened.db, salvaged, file.string());
    } catch (...) {
      sqlite3_close(opened.db);
      throw;
    }
    opened.rows = salvaged.rows;
  }
  const std::string lost =
      salvaged.lost < 0 ? std::string("an unknown number") : std::to_string(salvaged.lost);
  engine::log("prefs: the save " + file.string() + " is damaged (" + why + "); recovered " +
              std::to_string(salvaged.rows.size()) + " keys into a new save, lost " + lost +
              "; the damaged file was moved to " + moved.string());
  return opened;
}

std::vector<Row> readSave(const fs::path& file) {
  const std::string name = file.string();
  try {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw Damaged{"not a regular file"};
    // Without a log beside it, and with no game holding the save (the caller holds its lock),
    // the file alone is the whole save: reading it "immutable" creates no -wal or -shm.
    const bool immutable = !fs::exists(name + "-wal", ec);
    const std::string uri = fileUri(file) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
    Connection c;
    int rc = sqlite3_open_v2(uri.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) fail(c.db, rc, name, "opening");
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(c.db, 2000);
    checkIntegrity(c.db, name);
    if (!checkSchema(c.db, name)) return {};
    return readRows(c.db, name);
  } catch (const Damaged& damaged) {
    throw DamagedSave("the save " + name + " is damaged (" + damaged.why + ")");
  }
}

}  // namespace platform::prefs_db
