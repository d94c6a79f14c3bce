// Playing a sound object from game code.
#pragma once

#include "engine/object_ref.h"

namespace village {

/// Plays the sound of `source`: through its "AudioSource" component's play operation when it
/// has one; otherwise the object is shown anew (a sound object plays when it is shown, as the
/// producers' sounds do). A missing object plays nothing.
void playSound(const engine::ObjectRef& source);

}  // namespace village
