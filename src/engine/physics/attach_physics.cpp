// The physics runtime: the world's frame step, touch picking and the service hand-over.
#include "engine/physics/attach_physics.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics/bullet_world.h"

namespace engine {

void linkPhysicsComponents();  // physics_components.cpp

namespace {

/// What components see as the physics world once the runtime is gone: nothing to hit.
class EmptyPhysicsWorld : public PhysicsWorld {
 public:
  bool raycast(const Ray&, RaycastHit&, float, LayerMask, bool) override { return false; }
  std::vector<RaycastHit> raycastAll(const Ray&, float, LayerMask, bool) override { return {}; }
  std::vector<Collider*> overlapSphere(const glm::vec3&, float, LayerMask) override { return {}; }
  glm::vec3 gravity() const override { return gravity_; }
  void setGravity(const glm::vec3& g) override { gravity_ = g; }

 private:
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

EmptyPhysicsWorld& emptyWorld() {
  static EmptyPhysicsWorld world;
  return world;
}

}  // namespace

struct PhysicsRuntime::Parts : FrameSystem, Picker {
  Engine& engine;
  BulletWorld world;

  explicit Parts(Engine& e) : engine(e), world(e.scene()) {}

  void physicsStep(float dt) override { world.step(dt); }
  void sceneChanged() override { world.dropDeadBodies(); }

  /// The object whose collider is first under the screen point, seen from the main camera;
  /// objects on the layer rays ignore are looked through.
  GameObject* pick(glm::vec2 screenPoint) override {
    Camera* camera = Camera::main(engine.scene());
    if (!camera) return nullptr;
    RaycastHit hit;
    if (!world.raycast(camera->screenPointToRay(screenPoint), hit, camera->farClip, kAllLayers,
                       true)) {
      return nullptr;
    }
    return hit.gameObject;
  }
};

PhysicsRuntime::PhysicsRuntime(Engine& engine) : parts_(std::make_unique<Parts>(engine)) {
  linkPhysicsComponents();
  engine.provide<PhysicsWorld>(parts_->world);
  engine.addSystem(*parts_);
  engine.setPicker(parts_.get());
}

PhysicsRuntime::~PhysicsRuntime() {
  Engine& engine = parts_->engine;
  engine.removeSystem(*parts_);
  if (engine.picker() == parts_.get()) engine.setPicker(nullptr);
  if (engine.findService<PhysicsWorld>() == &parts_->world) {
    engine.provide<PhysicsWorld>(emptyWorld());
  }
}

BulletWorld& PhysicsRuntime::world() {
  return parts_->world;
}

std::unique_ptr<PhysicsRuntime> attachPhysics(Engine& engine) {
  return std::make_unique<PhysicsRuntime>(engine);
}

}  // namespace engine
