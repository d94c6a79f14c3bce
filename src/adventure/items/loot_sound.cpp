// Sounds of loot and props.
#include "adventure/items/loot_sound.h"

#include "engine/engine.h"
#include "engine/object_calls.h"

namespace adventure {

// Plays loot sounds so that they outlast the object being removed: a sound object found under
// `leaving` is detached, moved and given its own removal time, while one elsewhere just plays. An
// unset sound is skipped.
void playSoundLeaving(const engine::ObjectRef& sound, engine::GameObject& leaving, glm::vec3 at,
                      double seconds) {
  engine::GameObject* s = sound.get();
  if (!s) return;
  bool inside = false;
  for (engine::GameObject* o = s; o && !inside; o = o->parent()) inside = o == &leaving;
  if (!inside) {
    engine::playSoundOf(sound);
    return;
  }
  // Detached first, so that the local position set next is a position in the world.
  s->setParent(nullptr, false);
  s->transform().setLocalPosition(at);
  engine::playSoundOf(sound);
  s->scene().destroy(*s, seconds);
}

void playRandomSound(const std::vector<engine::ObjectRef>& sounds) {
  if (sounds.empty()) return;
  for (const engine::ObjectRef& s : sounds) {
    if (engine::GameObject* o = s.get()) {
      // The first object that resolves only lends its scene's generator; the draw covers the whole
      // list.
      const int i = o->scene().engine().cosmeticRandom().range(0, static_cast<int>(sounds.size()));
      engine::playSoundOf(sounds[static_cast<std::size_t>(i)]);
      return;
    }
  }
}

void playSound(const engine::ObjectRef& sound) {
  engine::playSoundOf(sound);
}

}  // namespace adventure
