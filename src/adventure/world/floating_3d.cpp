// The drifting label.
#include "adventure/world/floating_3d.h"

#include "engine/engine.h"

namespace adventure {

// Chases a moving goal that start() places on the object itself.
QUILL_COMPONENT(Floating3D);

void Floating3D::awake() {
  if (floatingtext) return;
  if (auto* text = gameObject().getComponent<FloatingText>()) floatingtext = text;
}

void Floating3D::start() {
  positionTemp = transform().position();
}

void Floating3D::update() {
  const float dt = engine().time().deltaTime;
  positionTemp += PositionDirection * dt;
  // Grown after the goal has moved, so this frame's step still used the old speed, and the change
  // shows from the next.
  PositionDirection += PositionMult * dt;
  const glm::vec3 at = transform().position();
  transform().setPosition(at + (positionTemp - at) * 0.5f);
}

}  // namespace adventure
