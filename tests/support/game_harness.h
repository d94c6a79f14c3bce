// A headless game for scene tests: the engine with an in-memory save, a manual trusted
// clock and device clock, and helpers to load scenes and step frames.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "engine/engine_systems.h"
#include "engine/graphics_quality.h"
#if QUILL_WITH_BATTLE  // set by linking the battle's state
#include "battle/state/battle_state.h"
#endif
#include "engine/ui.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"

namespace testing_support {

class GameHarness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// assetDir: the shipped assets by default; pass a TempAssets root for private files.
  explicit GameHarness(std::filesystem::path assetDir = QUILL_ASSET_DIR,
                       platform::DateTime start = platform::DateTime::fromUtc(2026, 1, 1))
      : trusted(start),
        device(start),
        clocks{trusted, device},
        engine(engine::EngineConfig{std::move(assetDir), 12345}) {
    engine.provide<platform::PrefsStore>(prefs);
    engine.provide<platform::GameClocks>(clocks);
    engine.provide<engine::GraphicsQuality>(graphics);
  }

  /// Loads a shipped (or temp) scene file by name.
  bool load(const std::string& scene) { return engine.loadSceneNow(scene); }
  /// Adds objects from an inline scene document ({"objects": [...]}).
  void loadJson(const std::string& json) {
    engine::SceneLoader(engine.scene(), engine.assets())
        .loadDocument(nlohmann::json::parse(json), "inline scene");
  }

  /// One frame: both clocks advance with game time, as in a headless run.
  void step(int frames = 1, double dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
      trusted.advanceSeconds(dt);
      device.advanceSeconds(dt);
      engine.tick(dt);
      prefs.endFrame();
    }
  }
  /// Steps whole frames until `seconds` of game time have passed.
  void run(double seconds, double dt = kFrame) { step(static_cast<int>(seconds / dt + 0.5), dt); }

  engine::GameObject* find(const std::string& nameOrPath) {
    return engine.scene().find(nameOrPath);
  }
  engine::GameObject& get(const std::string& nameOrPath) {
    engine::GameObject* o = engine.scene().find(nameOrPath);
    if (!o) throw std::runtime_error("no object '" + nameOrPath + "' in the scene");
    return *o;
  }
  template <class T>
  T& component(const std::string& nameOrPath) {
    T* c = get(nameOrPath).getComponent<T>();
    if (!c) throw std::runtime_error("'" + nameOrPath + "' has no such component");
    return *c;
  }
  /// Presses a UiButton the way the player's finger would.
  bool press(const std::string& path) {
    auto* b = get(path).getComponent<engine::UiButton>();
    return b && b->press();
  }
  /// Taps an object (its touch handlers run).
  void tap(const std::string& nameOrPath) { engine.deliverTouch(get(nameOrPath)); }

  int i(const std::string& key) { return prefs.getInt(key); }
  float f(const std::string& key) { return prefs.getFloat(key); }
  std::string s(const std::string& key) { return prefs.getString(key); }

  platform::PrefsStore prefs;
  platform::ManualClock trusted;
  platform::ManualClock device;
  platform::GameClocks clocks;
  engine::GraphicsQuality graphics;  ///< the picture settings, as the session provides them
  engine::Engine engine;
  /// Physics, navigation and animation as far as the test links them, wired as the game
  /// session wires them; declared after the engine so they detach first.
  engine::EngineSystems systems = engine::attachEngineSystems(engine);
#if QUILL_WITH_BATTLE
  /// The run's shared battle state, as the session provides it.
  std::unique_ptr<battle::BattleState> battleState = battle::attachBattleState(engine);
#endif
};

}  // namespace testing_support
