// The spinning object.
#include "adventure/world/rotation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"

namespace adventure {

QUILL_COMPONENT(Rotation);

void Rotation::update() {
  // A turn about the object's own axes, added to the one it has.
  const glm::vec3 step = glm::radians(RotationAxis * engine().time().deltaTime);
  transform().setLocalRotation(transform().localRotation() * glm::quat(step));
}

}  // namespace adventure
