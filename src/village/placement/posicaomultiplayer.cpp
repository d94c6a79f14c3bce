// Random layout of an opponent village.
#include "village/placement/posicaomultiplayer.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "village/placement/random_spot.h"

namespace village {

// Draws a spot at start and again on each trigger contact with an object tagged predio, then moves
// casa there. x, y and z record the draw even when casa is unset.
QUILL_COMPONENT(posicaomultiplayer);

void posicaomultiplayer::start() {
  relocate();
}

void posicaomultiplayer::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("predio")) relocate();
}

void posicaomultiplayer::relocate() {
  const glm::vec3 spot = randomSpot(engine().random(), kOpponentSpots);
  x = spot.x;
  y = spot.y;
  z = spot.z;
  if (casa) casa->transform().setLocalPosition(spot);
}

}  // namespace village
