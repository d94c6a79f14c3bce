// Opening the save file: checks, moving a damaged file aside, and reading every row.
#include "platform/prefs/prefs_db.h"

#include <cmath>
#include <ctime>
#include <limits>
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

/// Turns a SQLite failure into Damaged (the file's fault) or std::runtime_error (locked,
/// read-only, out of memory: the file may well be fine, so it must not be moved aside).
[[noreturn]] void fail(sqlite3* db, int rc, const std::string& file, const char* doing) {
  std::string why = std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_PERM:
      throw std::runtime_error("prefs: cannot use the save " + file + " (" + why + ")");
    default:
      throw Damaged{why};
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
    } else if (other.empty()) {
      other = text(0) + " " + text(1);
    }
  }
  if (rc != SQLITE_DONE) fail(db, rc, file, "reading the schema");
  if (!havePrefs) {
    if (!other.empty()) throw Damaged{"no prefs table, but " + other + ": not a save of ours"};
    return false;
  }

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
  try {
    return tryOpen(file);
  } catch (const Damaged& damaged) {
    fs::path moved = moveAside(file);
    engine::log("prefs: the save " + file.string() + " cannot be read (" + damaged.why +
                "); moved it to " + moved.string() + " and starting with an empty store");
  }
  try {
    return tryOpen(file);
  } catch (const Damaged& damaged) {
    throw std::runtime_error("prefs: cannot create a new save " + file.string() + " (" +
                             damaged.why + ")");
  }
}

}  // namespace platform::prefs_db
