// The navigation runtime: the frame step, the build at scene load and the service hand-over.
#include "engine/nav/attach_nav.h"

#include "engine/engine.h"
#include "engine/nav/nav_world.h"

namespace engine {

void linkNavComponents();  // nav_components.cpp

namespace {

NavWorld& emptyWorld() {
  static NavWorld world(nullptr);
  return world;
}

}  // namespace

struct NavRuntime::Parts : FrameSystem {
  Engine& engine;
  NavWorld world;

  explicit Parts(Engine& e) : engine(e), world(&e.scene()) {}

  // Navigation moves with the physics step, on scaled time (time scale 0 stands every agent
  // still), so that the frame's updates see where the agents stand now.
  void physicsStep(float dt) override { world.step(dt); }
  void sceneChanged() override {
    world.reset();
    world.build();
  }
};

NavRuntime::NavRuntime(Engine& engine) : parts_(std::make_unique<Parts>(engine)) {
  linkNavComponents();
  engine.provide<NavWorld>(parts_->world);
  engine.addSystem(*parts_);
}

NavRuntime::~NavRuntime() {
  Engine& engine = parts_->engine;
  engine.removeSystem(*parts_);
  if (engine.findService<NavWorld>() == &parts_->world) engine.provide<NavWorld>(emptyWorld());
}

NavWorld& NavRuntime::world() {
  return parts_->world;
}

std::unique_ptr<NavRuntime> attachNav(Engine& engine) {
  return std::make_unique<NavRuntime>(engine);
}

}  // namespace engine
