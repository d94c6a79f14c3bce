// The push of an explosion on a loose body.
#include "adventure/skills/explosion_force.h"

#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/transform.h"

namespace adventure {

// Measures how far the object's body lies from the centre, scales the force down with that
// distance and hands the body a single push.
bool addExplosionForce(engine::GameObject& object, float force, glm::vec3 centre, float radius,
                       float upwardsModifier) {
  auto* body = object.getComponent<engine::Rigidbody>();
  if (!body || body->isKinematic || radius <= 0.0f) return false;
  const glm::vec3 at = object.transform().position();
  const float distance = glm::length(at - centre);
  if (distance > radius) return false;
  // Only the aim uses the lowered centre; the falloff uses the real one, so force 100 at distance
  // 4 of radius 10 gives 60.
  glm::vec3 away = at - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
  if (glm::length(away) < 1e-6f) away = glm::vec3(0.0f, 1.0f, 0.0f);
  body->addForce(glm::normalize(away) * force * (1.0f - distance / radius));
  return true;
}

}  // namespace adventure
