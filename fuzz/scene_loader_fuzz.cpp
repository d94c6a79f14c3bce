// libFuzzer target: the bytes are a scene file, parsed and built by the real loader against
// the real component registry and the shipped prefab folder, as a scene change would (a trial
// build that wakes nothing). Any crash, sanitizer report or raw JSON-library message is a find.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/assets.h"
#include "engine/data/json_text.h"
#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace {

/// One engine and one asset cache for the whole run, as the game has.
engine::Engine& theEngine() {
  static engine::Engine* e = [] {
    engine::setLogToStderr(false);
    engine::EngineConfig config;
    config.assetDir = engine::Assets::defaultRoot();
    return new engine::Engine(config);  // lives for the process, like the game's
  }();
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > engine::kMaxDataFileBytes) return -1;  // Assets::file refuses these unread
  engine::Engine& e = theEngine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json doc = engine::parseDataText(text, "fuzz.json");
    engine::Scene trial(e);
    engine::SceneLoader(trial, e.assets()).loadDocument(doc, "fuzz.json", false);
  } catch (const std::exception& err) {
    // Every loader error is the loader's own sentence, never the library's code (unless the
    // file itself holds that text, say in a name the message quotes).
    const std::string code = "[json.exception.";
    if (std::string(err.what()).find(code) != std::string::npos &&
        text.find("json.exception") == std::string::npos) {
      std::abort();
    }
  }
  return 0;
}
