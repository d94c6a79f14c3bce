// The preferences store: interned keys, typed values in memory, and the frame's change list.
#include "platform/prefs/prefs_store.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "engine/log.h"
#include "platform/prefs/prefs_db.h"
#include "platform/prefs/prefs_record.h"
#include "platform/prefs/prefs_schema.h"
#include "platform/prefs/prefs_writer.h"
#include "platform/prefs/save_lock.h"

namespace platform {
namespace {

const char* typeName(PrefType t) {
  switch (t) {
    case PrefType::Int:
      return "an int";
    case PrefType::Float:
      return "a float";
    case PrefType::String:
      return "a string";
    case PrefType::None:
      break;
  }
  return "nothing";
}

}  // namespace

struct PrefsStore::Impl {
  /// The cold part of a key: its name, its string value and whether it was complained about.
  struct Slot {
    const std::string* name = nullptr;
    bool warnedRead = false;   // a wrong-type read was logged
    bool warnedWrite = false;  // a wrong-type write was logged
    std::string stringValue;
  };

  std::vector<Slot> slots;        // by PrefKey index, beside PrefsStore::cells_
  std::deque<std::string> names;  // stable: records and the index point into it
  std::unordered_map<std::string_view, std::uint32_t> index;
  std::vector<PrefRecord> batch;  // the frame being handed over (recycled by the writer)
  bool warnedInvalidKey = false;
  std::unique_ptr<PrefsWriter> writer;
  std::unique_ptr<SaveLock> lock;  // released after the writer closed the file
  std::vector<std::string> writerLines;

  /// Logs (once per store) the use of a key that this store did not intern.
  void invalidKey() {
    if (warnedInvalidKey) return;
    warnedInvalidKey = true;
    engine::log(
        "prefs: a key that was not interned by this store was used; reads give the "
        "default and writes are ignored");
  }

  /// Logs the first refused write of a key that holds another type.
  void refusedWrite(Slot& s, PrefType holds, PrefType t) {
    if (s.warnedWrite) return;
    s.warnedWrite = true;
    engine::log("prefs: key \"" + *s.name + "\" holds " + typeName(holds) + "; writing " +
                typeName(t) + " to it was refused");
  }

  /// Logs the first read of a key as a type it does not hold.
  void wrongRead(Slot& s, PrefType holds, PrefType asked) {
    if (s.warnedRead) return;
    s.warnedRead = true;
    engine::log("prefs: key \"" + *s.name + "\" holds " + typeName(holds) + "; reading it as " +
                typeName(asked) + " gives the default");
  }

  void logWriterLines() {
    if (!writer || !writer->hasMessages()) return;
    writer->takeMessages(writerLines);
    for (const auto& line : writerLines) engine::log(line);
    writerLines.clear();
  }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}

PrefsStore::~PrefsStore() {
  flush();
  impl_->writer.reset();  // joins the thread, checkpoints and closes the file
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::filesystem::path& saveDir) {
  std::error_code ec;
  std::filesystem::create_directories(saveDir, ec);
  if (ec || !std::filesystem::is_directory(saveDir)) {
    throw std::runtime_error("prefs: cannot create the save directory " + saveDir.string() +
                             (ec ? ": " + ec.message() : std::string()));
  }
  // The lock comes first: nothing of the save is read, moved or written while another
  // process holds it.
  std::unique_ptr<SaveLock> lock = SaveLock::acquire(saveDir);
  const std::filesystem::path file = saveDir / prefs_schema::kFileName;
  prefs_db::Opened opened = prefs_db::openSave(file);
  auto store = std::make_unique<PrefsStore>();
  store->impl_->lock = std::move(lock);
  store->load(opened.rows);
  store->impl_->writer = std::make_unique<PrefsWriter>(opened.db, file.string());
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::read(const std::filesystem::path& saveDir) {
  const std::filesystem::path file = saveDir / prefs_schema::kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    throw std::runtime_error("prefs: no save in " + saveDir.string());
  }
  long writerPid = 0;
  // Held while reading: a game that starts now waits until the read is done.
  std::unique_ptr<SaveLock> shared = SaveLock::tryShared(saveDir, writerPid);
  std::vector<prefs_db::Row> rows = prefs_db::readSave(file);
  auto store = std::make_unique<PrefsStore>();
  store->load(rows);
  return store;
}

void PrefsStore::load(std::vector<prefs_db::Row>& rows) {
  for (auto& row : rows) {
    const std::uint32_t i = key(row.key).index;
    Cell& c = cells_[i];
    c.type = row.type;
    c.intValue = row.intValue;
    c.floatValue = row.floatValue;
    impl_->slots[i].stringValue = std::move(row.stringValue);
  }
}

std::filesystem::path PrefsStore::defaultSaveDir() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "quillmoor";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::filesystem::path(home) / ".local/share/quillmoor";
  return std::filesystem::path(".local/share/quillmoor");
}

PrefKey PrefsStore::key(std::string_view name) {
  Impl& m = *impl_;
  if (auto it = m.index.find(name); it != m.index.end()) return PrefKey{it->second};
  if (cells_.size() >= UINT32_MAX - 1) throw std::length_error("prefs: too many keys");
  const auto i = static_cast<std::uint32_t>(cells_.size());
  const std::string& stored = m.names.emplace_back(name);
  m.slots.emplace_back().name = &stored;
  cells_.emplace_back();
  m.index.emplace(std::string_view(stored), i);
  return PrefKey{i};
}

PrefKey PrefsStore::key(std::string_view prefix, int number) {
  // Built on the stack: interning a key that already exists does not allocate.
  char buf[128];
  if (prefix.size() + 12 > sizeof buf) return key(std::string(prefix) + std::to_string(number));
  std::copy(prefix.begin(), prefix.end(), buf);
  char* end = std::to_chars(buf + prefix.size(), buf + sizeof buf, number).ptr;
  return key(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

const std::string& PrefsStore::keyName(PrefKey k) const {
  return k.index < impl_->slots.size() ? *impl_->slots[k.index].name : emptyString();
}

int PrefsStore::getIntSlow(PrefKey k, int def) const {
  if (k.index >= cells_.size()) {
    impl_->invalidKey();
  } else if (const PrefType t = cells_[k.index].type; t != PrefType::None) {
    impl_->wrongRead(impl_->slots[k.index], t, PrefType::Int);
  }
  return def;
}

float PrefsStore::getFloatSlow(PrefKey k, float def) const {
  if (k.index >= cells_.size()) {
    impl_->invalidKey();
  } else if (const PrefType t = cells_[k.index].type; t != PrefType::None) {
    impl_->wrongRead(impl_->slots[k.index], t, PrefType::Float);
  }
  return def;
}

const std::string& PrefsStore::getString(PrefKey k, const std::string& def) const {
  if (k.index >= cells_.size()) {
    impl_->invalidKey();
    return def;
  }
  const PrefType t = cells_[k.index].type;
  if (t == PrefType::String) [[likely]]
    return impl_->slots[k.index].stringValue;
  if (t != PrefType::None) impl_->wrongRead(impl_->slots[k.index], t, PrefType::String);
  return def;
}

void PrefsStore::setIntSlow(PrefKey k, int value) {
  if (k.index >= cells_.size()) return impl_->invalidKey();
  Cell& c = cells_[k.index];
  if (c.type != PrefType::None) {
    return impl_->refusedWrite(impl_->slots[k.index], c.type, PrefType::Int);
  }
  c.type = PrefType::Int;  // the key's first value fixes its type
  c.intValue = value;
  markChanged(k.index, c);
}

void PrefsStore::setFloatSlow(PrefKey k, float value) {
  if (k.index >= cells_.size()) return impl_->invalidKey();
  Cell& c = cells_[k.index];
  if (c.type != PrefType::None) {
    return impl_->refusedWrite(impl_->slots[k.index], c.type, PrefType::Float);
  }
  c.type = PrefType::Float;
  c.floatValue = value;
  markChanged(k.index, c);
}

void PrefsStore::setString(PrefKey k, std::string_view value) {
  if (k.index >= cells_.size()) return impl_->invalidKey();
  Cell& c = cells_[k.index];
  Impl::Slot& s = impl_->slots[k.index];
  if (c.type == PrefType::String) {
    if (s.stringValue == value) return;
  } else if (c.type != PrefType::None) {
    return impl_->refusedWrite(s, c.type, PrefType::String);
  }
  c.type = PrefType::String;
  s.stringValue.assign(value);
  markChanged(k.index, c);
}

void PrefsStore::endFrame() {
  Impl& m = *impl_;
  if (!changed_.empty()) {
    // The frame's values are taken now, at its end: a key changed and changed back within
    // the frame is written with the value it ended with.
    std::vector<PrefRecord>& batch = m.batch;
    batch.clear();
    if (m.writer) batch.reserve(changed_.size());
    for (const std::uint32_t i : changed_) {
      Cell& c = cells_[i];
      c.changed = false;
      if (!m.writer) continue;
      PrefRecord& r = batch.emplace_back();
      r.slot = i;
      r.type = c.type;
      r.name = m.slots[i].name;
      r.intValue = c.intValue;
      r.floatValue = c.floatValue;
      if (c.type == PrefType::String) r.stringValue = m.slots[i].stringValue;
    }
    changed_.clear();
    if (m.writer) m.writer->submit(batch);
  }
  m.logWriterLines();
}

void PrefsStore::flush() {
  endFrame();
  if (impl_->writer) impl_->writer->flush();
  impl_->logWriterLines();
}

std::size_t PrefsStore::unsavedKeys() const {
  return impl_->writer ? impl_->writer->unsaved() : 0;
}

std::uint64_t PrefsStore::commitCount() const {
  return impl_->writer ? impl_->writer->commitCount() : 0;
}

const std::string& PrefsStore::emptyString() {
  static const std::string empty;
  return empty;
}

std::vector<std::string> PrefsStore::sortedNames() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].type != PrefType::None) out.push_back(*impl_->slots[i].name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform
