// Attaching physics to an engine: the Bullet world as the PhysicsWorld service, its frame
// step, and touch picking through the main camera.
#pragma once

#include <memory>

namespace engine {

class Engine;
class BulletWorld;

/// Owns the physics of one engine while it lives. Destroy it before the engine: its
/// destructor takes the frame step and the picker out again and leaves an empty world behind
/// as the service, so components asking for physics afterwards see no hits instead of a
/// dangling world.
class PhysicsRuntime {
 public:
  explicit PhysicsRuntime(Engine& engine);
  ~PhysicsRuntime();
  PhysicsRuntime(const PhysicsRuntime&) = delete;
  PhysicsRuntime& operator=(const PhysicsRuntime&) = delete;

  BulletWorld& world();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

/// Creates the physics world for `engine`, provides it as service<engine::PhysicsWorld>(),
/// and registers its frame step and the object picker.
std::unique_ptr<PhysicsRuntime> attachPhysics(Engine& engine);

}  // namespace engine
