// Setting up and running one game session.
#include "app/session/game_session.h"

#include <stdexcept>

#include "platform/clock/date_time.h"

#include "engine/engine_systems.h"
#ifdef QUILL_HAS_BATTLE
#include "battle/state/battle_state.h"
#endif

namespace app {

/// Hands each frame's saved changes to the writer and makes them durable on pause and quit;
/// on resume it reloads the device's time-zone rules.
class GameSession::SaveSystem : public engine::FrameSystem {
 public:
  SaveSystem(platform::PrefsStore& prefs, platform::TrustedClock* trusted)
      : prefs_(prefs), trusted_(trusted) {}
  void endOfFrame() override { prefs_.endFrame(); }
  void applicationPause(bool paused) override {
    if (paused) {
      persist();
    } else {
      platform::reloadTimeZoneRules();  // countdown texts show local time in the zone of now
    }
  }
  void applicationQuit() override { persist(); }

 private:
  void persist() {
    prefs_.flush();
    if (trusted_) trusted_->save();
  }
  platform::PrefsStore& prefs_;
  platform::TrustedClock* trusted_;
};

GameSession::GameSession(const SessionConfig& config) : config_(config) {
  prefs_ = platform::PrefsStore::open(config_.saveDir);
  if (config_.simulatedClocks) {
    trusted_ = std::make_unique<platform::ManualClock>(config_.clockStart);
    device_ = std::make_unique<platform::ManualClock>(config_.clockStart);
  } else {
    auto trusted = std::make_unique<platform::TrustedClock>(config_.saveDir);
    trustedToSave_ = trusted.get();
    trusted_ = std::move(trusted);
    device_ = std::make_unique<platform::SystemClock>();
  }
  clocks_ = std::make_unique<platform::GameClocks>(platform::GameClocks{*trusted_, *device_});
  saveSystem_ = std::make_unique<SaveSystem>(*prefs_, trustedToSave_);

  engine::EngineConfig ec;
  ec.assetDir = config_.assetDir;
  ec.randomSeed = config_.randomSeed;
  engine_ = std::make_unique<engine::Engine>(ec);
  engine_->provide<platform::PrefsStore>(*prefs_);
  engine_->provide<platform::GameClocks>(*clocks_);
  engine_->provide<engine::GraphicsQuality>(graphics_);
  engine_->addSystem(*saveSystem_);
  systems_ = std::make_unique<engine::EngineSystems>(engine::attachEngineSystems(*engine_));
#ifdef QUILL_HAS_BATTLE
  battle_ = std::shared_ptr<battle::BattleState>(battle::attachBattleState(*engine_));
#endif
  if (config_.prepare) config_.prepare(*engine_);
}

GameSession::~GameSession() {
  if (engine_) {
    engine_->removeSystem(*saveSystem_);
    // The objects go first: their colliders leave the physics world as they are destroyed.
    engine_->scene().clearAll();
  }
  systems_.reset();
  engine_.reset();
}

bool GameSession::loadFirstScene() {
  return engine_->loadSceneNow(config_.firstScene);
}

void GameSession::tick(double dt, engine::Gui* gui) {
  advanceClocks(dt);
  engine_->tick(dt, gui);
}

void GameSession::advanceClocks(double dt) {
  if (!config_.simulatedClocks) return;
  elapsed_ += dt;
  syncSimulatedClocks();
}

void GameSession::shiftTrustedClock(double seconds) {
  if (!config_.simulatedClocks)
    throw std::logic_error("only a session with simulated clocks can move them");
  trustedShift_ += seconds;
  syncSimulatedClocks();
}

void GameSession::shiftDeviceClock(double seconds) {
  if (!config_.simulatedClocks)
    throw std::logic_error("only a session with simulated clocks can move them");
  deviceShift_ += seconds;
  syncSimulatedClocks();
}

void GameSession::syncSimulatedClocks() {
  // Set from the start each time rather than adding dt, so that thousands of frames of 1/60 s
  // do not drift by the rounding of each frame to whole ticks.
  auto at = [&](double shift) {
    return config_.clockStart + platform::TimeSpan::fromSeconds(elapsed_ + shift);
  };
  static_cast<platform::ManualClock&>(*trusted_).set(at(trustedShift_));
  static_cast<platform::ManualClock&>(*device_).set(at(deviceShift_));
}

void GameSession::quit() {
  engine_->quit();
}

}  // namespace app
