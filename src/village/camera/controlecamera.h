// A plain touch camera: one finger slides its object, two fingers dolly the main camera.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace village {

class controlecamera : public engine::Component {
 public:
  float PanSpeed = 0.025f;   ///< world units per pixel of finger movement
  float PinchSpeed = 0.05f;  ///< world units per pixel of finger spread

  void update() override;

  static void reflect(engine::Reflect<controlecamera>& r) {
    r.field("PanSpeed", &controlecamera::PanSpeed).field("PinchSpeed", &controlecamera::PinchSpeed);
  }
};

}  // namespace village
