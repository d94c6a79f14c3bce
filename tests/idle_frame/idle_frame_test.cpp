// An idle frame allocates nothing: this program replaces the global operator new with one
// that counts the main thread's allocations while a test asks it to, and steps scenes in
// which components update but nothing is created or destroyed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/engine.h"
#include "engine/physics/attach_physics.h"
#include "engine/physics/collider.h"
#include "support/game_harness.h"

namespace {
// Only the counting thread counts: the save's writer thread allocates its own batches.
thread_local bool tlCounting = false;
thread_local long tlAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (tlCounting) ++tlAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
// Every form is replaced, so that each delete meets the malloc of its own new.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (tlCounting) ++tlAllocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void* operator new(std::size_t size, std::align_val_t align) {
  if (tlCounting) ++tlAllocations;
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return ::operator new(size, align);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

/// Allocations made by fn on this thread.
template <class Fn>
long allocationsIn(Fn&& fn) {
  tlAllocations = 0;
  tlCounting = true;
  fn();
  tlCounting = false;
  return tlAllocations;
}

/// Reads world values, looks things up and moves itself a little, as game code does.
class Wanderer : public engine::Component {
 public:
  float phase = 0.0f;
  void update() override {
    phase += engine().time().deltaTime;
    glm::vec3 p = transform().localPosition();
    p.x = std::sin(phase);
    transform().setLocalPosition(p);
    sum += transform().position().y + transform().forward().z;
    for (engine::GameObject* o : scene().findAllWithTag("Marker"))
      sum += o->transform().position().x;
    if (auto* c = scene().findFirst<engine::Collider>()) sum += c->radius;
    if (scene().findById(gameObject().id()) != &gameObject()) sum = -1;
  }
  float sum = 0.0f;
};

TEST(IdleFrame, AnIdleSceneWithPhysicsAllocatesNothingPerFrame) {
  engine::Engine e{engine::EngineConfig{}};
  auto physics = engine::attachPhysics(e);
  for (int i = 0; i < 200; ++i) {
    engine::GameObject& root = e.scene().createObject("root" + std::to_string(i));
    root.setTag(i % 3 == 0 ? "Marker" : "Untagged");
    root.transform().setLocalPosition({float(i % 20) * 3.0f, 0, float(i / 20) * 3.0f});
    root.addComponent<engine::Collider>();
    engine::GameObject& child = e.scene().createObject("child", &root);
    child.transform().setLocalPosition({0, 1, 0});
    child.addComponent<engine::Collider>().type = "sphere";
    if (i % 4 == 0) child.addComponent<Wanderer>();
  }
  for (int i = 0; i < 10; ++i) e.tick(1.0 / 60.0);  // warm-up: starts, first syncs, lists
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_EQ(allocationsIn([&] { e.tick(1.0 / 60.0); }), 0) << "frame " << frame;
  }
}

TEST(IdleFrame, TheVillageAllocatesNothingPerFrame) {
  testing_support::GameHarness g;
  ASSERT_TRUE(g.load("gameplay"));
  g.step(120);  // warm-up: starts, first writes of every key, the save's first batches
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_EQ(allocationsIn([&] { g.step(); }), 0) << "frame " << frame;
  }
}

}  // namespace
