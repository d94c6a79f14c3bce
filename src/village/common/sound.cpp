// Sound objects play through the registered audio source type, looked up by name.
#include "village/common/sound.h"

#include <optional>

#include "engine/game_object.h"
#include "engine/object_calls.h"

namespace village {

void playSound(const engine::ObjectRef& source, WithoutAudio withoutAudio) {
  if (engine::playSoundOf(source)) return;
  if (withoutAudio == WithoutAudio::ShowAgain) {
    if (engine::GameObject* object = source.get()) {
      object->setActive(false);
      object->setActive(true);
    }
  }
}

}  // namespace village
