// The do-nothing base of everything that can be hurt.
#include "adventure/character/damage_manager.h"

#include "engine/data/registry.h"

namespace adventure {

QUILL_COMPONENT(DamageManager);

int DamageManager::ApplayDamage(int, glm::vec3, engine::GameObject*) {
  return 0;
}

void DamageManager::AddParticle(glm::vec3) {}

}  // namespace adventure
