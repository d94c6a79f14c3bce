// Overlap relocation of the selected building.
#include "village/placement/checkposition.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "village/placement/random_spot.h"

namespace village {

QUILL_COMPONENT(checkposition);

void checkposition::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("predio")) return;
  // Only the building being moved jumps, never the one it was dropped on.
  if (!seta || !seta->activeInHierarchy()) return;
  const glm::vec3 spot = randomSpot(engine().random(), kVillageSpots);
  x = spot.x;
  y = spot.y;
  z = spot.z;
  if (casa) casa->transform().setLocalPosition(spot);
}

}  // namespace village
