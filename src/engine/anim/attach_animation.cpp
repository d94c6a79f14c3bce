// The animation step of the frame: animators, then clip players, in scene order.
#include "engine/anim/attach_animation.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace engine {

struct AnimationRuntime::System : FrameSystem {
  explicit System(AnimationRuntime& r) : runtime(r) {}
  void animate(float dt) override { runtime.step(dt); }
  AnimationRuntime& runtime;
};

AnimationRuntime::AnimationRuntime(Engine& engine)
    : engine_(engine), system_(std::make_unique<System>(*this)) {
  engine_.addSystem(*system_);
}

AnimationRuntime::~AnimationRuntime() {
  engine_.removeSystem(*system_);
}

void AnimationRuntime::step(float dt) {
  Scene& scene = engine_.scene();
  // Only started components on active objects play; one created during this frame's updates
  // waits for its start() in the next frame.
  for (Animator* a : scene.findAll<Animator>()) {
    if (a->started() && a->enabled()) a->animate(dt);
  }
  for (Animation* a : scene.findAll<Animation>()) {
    if (a->started() && a->enabled()) a->animate(dt);
  }
}

std::unique_ptr<AnimationRuntime> attachAnimation(Engine& engine) {
  return std::make_unique<AnimationRuntime>(engine);
}

}  // namespace engine
