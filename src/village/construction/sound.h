// Playing a sound object from game code: the object's AudioSource, when it has one.
#pragma once

#include "engine/object_ref.h"

namespace village {

/// Plays the sound on `source` (its "AudioSource" component's play operation). A missing
/// object, or one without a playable audio source, plays nothing.
void playSound(const engine::ObjectRef& source);

}  // namespace village
