// Loads the shipped village HUD prefab ("hud/village_hud") into a test game, the way a scene
// instance of it is built, and names its objects.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/data/scene_loader.h"
#include "engine/ui.h"
#include "support/game_harness.h"
#include "village/manager/gerenciador.h"

namespace hud_test {

/// The prefab name scenes use for the village HUD.
inline const std::string kHudPrefab = "hud/village_hud";

/// Builds the HUD at the scene root as a scene's prefab instance is built; its awake() calls
/// run at once, start() on the next step.
inline engine::GameObject& loadHud(testing_support::GameHarness& g) {
  nlohmann::json doc = {{"objects", nlohmann::json::array({{{"prefab", kHudPrefab}}})}};
  auto roots = engine::SceneLoader(g.engine.scene(), g.engine.assets())
                   .loadDocument(doc, "village HUD instance");
  if (roots.size() != 1) throw std::runtime_error("the HUD prefab did not load");
  return *roots.front();
}

inline const std::string kHud = "/Village HUD";

inline village::gerenciador& manager(testing_support::GameHarness& g) {
  return g.component<village::gerenciador>(kHud);
}
inline std::string text(testing_support::GameHarness& g, const std::string& path) {
  return g.component<engine::UiText>(path).text;
}
inline bool shown(testing_support::GameHarness& g, const std::string& path) {
  return g.get(path).activeSelf();
}
inline const engine::UiSlider& slider(testing_support::GameHarness& g, const std::string& path) {
  return g.component<engine::UiSlider>(path);
}

}  // namespace hud_test
