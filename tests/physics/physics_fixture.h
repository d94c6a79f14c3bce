// A headless engine with physics attached, scenes built from inline JSON, and a component
// that records the trigger, contact and touch calls it gets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "engine/physics/attach_physics.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"

namespace physics_test {

/// Records "event:other" for every physics call on its object; hooks may act in a call.
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> events;
  /// Also written to, for tests that outlive the object.
  std::vector<std::string>* journal = nullptr;
  std::function<void(const std::string& event, engine::Collider& other)> onEvent;
  engine::Collision lastCollision;

  int count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e.rfind(event + ":", 0) == 0 ? 1 : 0;
    return n;
  }
  void onTriggerEnter(engine::Collider& c) override { note("triggerEnter", c); }
  void onTriggerStay(engine::Collider& c) override { note("triggerStay", c); }
  void onTriggerExit(engine::Collider& c) override { note("triggerExit", c); }
  void onCollisionEnter(const engine::Collision& c) override {
    lastCollision = c;
    note("collisionEnter", *c.collider);
  }
  void onCollisionExit(const engine::Collision& c) override { note("collisionExit", *c.collider); }
  void onMouseDown() override { events.push_back("mouseDown:"); }

 private:
  void note(const std::string& event, engine::Collider& other) {
    events.push_back(event + ":" + other.gameObject().name());
    if (journal) journal->push_back(events.back());
    if (onEvent) onEvent(event, other);
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  PhysicsFixture()
      : engine(engine::EngineConfig{QUILL_ASSET_DIR, 7, 800, 600}),
        runtime(engine::attachPhysics(engine)) {}
  ~PhysicsFixture() override { runtime.reset(); }

  /// Adds the objects of an inline scene ({"objects": [...]}).
  void load(const std::string& json) {
    engine::SceneLoader(engine.scene(), engine.assets())
        .loadDocument(nlohmann::json::parse(json), "inline scene");
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.tick(kFrame);
  }
  engine::GameObject& get(const std::string& name) {
    engine::GameObject* o = engine.scene().find(name);
    if (!o) throw std::runtime_error("no object '" + name + "'");
    return *o;
  }
  engine::PhysicsWorld& world() { return engine.service<engine::PhysicsWorld>(); }
  ContactLog& log(const std::string& name) {
    engine::GameObject& o = get(name);
    if (auto* l = o.getComponent<ContactLog>()) return *l;
    return o.addComponent<ContactLog>();
  }

  engine::Engine engine;
  std::unique_ptr<engine::PhysicsRuntime> runtime;
};

}  // namespace physics_test
