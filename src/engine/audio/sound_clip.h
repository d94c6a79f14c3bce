// The name of a sound clip in scene data: a file of the game's sounds folder, checked when the
// scene loads.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class LoadContext;

/// A clip name ("coin" is assets/sounds/coin.wav); empty means no clip.
struct SoundClip {
  std::string name;

  SoundClip() = default;
  SoundClip(std::string n) : name(std::move(n)) {}  // NOLINT: a name reads as a clip
  SoundClip(const char* n) : name(n) {}             // NOLINT
  bool empty() const { return name.empty(); }
  bool operator==(const SoundClip&) const = default;
};

/// Reads a clip name (a string, or null for none). A clip whose file is missing or has no
/// listed length is a FieldError naming the file.
void readField(const nlohmann::json& j, SoundClip& out, LoadContext& ctx);
/// Writes the clip name back as scene data (null for none).
void writeField(const SoundClip& v, nlohmann::json& out);

}  // namespace engine
