// Sound objects play through the registered audio source type, looked up by name.
#include "village/common/sound.h"

#include <optional>

#include "engine/data/registry.h"
#include "engine/game_object.h"

namespace village {

void playSound(const engine::ObjectRef& source, WithoutAudio withoutAudio) {
  engine::GameObject* object = source.get();
  if (!object) return;
  engine::Component* audio =
      engine::findCallTarget(*object, "AudioSource", "play", engine::CallSearch::Object);
  const engine::MethodInfo* play = audio && audio->type() ? audio->type()->method("play") : nullptr;
  if (play && play->arg == engine::MethodInfo::Arg::None) {
    play->invoke(*audio, std::nullopt);
    return;
  }
  if (withoutAudio == WithoutAudio::ShowAgain) {
    object->setActive(false);
    object->setActive(true);
  }
}

}  // namespace village
