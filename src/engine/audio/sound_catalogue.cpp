// Sound clips by name: the file check and the lengths list.
#include "engine/audio/sound_catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Clip names are plain file names of the sounds folder: letters, digits, '_' and '-'.
bool plainName(const std::string& name) {
  if (name.empty()) return false;
  // Dots and slashes fail here, so a name such as "../coin" cannot point outside the sounds
  // folder.
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

std::filesystem::path SoundCatalogue::path(const std::string& clip) const {
  return folder_ / (clip + ".wav");
}

void SoundCatalogue::loadList() {
  if (listed_) return;
  // Set before the read, so a failed read is not tried again; listProblem_ keeps the reason for
  // later errors.
  listed_ = true;
  std::filesystem::path list = folder_ / "sounds.json";
  std::ifstream in(list);
  if (!in) {
    listProblem_ = "there is no " + list.string();
    return;
  }
  try {
    nlohmann::json doc = nlohmann::json::parse(in);
    if (!doc.is_object()) throw std::runtime_error("not an object of clip lengths");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (!it.value().is_number() || it.value().get<double>() <= 0.0)
        throw std::runtime_error("'" + it.key() + "' has no length in seconds");
      lengths_[it.key()] = it.value().get<double>();
    }
  } catch (const std::exception& e) {
    // One bad entry drops the whole list: {"a": 1.5, "b": 0} leaves neither clip with a length.
    lengths_.clear();
    listProblem_ = list.string() + " cannot be read: " + e.what();
  }
}

// Only successes are cached. A clip that failed has its file looked for again on the next call,
// but sounds.json is not read again.
double SoundCatalogue::length(const std::string& clip) {
  if (auto it = checked_.find(clip); it != checked_.end()) return it->second;
  if (!plainName(clip))
    throw SoundError("'" + clip + "' is not a sound name (letters, digits, '_' and '-')");
  // With an error code, a file system failure counts as a missing file and becomes a SoundError
  // instead of another exception type.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path(clip), ec))
    throw SoundError("no sound file " + path(clip).string());
  loadList();
  auto it = lengths_.find(clip);
  if (it == lengths_.end()) {
    throw SoundError(
        "the length of " + path(clip).string() + " is not known: " +
        (listProblem_.empty() ? "sounds.json does not list '" + clip + "'" : listProblem_));
  }
  checked_[clip] = it->second;
  return it->second;
}

// Only SoundError turns into nullopt; other exceptions still reach the caller.
std::optional<double> SoundCatalogue::find(const std::string& clip) {
  try {
    return length(clip);
  } catch (const SoundError&) {
    return std::nullopt;
  }
}

}  // namespace engine
