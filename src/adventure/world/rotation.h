// A spinning object (a pickup, a sign): turns at a fixed rate.
#pragma once

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// Turns its object by RotationAxis x frame time (degrees about x, y, z) every frame.
class Rotation : public engine::Component {
 public:
  glm::vec3 RotationAxis{0.0f};  ///< degrees per second about each axis

  void update() override;

  static void reflect(engine::Reflect<Rotation>& r) {
    r.field("RotationAxis", &Rotation::RotationAxis);
  }
};

}  // namespace adventure
