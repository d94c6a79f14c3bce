// The push of an explosion on a loose body: away from the centre, strongest at the centre,
// nothing at the edge, lifted by an upward bias.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace adventure {

/// Pushes the object's non-kinematic rigidbody (if any) away from `centre` with `force`
/// falling off linearly to nothing at `radius`; the push is aimed as if the centre lay
/// `upwardsModifier` lower, so bodies are thrown up as well as out. False without a body.
bool addExplosionForce(engine::GameObject& object, float force, glm::vec3 centre, float radius,
                       float upwardsModifier);

}  // namespace adventure
