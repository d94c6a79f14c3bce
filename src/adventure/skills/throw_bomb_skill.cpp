// A thrown bomb with a fuse.
#include "adventure/skills/throw_bomb_skill.h"

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/routines.h"
#include "engine/scene.h"

namespace adventure {

// One push at start throws the object, and one delayed routine ends it.
QUILL_COMPONENT(ThrowBombSkill);

void ThrowBombSkill::reflect(engine::Reflect<ThrowBombSkill>& r) {
  r.field("Dulation", &ThrowBombSkill::Dulation)
      .field("DamageSkill", &ThrowBombSkill::DamageSkill)
      .field("Force", &ThrowBombSkill::Force);
}

void ThrowBombSkill::start() {
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
    // The sum is not normalised: a level facing gives a length of about 1.41, so a Force of 300
    // pushes with about 424.
    const glm::vec3 throwDirection = transform().forward() + glm::vec3(0.0f, 1.0f, 0.0f);
    body->addForce(throwDirection * Force);
    body->addTorque(throwDirection * Force);
  }
  startRoutine(Dulation, [this] {
    // The position is read before the object is destroyed.
    if (!DamageSkill.empty()) scene().instantiate(DamageSkill, transform().position());
    scene().destroy(gameObject());
  });
}

}  // namespace adventure
