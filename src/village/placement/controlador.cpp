// The height band.
#include "village/placement/controlador.h"

#include <algorithm>

#include "engine/game_object.h"

namespace village {

// Clamps the local y of placa on every update and leaves x and z alone, so 7.5 becomes 6.
QUILL_COMPONENT(controlador);

void controlador::update() {
  if (!placa) return;
  engine::Transform& t = placa->transform();
  glm::vec3 p = t.localPosition();
  p.y = std::clamp(p.y, 1.0f, 6.0f);
  // A height already in the band causes no write.
  if (p != t.localPosition()) t.setLocalPosition(p);
}

}  // namespace village
