// The player's saved state: a typed key-value store served from memory and written
// behind to SQLite once per frame.
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The three value types a key can hold. A key keeps the type it was first written with.
enum class PrefType : std::uint8_t { None, Int, Float, String };

/// An interned key: resolve once (at start), then get/set in O(1) every frame.
struct PrefKey {
  std::uint32_t index = UINT32_MAX;
  bool valid() const { return index != UINT32_MAX; }
  friend bool operator==(PrefKey, PrefKey) = default;
};

class PrefsWriter;  // the write-behind thread (prefs_writer.h)
namespace prefs_db {
struct Row;  // one stored key as read at open (prefs_db.h)
}

/// The typed key-value store of the saved game.
///
/// Reads and writes are served from memory. Changed keys of a frame are handed to the
/// writer thread by endFrame() and committed there as one SQLite transaction; flush()
/// commits synchronously (pause, quit). A write that does not change the value is not a
/// change. Reading a key as the wrong type returns the default and is logged once per key.
class PrefsStore {
 public:
  /// A store that lives in memory only (tests, benchmarks).
  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// Opens (or creates) the save in `saveDir` (the file "prefs.sqlite3" inside it) and holds
  /// it: one process at a time (SaveInUse names the pid of the one that holds it). A damaged
  /// database is moved aside (renamed with a ".damaged-<time>" suffix) after every key that
  /// can still be read is copied into the new save; the log says how many were recovered and
  /// lost. Throws std::runtime_error, leaving the file alone, for anything that is not damage
  /// (an I/O error, a full disk, no permission) or when the directory cannot be made.
  static std::unique_ptr<PrefsStore> open(const std::filesystem::path& saveDir);

  /// Reads the save in `saveDir` into a store that lives in memory only, changing nothing in
  /// the directory (nothing is created or moved; a running game may hold the save).
  /// Throws prefs_db::DamagedSave for a damaged file, std::runtime_error otherwise.
  static std::unique_ptr<PrefsStore> read(const std::filesystem::path& saveDir);

  /// The default save directory: $XDG_DATA_HOME/quillmoor, else ~/.local/share/quillmoor.
  static std::filesystem::path defaultSaveDir();

  /// Interns a key name ("nivel20"), or a prefix and a number ("nivel", 20 -> "nivel20").
  PrefKey key(std::string_view name);
  PrefKey key(std::string_view prefix, int number);
  const std::string& keyName(PrefKey k) const;

  // The hot path: inline, one bounds check and one type check. Anything unusual (a key that
  // holds nothing yet or another type, a key from another store) goes the slow way.
  int getInt(PrefKey k, int def = 0) const {
    if (k.index < cells_.size()) [[likely]] {
      const Cell& c = cells_[k.index];
      if (c.type == PrefType::Int) [[likely]]
        return c.intValue;
    }
    return getIntSlow(k, def);
  }
  float getFloat(PrefKey k, float def = 0.0f) const {
    if (k.index < cells_.size()) [[likely]] {
      const Cell& c = cells_[k.index];
      if (c.type == PrefType::Float) [[likely]]
        return c.floatValue;
    }
    return getFloatSlow(k, def);
  }
  const std::string& getString(PrefKey k, const std::string& def = emptyString()) const;
  void setInt(PrefKey k, int value) {
    if (k.index < cells_.size()) [[likely]] {
      Cell& c = cells_[k.index];
      if (c.type == PrefType::Int) [[likely]] {
        if (c.intValue == value) return;  // rewriting the same value is no change
        c.intValue = value;
        markChanged(k.index, c);
        return;
      }
    }
    setIntSlow(k, value);
  }
  void setFloat(PrefKey k, float value) {
    if (k.index < cells_.size()) [[likely]] {
      Cell& c = cells_[k.index];
      if (c.type == PrefType::Float) [[likely]] {
        // Compared by bits: -0.0 differs from 0.0 in the file, and a NaN rewritten is no change.
        if (std::bit_cast<std::uint32_t>(c.floatValue) == std::bit_cast<std::uint32_t>(value))
          return;
        c.floatValue = value;
        markChanged(k.index, c);
        return;
      }
    }
    setFloatSlow(k, value);
  }
  void setString(PrefKey k, std::string_view value);
  bool has(PrefKey k) const { return type(k) != PrefType::None; }
  PrefType type(PrefKey k) const {
    return k.index < cells_.size() ? cells_[k.index].type : PrefType::None;
  }

  // Convenience by name (interns the name; prefer PrefKey on hot paths).
  int getInt(std::string_view name, int def = 0) { return getInt(key(name), def); }
  float getFloat(std::string_view name, float def = 0.0f) { return getFloat(key(name), def); }
  std::string getString(std::string_view name, const std::string& def = emptyString()) {
    return getString(key(name), def);
  }
  void setInt(std::string_view name, int v) { setInt(key(name), v); }
  void setFloat(std::string_view name, float v) { setFloat(key(name), v); }
  void setString(std::string_view name, std::string_view v) { setString(key(name), v); }
  bool has(std::string_view name) { return has(key(name)); }

  /// Calls fn(name, type) for every key that holds a value, sorted by name.
  template <class Fn>
  void forEachSorted(Fn&& fn) const;

  /// Number of keys changed since the last endFrame() (0 in a frame that changed nothing).
  std::size_t pendingChanges() const { return changed_.size(); }
  /// Hands this frame's changes to the writer thread (no-op when nothing changed).
  void endFrame();
  /// Commits everything changed so far and waits until it is durable.
  void flush();
  /// Number of changed keys that the last flush() could not save (0 when all were saved).
  std::size_t unsavedKeys() const;
  /// Number of transactions the writer has committed (for tests and benchmarks).
  std::uint64_t commitCount() const;

  static const std::string& emptyString();

 private:
  /// What the hot path of one key touches, apart from its name and string value, so that the
  /// keys a frame reads and writes sit in a few cache lines.
  struct Cell {
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    PrefType type = PrefType::None;
    bool changed = false;  ///< listed in changed_ (changed since the last endFrame())
  };
  struct Impl;  // names, string values, the writer

  void markChanged(std::uint32_t index, Cell& c) {
    if (c.changed) return;
    c.changed = true;
    changed_.push_back(index);
  }
  int getIntSlow(PrefKey k, int def) const;
  float getFloatSlow(PrefKey k, float def) const;
  void setIntSlow(PrefKey k, int value);
  void setFloatSlow(PrefKey k, float value);
  std::vector<std::string> sortedNames() const;
  void load(std::vector<prefs_db::Row>& rows);

  std::vector<Cell> cells_;             ///< by PrefKey index
  std::vector<std::uint32_t> changed_;  ///< keys changed this frame, in order of first change
  std::unique_ptr<Impl> impl_;
};

template <class Fn>
void PrefsStore::forEachSorted(Fn&& fn) const {
  for (const auto& name : sortedNames()) {
    PrefKey k = const_cast<PrefsStore*>(this)->key(name);
    fn(name, type(k));
  }
}

}  // namespace platform
