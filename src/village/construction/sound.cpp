// Sounds are played through the registered audio source type, looked up by name, so the game
// code does not depend on how the engine implements audio.
#include "village/construction/sound.h"

#include <optional>

#include "engine/data/registry.h"
#include "engine/game_object.h"

namespace village {

void playSound(const engine::ObjectRef& source) {
  engine::GameObject* object = source.get();
  if (!object) return;
  engine::Component* audio = object->getComponent("AudioSource");
  if (audio && audio->type() && audio->type()->method("play")) {
    engine::invokeMethod(*audio, "play", std::nullopt);
    return;
  }
  object->setActive(false);
  object->setActive(true);
}

}  // namespace village
