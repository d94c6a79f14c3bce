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

bool sameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

struct PrefsStore::Impl {
  struct Slot {
    const std::string* name = nullptr;
    PrefType type = PrefType::None;
    bool warnedRead = false;     // a wrong-type read was logged
    bool warnedWrite = false;    // a wrong-type write was logged
    std::uint32_t batchPos = 0;  // this key's record in `batch`, valid while frame == frame_
    std::uint64_t frame = 0;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
  };

  std::vector<Slot> slots;
  std::deque<std::string> names;  // stable: records and the index point into it
  std::unordered_map<std::string_view, std::uint32_t> index;
  std::vector<PrefRecord> batch;  // this frame's changed keys, one record per key
  std::uint64_t frame = 1;
  bool warnedInvalidKey = false;
  std::unique_ptr<PrefsWriter> writer;
  std::vector<std::string> writerLines;

  PrefKey intern(std::string_view name) {
    if (auto it = index.find(name); it != index.end()) return PrefKey{it->second};
    if (slots.size() >= UINT32_MAX - 1) throw std::length_error("prefs: too many keys");
    const auto i = static_cast<std::uint32_t>(slots.size());
    const std::string& stored = names.emplace_back(name);
    slots.emplace_back().name = &stored;
    index.emplace(std::string_view(stored), i);
    return PrefKey{i};
  }

  /// The slot behind `k`, or null (and one log line per store) for a key not from here.
  Slot* slot(PrefKey k) {
    if (k.index < slots.size()) [[likely]]
      return &slots[k.index];
    if (!warnedInvalidKey) {
      warnedInvalidKey = true;
      engine::log(
          "prefs: a key that was not interned by this store was used; reads give the "
          "default and writes are ignored");
    }
    return nullptr;
  }

  /// This frame's record of slot `i`, added on the key's first change in the frame.
  PrefRecord& record(std::uint32_t i, Slot& s) {
    if (s.frame != frame) {
      s.frame = frame;
      s.batchPos = static_cast<std::uint32_t>(batch.size());
      PrefRecord& r = batch.emplace_back();
      r.slot = i;
      r.type = s.type;
      r.name = s.name;
      return r;
    }
    return batch[s.batchPos];
  }

  /// True when `s` may take a value of type `t`; logs the first refused write of a key.
  bool accepts(Slot& s, PrefType t) {
    if (s.type == t || s.type == PrefType::None) return true;
    if (!s.warnedWrite) {
      s.warnedWrite = true;
      engine::log("prefs: key \"" + *s.name + "\" holds " + typeName(s.type) + "; writing " +
                  typeName(t) + " to it was refused");
    }
    return false;
  }

  /// Logs the first read of a key as a type it does not hold.
  void wrongRead(Slot& s, PrefType asked) {
    if (s.warnedRead) return;
    s.warnedRead = true;
    engine::log("prefs: key \"" + *s.name + "\" holds " + typeName(s.type) + "; reading it as " +
                typeName(asked) + " gives the default");
  }

  void logWriterLines() {
    if (!writer || !writer->hasMessages()) return;
    writer->takeMessages(writerLines);
    for (const auto& line : writerLines) engine::log(line);
    writerLines.clear();
  }

  void load(std::vector<prefs_db::Row>& rows) {
    for (auto& row : rows) {
      Slot& s = slots[intern(row.key).index];
      s.type = row.type;
      s.intValue = row.intValue;
      s.floatValue = row.floatValue;
      s.stringValue = std::move(row.stringValue);
    }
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
  const std::filesystem::path file = saveDir / prefs_schema::kFileName;
  prefs_db::Opened opened = prefs_db::openSave(file);
  auto store = std::make_unique<PrefsStore>();
  store->impl_->load(opened.rows);
  store->impl_->writer = std::make_unique<PrefsWriter>(opened.db, file.string());
  return store;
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
  return impl_->intern(name);
}

PrefKey PrefsStore::key(std::string_view prefix, int number) {
  // Built on the stack: interning a key that already exists does not allocate.
  char buf[128];
  if (prefix.size() + 12 > sizeof buf) return key(std::string(prefix) + std::to_string(number));
  std::copy(prefix.begin(), prefix.end(), buf);
  char* end = std::to_chars(buf + prefix.size(), buf + sizeof buf, number).ptr;
  return impl_->intern(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

const std::string& PrefsStore::keyName(PrefKey k) const {
  return k.index < impl_->slots.size() ? *impl_->slots[k.index].name : emptyString();
}

int PrefsStore::getInt(PrefKey k, int def) const {
  Impl::Slot* s = impl_->slot(k);
  if (!s || s->type == PrefType::None) return def;
  if (s->type == PrefType::Int) [[likely]]
    return s->intValue;
  impl_->wrongRead(*s, PrefType::Int);
  return def;
}

float PrefsStore::getFloat(PrefKey k, float def) const {
  Impl::Slot* s = impl_->slot(k);
  if (!s || s->type == PrefType::None) return def;
  if (s->type == PrefType::Float) [[likely]]
    return s->floatValue;
  impl_->wrongRead(*s, PrefType::Float);
  return def;
}

const std::string& PrefsStore::getString(PrefKey k, const std::string& def) const {
  Impl::Slot* s = impl_->slot(k);
  if (!s || s->type == PrefType::None) return def;
  if (s->type == PrefType::String) [[likely]]
    return s->stringValue;
  impl_->wrongRead(*s, PrefType::String);
  return def;
}

void PrefsStore::setInt(PrefKey k, int value) {
  Impl::Slot* s = impl_->slot(k);
  if (!s || !impl_->accepts(*s, PrefType::Int)) return;
  if (s->type == PrefType::Int && s->intValue == value) return;
  s->type = PrefType::Int;
  s->intValue = value;
  impl_->record(k.index, *s).intValue = value;
}

void PrefsStore::setFloat(PrefKey k, float value) {
  Impl::Slot* s = impl_->slot(k);
  if (!s || !impl_->accepts(*s, PrefType::Float)) return;
  // Compared by bits: -0.0 differs from 0.0 in the file, and a NaN rewritten is no change.
  if (s->type == PrefType::Float && sameBits(s->floatValue, value)) return;
  s->type = PrefType::Float;
  s->floatValue = value;
  impl_->record(k.index, *s).floatValue = value;
}

void PrefsStore::setString(PrefKey k, std::string_view value) {
  Impl::Slot* s = impl_->slot(k);
  if (!s || !impl_->accepts(*s, PrefType::String)) return;
  if (s->type == PrefType::String && s->stringValue == value) return;
  s->type = PrefType::String;
  s->stringValue.assign(value);
  impl_->record(k.index, *s).stringValue.assign(value);
}

bool PrefsStore::has(PrefKey k) const {
  return type(k) != PrefType::None;
}

PrefType PrefsStore::type(PrefKey k) const {
  return k.index < impl_->slots.size() ? impl_->slots[k.index].type : PrefType::None;
}

std::size_t PrefsStore::pendingChanges() const {
  return impl_->batch.size();
}

void PrefsStore::endFrame() {
  Impl& m = *impl_;
  if (!m.batch.empty()) {
    if (m.writer) {
      m.writer->submit(m.batch);
    } else {
      m.batch.clear();
    }
    ++m.frame;  // every slot's batch position is stale from here on
  }
  m.logWriterLines();
}

void PrefsStore::flush() {
  endFrame();
  if (impl_->writer) impl_->writer->flush();
  impl_->logWriterLines();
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
  for (const auto& s : impl_->slots) {
    if (s.type != PrefType::None) out.push_back(*s.name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform
