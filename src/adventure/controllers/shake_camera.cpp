// The orbit camera's shake.
#include "adventure/controllers/shake_camera.h"

#include <cmath>

#include "adventure/common/component_lookup.h"
#include "adventure/controllers/orbit_game_object.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace adventure {

QUILL_COMPONENT(ShakeCamera);

namespace {

// The game's shakes go through this from the start (character and skill code cannot see the
// camera rig).
const bool kShakerInstalled = [] {
  setCameraShaker(&ShakeCamera::Shake);
  return true;
}();

}  // namespace

void ShakeCamera::reflect(engine::Reflect<ShakeCamera>& r) {
  r.field("Magnitude", &ShakeCamera::Magnitude).field("Duration", &ShakeCamera::Duration);
}

void ShakeCamera::Shake(engine::Scene& scene, float magnitude, float duration) {
  OrbitGameObject* orbit = scene.findFirst<OrbitGameObject>();
  if (!orbit) return;
  ShakeCamera& shake = orbit->gameObject().addComponent<ShakeCamera>();
  shake.Magnitude = magnitude;
  shake.Duration = duration;
}

void ShakeCamera::update() {
  Duration -= engine().time().deltaTime;
  if (auto* orbit = gameObject().getComponent<OrbitGameObject>()) {
    orbit->ShakeVal.y =
        static_cast<float>(std::sin(1000.0 * engine().time().time)) * Duration * Magnitude;
  }
  if (Duration < 0.0f) gameObject().removeComponent(*this);
}

void ShakeCamera::onDisable() {
  // The camera comes to rest where it belongs once the shake is over.
  if (auto* orbit = gameObject().getComponent<OrbitGameObject>()) orbit->ShakeVal.y = 0.0f;
}

}  // namespace adventure
