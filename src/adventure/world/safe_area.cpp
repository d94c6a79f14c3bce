// The safe zone.
#include "adventure/world/safe_area.h"

#include <algorithm>

#include "adventure/controllers/ai_character_controller.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace adventure {

// Filters trigger contacts by tag and acts on the matches.
QUILL_COMPONENT(SafeArea);

void SafeArea::onTriggerStay(engine::Collider& other) {
  engine::GameObject& o = other.gameObject();
  if (std::find(UnableTag.begin(), UnableTag.end(), o.tag()) == UnableTag.end()) return;
  // An object without this controller is still pushed back below.
  if (auto* ai = o.getComponent<AICharacterController>()) ai->ObjectTarget = {};
  engine::Transform& t = o.transform();
  // Not scaled by time: 20 steps move it one unit.
  t.setPosition(t.position() - t.forward() * kPushBack);
}

}  // namespace adventure
