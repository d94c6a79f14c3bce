// A label that drifts away in the world: its goal moves and speeds up, the object eases after.
#pragma once

#include <glm/vec3.hpp>

#include "adventure/character/floating_text.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// Every frame the goal moves by PositionDirection x frame time, PositionDirection grows by
/// PositionMult x frame time, and the object moves halfway to the goal.
class Floating3D : public engine::Component {
 public:
  glm::vec3 PositionMult{0.0f};                     ///< growth of the direction per second
  glm::vec3 PositionDirection{0.0f};                ///< the goal's speed, units per second
  glm::vec3 positionTemp{0.0f};                     ///< the goal (the position at start)
  engine::ComponentRef<FloatingText> floatingtext;  ///< the label on the same object

  void awake() override;  // the own object's FloatingText when none is set
  void start() override;
  void update() override;

  static void reflect(engine::Reflect<Floating3D>& r) {
    r.field("PositionMult", &Floating3D::PositionMult)
        .field("PositionDirection", &Floating3D::PositionDirection)
        .field("positionTemp", &Floating3D::positionTemp)
        .field("floatingtext", &Floating3D::floatingtext);
  }
};

}  // namespace adventure
