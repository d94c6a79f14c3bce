// The camera shake: a short vertical tremble of the orbit camera, fading out over its
// duration (melee hits on the followed hero, shock waves).
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace engine {
class Scene;
}

namespace adventure {

/// Added to the orbit camera for one shake; removes itself when the shake has run out.
class ShakeCamera : public engine::Component {
 public:
  float Magnitude = 1.0f;
  float Duration = 1.0f;  ///< seconds left

  void update() override;
  void onDisable() override;

  /// Shakes the scene's orbit camera, if there is one, by `magnitude` for `duration` s.
  static void Shake(engine::Scene& scene, float magnitude, float duration);

  static void reflect(engine::Reflect<ShakeCamera>& r);
};

}  // namespace adventure
