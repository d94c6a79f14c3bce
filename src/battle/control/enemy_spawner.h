// EnemySpawner: sends the opponent's units in waves from the spawn points, each wave larger.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace battle {

class EnemySpawner : public engine::Component {
 public:
  std::vector<std::string> enemies;  ///< opponent unit prefabs
  int startEnemyCount = 1;           ///< units in the first wave
  float spawnWait = 1.0f;            ///< seconds between units
  int waveWait = 10;                 ///< seconds between waves
  int startWait = 5;                 ///< seconds before the first wave
  int extraEnemiesPerWave = 0;
  bool randomSpawnPositions = false;
  int currentSpawnPosition = 0;

  void start() override;

  static void reflect(engine::Reflect<EnemySpawner>& r) {
    r.field("enemies", &EnemySpawner::enemies)
        .field("startEnemyCount", &EnemySpawner::startEnemyCount)
        .field("spawnWait", &EnemySpawner::spawnWait)
        .field("waveWait", &EnemySpawner::waveWait)
        .field("startWait", &EnemySpawner::startWait)
        .field("extraEnemiesPerWave", &EnemySpawner::extraEnemiesPerWave)
        .field("randomSpawnPositions", &EnemySpawner::randomSpawnPositions)
        .field("currentSpawnPosition", &EnemySpawner::currentSpawnPosition);
  }

 private:
  void wave();
  void spawn(int left);
  std::vector<engine::ObjectRef> spawnObjects_;
  engine::ObjectRef enemyParent_;
};

}  // namespace battle
