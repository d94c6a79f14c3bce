// The "gameplay" scene at its fullest: every building slot shown, every building complete at
// level 5, the tutorial over; run on manual clocks with the save in memory or on disk, with
// physics attached as in a game session.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/attach_physics.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"

namespace bench_village {

class FullVillage {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kLevel = 5;

  /// The village with a save held in memory.
  FullVillage();
  /// The village with a save on disk in `saveDir` (SQLite, written behind).
  explicit FullVillage(const std::filesystem::path& saveDir);
  FullVillage(const FullVillage&) = delete;
  FullVillage& operator=(const FullVillage&) = delete;

  /// One frame as a headless run makes it: the clocks move, the engine ticks, and the
  /// frame's changes are handed to the save.
  void frame() {
    trusted_.advanceSeconds(kFrame);
    device_.advanceSeconds(kFrame);
    engine_.tick(kFrame);
    prefs_->endFrame();
  }
  /// The same frame without the hand-off, so that the frame's changes can be looked at.
  void tickOnly() {
    trusted_.advanceSeconds(kFrame);
    device_.advanceSeconds(kFrame);
    engine_.tick(kFrame);
  }

  platform::PrefsStore& prefs() { return *prefs_; }
  engine::Engine& engine() { return engine_; }
  /// Building ids whose slot (a root object named "<Kind> <id>") is not shown.
  std::vector<int> hiddenSlots();
  /// Takes the physics out: from then on a frame is the game's logic alone (updates, routines,
  /// late updates and the save's hand-off), without the collision step and picking. The
  /// colliders stay; queries see an empty world.
  void detachPhysics() { physics_.reset(); }
  /// Every key of the save with its value as text ("moeda=5000"), sorted by name.
  std::string snapshot();

 private:
  FullVillage(std::unique_ptr<platform::PrefsStore> prefs);
  /// The counters that show every slot, level 5 and "build" 2 for every building id.
  void seed();
  void load();

  std::unique_ptr<platform::PrefsStore> prefs_;
  platform::ManualClock trusted_;
  platform::ManualClock device_;
  platform::GameClocks clocks_;
  engine::Engine engine_;
  /// Colliders and picking, as every game session has them; detached before the engine goes.
  std::unique_ptr<engine::PhysicsRuntime> physics_;
};

}  // namespace bench_village
