// Switching the battle spawners of a scene.
#include "adventure/game/disable_spawner.h"

#include "engine/data/registry.h"
#include "engine/scene.h"

namespace adventure {

QUILL_COMPONENT(DisableSpawner);

void DisableSpawner::start() {
  // The spawner is the battle's component: found by its registered name, so a build without
  // the battle simply has none.
  const engine::ComponentType* type = engine::ComponentRegistry::global().find("EnemySpawner");
  spawners_.clear();
  if (type)
    for (engine::Component* c : scene().findAllOfType(type->type).toVector())
      spawners_.emplace_back(&c->gameObject());
  ActiveEnemySpawner(false);
}

void DisableSpawner::ActiveEnemySpawner(bool eneble) {
  for (auto& s : spawners_)
    if (engine::GameObject* o = s.get()) o->setActive(eneble);
}

}  // namespace adventure
