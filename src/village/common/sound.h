// Playing a sound object from game code, the one way every village component does it.
#pragma once

#include "engine/object_ref.h"

namespace village {

/// What playSound does with a sound object that has no playable audio source.
enum class WithoutAudio {
  Nothing,    ///< it stays as it is
  ShowAgain,  ///< it is hidden and shown again, so it reads as shown afterwards
};

/// Plays the sound of `source` through the "play" operation of its "AudioSource" component.
/// The audio source is looked up by its registered name, so the game code does not depend
/// on how the engine implements sound. A missing object plays nothing; an object without a
/// playable audio source is treated as `withoutAudio` says.
void playSound(const engine::ObjectRef& source, WithoutAudio withoutAudio = WithoutAudio::Nothing);

}  // namespace village
