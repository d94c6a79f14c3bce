// Blocks of {key, value} rows that a component writes to the store in one go, as tables of
// data rather than lines of code: the new-game reset and the army reset are such tables.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace state {

/// A value a table writes: every key it touches is an int or a float key.
using KeyValue = std::variant<int, float>;

/// One row: write `value` to `key`.
struct KeyWrite {
  std::string key;
  KeyValue value;
  friend bool operator==(const KeyWrite&, const KeyWrite&) = default;
};

/// Builds a table row by row, in the words of the design tables.
class KeyWriteTable {
 public:
  /// Each key gets the same int value ("moeda", "elixir": 750 each).
  KeyWriteTable& ints(std::initializer_list<SaveKey> keys, int value);
  /// prefix+n for every n of the range gets the same int value ("estrela1"+1..12: 0).
  KeyWriteTable& ints(SaveKeyPrefix prefix, NumberRange numbers, int value);
  KeyWriteTable& set(std::string key, int value);
  KeyWriteTable& set(std::string key, float value);
  /// The building's saved position "casax"/"casay"/"casaz"+id.
  KeyWriteTable& position(int id, float x, float y, float z);
  /// Copies the rows of `keys` from another table (a design row "as in table A").
  KeyWriteTable& sameAs(const std::vector<KeyWrite>& other, std::initializer_list<SaveKey> keys);
  KeyWriteTable& sameAs(const std::vector<KeyWrite>& other,
                        std::initializer_list<std::string> keys);
  /// Copies the position rows of building `id` from another table.
  KeyWriteTable& positionAs(const std::vector<KeyWrite>& other, int id);

  std::vector<KeyWrite> rows() && { return std::move(rows_); }

 private:
  std::vector<KeyWrite> rows_;
};

/// The value a table writes to `key`, or nullptr when the table does not write it.
const KeyValue* valueIn(const std::vector<KeyWrite>& table, std::string_view key);

/// A table with its keys interned in one store, so writing it every frame costs no look-ups.
class InternedWrites {
 public:
  InternedWrites() = default;
  InternedWrites(platform::PrefsStore& prefs, const std::vector<KeyWrite>& table);
  /// Writes every row in table order.
  void writeTo(platform::PrefsStore& prefs) const;
  bool empty() const { return rows_.empty(); }

 private:
  struct Row {
    platform::PrefKey key;
    KeyValue value;
  };
  std::vector<Row> rows_;
};

}  // namespace state
