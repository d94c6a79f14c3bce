// One running game: the save, the clocks, the engine with its services, and the first scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/graphics_quality.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"

namespace engine {
class EngineSystems;
}

namespace app {

/// How a session is set up.
struct SessionConfig {
  std::filesystem::path saveDir;   ///< where the save lives
  std::filesystem::path assetDir;  ///< empty: engine::Assets::defaultRoot()
  std::string firstScene;          ///< the scene loaded by loadFirstScene()
  /// Both clocks are simulated from clockStart and move with game time (headless runs, and
  /// scripted window runs so that they repeat whatever the machine's speed). Otherwise
  /// countdowns use the trusted clock of the save and the device's wall clock.
  bool simulatedClocks = true;
  platform::DateTime clockStart;  ///< UTC start of the simulated clocks
  std::uint64_t randomSeed = 0;   ///< 0: seeded from the device
  /// Runs once the engine and its services are there, before the first scene (a co-op start
  /// provides what the game reads at start).
  std::function<void(engine::Engine&)> prepare;
};

/// Owns everything one game needs and wires it together (with physics and picking when the
/// build has them, for headless and window runs alike). The store is flushed whenever the
/// application pauses or quits; each frame's changes go to the save writer at frame end.
class GameSession {
 public:
  /// Opens the save (creating it when missing) and builds the engine; loads no scene yet.
  explicit GameSession(const SessionConfig& config);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Loads the configured first scene; false (logged by the engine) when it is missing.
  bool loadFirstScene();
  /// Runs one frame of dt seconds. Headless, the simulated clocks advance by dt first.
  void tick(double dt, engine::Gui* gui = nullptr);
  /// Lets dt seconds pass without a frame (the application is in the background).
  void advanceClocks(double dt);
  /// Moves the simulated trusted clock (and only it) by `seconds`. Headless only.
  void shiftTrustedClock(double seconds);
  /// Moves the simulated device clock (and only it) by `seconds`. Headless only.
  void shiftDeviceClock(double seconds);
  /// Tells the game it quits (components store what they keep) and makes the save durable.
  void quit();

  engine::Engine& engine() { return *engine_; }
  platform::PrefsStore& prefs() { return *prefs_; }
  platform::Clock& trustedClock() { return *trusted_; }
  platform::Clock& deviceClock() { return *device_; }
  const SessionConfig& config() const { return config_; }

 private:
  class SaveSystem;
  void syncSimulatedClocks();

  SessionConfig config_;
  std::unique_ptr<platform::PrefsStore> prefs_;
  std::unique_ptr<platform::Clock> trusted_;
  std::unique_ptr<platform::Clock> device_;
  platform::TrustedClock* trustedToSave_ = nullptr;  ///< set when the real trusted clock is used
  std::unique_ptr<platform::GameClocks> clocks_;
  // Simulated clocks: start + elapsed game time + the script's shifts.
  double elapsed_ = 0.0;
  double trustedShift_ = 0.0;
  double deviceShift_ = 0.0;
  std::unique_ptr<SaveSystem> saveSystem_;
  engine::GraphicsQuality graphics_;        ///< the picture settings the game chooses
  std::unique_ptr<engine::Engine> engine_;  // destroyed before what its objects use
  /// Physics, navigation and animation as the build has them (engine/engine_systems.h); they
  /// need the engine and go before it, once the scene's objects are gone.
  std::unique_ptr<engine::EngineSystems> systems_;
  std::shared_ptr<void> battle_;  ///< the battle's run-wide shared state
};

}  // namespace app
