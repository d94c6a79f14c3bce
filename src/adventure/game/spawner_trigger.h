// A zone that spawns things (monsters, loot) around itself when the hero walks in.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// Spawns SpawnNum copies of ObjectSpawn when a hero enters.
class SpawnerTrigger : public engine::Component {
 public:
  std::string ObjectSpawn;         ///< prefab to spawn ("" none)
  bool DestroyAfterActive = true;  ///< the trigger goes after its first hero
  float Duration = 3.0f;           ///< seconds each copy lives (0: stays)
  int radius = 1;                  ///< copies land at whole offsets in [-radius, radius)
  int SpawnNum = 1;

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflect<SpawnerTrigger>& r) {
    r.field("ObjectSpawn", &SpawnerTrigger::ObjectSpawn)
        .field("DestroyAfterActive", &SpawnerTrigger::DestroyAfterActive)
        .field("Duration", &SpawnerTrigger::Duration)
        .field("radius", &SpawnerTrigger::radius)
        .field("SpawnNum", &SpawnerTrigger::SpawnNum);
  }

 private:
  bool spent_ = false;
};

}  // namespace adventure
