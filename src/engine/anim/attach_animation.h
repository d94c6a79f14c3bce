// Attaching animation to an engine: every Animator and Animation steps once a frame, after
// the delayed routines and before the late updates.
#pragma once

#include <memory>

namespace engine {

class Engine;

/// Owns the animation step of one engine while it lives; destroy it before the engine.
class AnimationRuntime {
 public:
  explicit AnimationRuntime(Engine& engine);
  ~AnimationRuntime();
  AnimationRuntime(const AnimationRuntime&) = delete;
  AnimationRuntime& operator=(const AnimationRuntime&) = delete;

  /// Steps every running Animator, then every running Animation, by `dt` scaled seconds.
  void step(float dt);

 private:
  struct System;
  Engine& engine_;
  std::unique_ptr<System> system_;
};

/// Registers the animation step with `engine`'s frame.
std::unique_ptr<AnimationRuntime> attachAnimation(Engine& engine);

}  // namespace engine
