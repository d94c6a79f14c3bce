// Removing a finished skill object once its effect has played.
#include "adventure/skills/skill_lifetime.h"

#include "engine/scene.h"

namespace adventure {

QUILL_COMPONENT(SkillLifetime);

void SkillLifetime::start() {
  scene().destroy(gameObject(), LifeTime);
}

}  // namespace adventure
