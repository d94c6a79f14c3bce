// Attaches every engine subsystem the including program links (physics, navigation,
// animation) in the order the frame needs them, and detaches them in reverse. The game
// session and the test harness both wire their engine through it.
#pragma once

#include <memory>
#include <vector>

#include "engine/engine.h"
#if QUILL_WITH_PHYSICS  // set by linking quill_physics
#include "engine/physics/attach_physics.h"
#endif
#if QUILL_WITH_NAV  // set by linking quill_nav
#include "engine/nav/attach_nav.h"
#endif
#if QUILL_WITH_ANIM  // set by linking quill_anim
#include "engine/anim/attach_animation.h"
#endif

namespace engine {

/// The attached subsystems; destroying it detaches them, last attached first. Destroy it
/// before the engine, once the scene's objects are gone (their colliders and agents leave).
class EngineSystems {
 public:
  EngineSystems() = default;
  EngineSystems(EngineSystems&&) = default;
  EngineSystems& operator=(EngineSystems&&) = default;
  ~EngineSystems() { reset(); }
  void reset() {
    while (!attached_.empty()) attached_.pop_back();
  }
  void add(std::shared_ptr<void> system) { attached_.push_back(std::move(system)); }

 private:
  std::vector<std::shared_ptr<void>> attached_;
};

namespace {
// Internal to each program's files: which subsystems exist depends on what the program links,
// so every file that wires an engine gets the wiring its own build has.

/// Physics first (ray casts, triggers, picking), then navigation (it steps after physics and
/// walks on its colliders), then animation.
[[maybe_unused]] EngineSystems attachEngineSystems([[maybe_unused]] Engine& engine) {
  EngineSystems systems;
#if QUILL_WITH_PHYSICS
  systems.add(std::shared_ptr<PhysicsRuntime>(attachPhysics(engine)));
#endif
#if QUILL_WITH_NAV
  systems.add(std::shared_ptr<NavRuntime>(attachNav(engine)));
#endif
#if QUILL_WITH_ANIM
  systems.add(std::shared_ptr<AnimationRuntime>(attachAnimation(engine)));
#endif
  return systems;
}

}  // namespace

}  // namespace engine
