// Clip names in scene data, checked against the sounds folder as the scene loads.
#include "engine/audio/sound_clip.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_service.h"
#include "engine/audio/sound_catalogue.h"
#include "engine/data/field_io.h"
#include "engine/engine.h"

namespace engine {

void readField(const nlohmann::json& j, SoundClip& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = SoundClip();
    return;
  }
  if (!j.is_string()) throw FieldError("expected a sound name");
  out = SoundClip(j.get<std::string>());
  if (out.empty()) return;
  // Checked at load time, so that a scene naming a sound that is not there fails to load
  // instead of playing silence.
  if (Engine* engine = ctx.engine()) {
    try {
      engine->audio().clips().length(out.name);
    } catch (const SoundError& e) {
      throw FieldError(e.what());
    }
  }
}

void writeField(const SoundClip& v, nlohmann::json& out) {
  if (v.empty()) {
    out = nullptr;
  } else {
    out = v.name;
  }
}

}  // namespace engine
