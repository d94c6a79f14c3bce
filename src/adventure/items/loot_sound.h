// Playing a sound object of loot and props that are about to be removed: the sound is taken
// out of the removed object first, so it is not cut off with it.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/object_ref.h"

namespace adventure {

/// Plays the sound object while `leaving` is being removed: a sound inside `leaving` is first
/// moved out of it to `at` and removed itself after `seconds`; another one plays where it is.
void playSoundLeaving(const engine::ObjectRef& sound, engine::GameObject& leaving, glm::vec3 at,
                      double seconds = 3.0);
/// Plays one sound of the list, chosen at random; nothing for an empty list.
void playRandomSound(const std::vector<engine::ObjectRef>& sounds);
/// Plays the sound object where it is (it stays with its parent).
void playSound(const engine::ObjectRef& sound);

}  // namespace adventure
