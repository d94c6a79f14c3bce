// Building key-write tables and writing them to the store.
#include "state/key_writes.h"

#include <stdexcept>

namespace state {

// Builds tables by appending: no method checks whether its own table already holds a key, so a
// repeated key simply gets a second row. Order settles repeats, since valueIn searches from the
// back and writeTo stores from the front, both leaving the last row in force. InternedWrites
// resolves the names to store keys once, ahead of any number of writes.
KeyWriteTable& KeyWriteTable::ints(std::initializer_list<SaveKey> keys, int value) {
  for (const SaveKey& k : keys) rows_.push_back({std::string(k.name), value});
  return *this;
}

KeyWriteTable& KeyWriteTable::ints(SaveKeyPrefix prefix, NumberRange numbers, int value) {
  for (int n : numbers.numbers()) rows_.push_back({prefix(n), value});
  return *this;
}

KeyWriteTable& KeyWriteTable::set(std::string key, int value) {
  rows_.push_back({std::move(key), value});
  return *this;
}

// The overload fixes the variant's alternative, and with it the setter writeTo picks: 1 is stored
// as an int, 1.0f as a float. A plain double such as 1.0 fits both equally and does not compile.
KeyWriteTable& KeyWriteTable::set(std::string key, float value) {
  rows_.push_back({std::move(key), value});
  return *this;
}

KeyWriteTable& KeyWriteTable::position(int id, float x, float y, float z) {
  set(SaveKeys::casax(id), x);
  set(SaveKeys::casay(id), y);
  set(SaveKeys::casaz(id), z);
  return *this;
}

namespace {
// The result refers into `other`, so it is valid only while that table lives unchanged.
const KeyValue& required(const std::vector<KeyWrite>& other, std::string_view key) {
  if (const KeyValue* v = valueIn(other, key)) return *v;
  // A table that copies a row the other table lacks is a mistake in the tables themselves.
  throw std::logic_error("key-write table copies \"" + std::string(key) +
                         "\", which the other table does not write");
}
}  // namespace

KeyWriteTable& KeyWriteTable::sameAs(const std::vector<KeyWrite>& other,
                                     std::initializer_list<SaveKey> keys) {
  for (const SaveKey& k : keys) rows_.push_back({std::string(k.name), required(other, k.name)});
  return *this;
}

KeyWriteTable& KeyWriteTable::sameAs(const std::vector<KeyWrite>& other,
                                     std::initializer_list<std::string> keys) {
  for (const std::string& k : keys) rows_.push_back({k, required(other, k)});
  return *this;
}

KeyWriteTable& KeyWriteTable::positionAs(const std::vector<KeyWrite>& other, int id) {
  for (const SaveKeyPrefix& axis : {SaveKeys::casax, SaveKeys::casay, SaveKeys::casaz}) {
    std::string key = axis(id);
    // Looked up before `key` is moved from; v points into the other table, so the move leaves it
    // intact.
    const KeyValue& v = required(other, key);
    rows_.push_back({std::move(key), v});
  }
  return *this;
}

const KeyValue* valueIn(const std::vector<KeyWrite>& table, std::string_view key) {
  // The last row for a key is the one that stays.
  for (auto it = table.rbegin(); it != table.rend(); ++it) {
    if (it->key == key) return &it->value;
  }
  return nullptr;
}

InternedWrites::InternedWrites(platform::PrefsStore& prefs, const std::vector<KeyWrite>& table) {
  rows_.reserve(table.size());
  for (const KeyWrite& w : table) rows_.push_back({prefs.key(w.key), w.value});
}

// Expects the store that interned the keys in the constructor.
void InternedWrites::writeTo(platform::PrefsStore& prefs) const {
  for (const Row& r : rows_) {
    // get_if gives null for a float row, and KeyValue has no third alternative, so the else branch
    // can read a float.
    if (const int* i = std::get_if<int>(&r.value)) {
      prefs.setInt(r.key, *i);
    } else {
      prefs.setFloat(r.key, std::get<float>(r.value));
    }
  }
}

}  // namespace state
