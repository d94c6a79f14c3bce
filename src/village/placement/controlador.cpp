// The height band.
#include "village/placement/controlador.h"

#include "engine/game_object.h"

namespace village {

QUILL_COMPONENT(controlador);

void controlador::update() {
  if (!placa) return;
  glm::vec3& p = placa->transform().localPosition;
  if (p.y > 6.0f) p.y = 6.0f;
  if (p.y < 1.0f) p.y = 1.0f;
}

}  // namespace village
