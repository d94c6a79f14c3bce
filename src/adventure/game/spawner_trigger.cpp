// Spawning around the trigger when a hero walks in.
#include "adventure/game/spawner_trigger.h"

#include "adventure/controllers/markers.h"
#include "adventure/saves/player_save.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/spawning.h"

namespace adventure {

QUILL_COMPONENT(SpawnerTrigger);

void SpawnerTrigger::onTriggerEnter(engine::Collider& other) {
  const engine::GameObject& body = other.gameObject();
  if (spent_ || (!body.getComponent<PlayerManager>() && !body.getComponent<PlayerSave>())) return;
  if (DestroyAfterActive) {
    // Removal waits for the frame's end: a second hero in the same step spawns nothing more.
    spent_ = true;
    scene().destroy(gameObject());
  }
  if (ObjectSpawn.empty()) return;
  // In a co-op game the server alone spawns, through the session, so every peer has the same
  // monsters (the server's, which it moves, hurts and kills); a client's own copies would be
  // ghosts nobody else sees and that never die.
  engine::Spawning* spawning = engine().findService<engine::Spawning>();
  if (spawning && !spawning->spawnsHere()) return;
  const glm::vec3 at = transform().position();
  for (int i = 0; i < SpawnNum; ++i) {
    auto& rnd = engine().random();
    const float dx = static_cast<float>(rnd.range(-radius, radius));
    const float dz = static_cast<float>(rnd.range(-radius, radius));
    const glm::vec3 where = at + glm::vec3(dx, 0.0f, dz);
    engine::GameObject* copy =
        spawning && spawning->shared()
            ? spawning->spawn(ObjectSpawn, where, transform().rotation())
            : scene().instantiate(ObjectSpawn, where, transform().rotation());
    if (copy && Duration > 0) scene().destroy(*copy, Duration);
  }
}

}  // namespace adventure
