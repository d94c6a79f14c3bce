// The opponent's waves.
#include "battle/control/enemy_spawner.h"

#include "battle/state/battle_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/spawning.h"

namespace battle {

QUILL_COMPONENT(EnemySpawner);

void EnemySpawner::start() {
  for (engine::GameObject* o : scene().findAllWithTag("Enemy spawn position")) {
    spawnObjects_.emplace_back(o);
  }
  enemyParent_ = &scene().createObject("Enemies");
  // Without templates or spawn points there is nothing to place from.
  if (enemies.empty() || spawnObjects_.empty()) {
    engine::log("EnemySpawner: no enemies or no spawn positions; no waves");
    return;
  }
  startRoutine(startWait, [this] { wave(); });
}

void EnemySpawner::wave() {
  spawn(startEnemyCount);
}

void EnemySpawner::spawn(int left) {
  if (left <= 0) {
    if (!randomSpawnPositions) {
      currentSpawnPosition = (currentSpawnPosition + 1) % static_cast<int>(spawnObjects_.size());
    }
    startEnemyCount += extraEnemiesPerWave;
    startRoutine(waveWait, [this] { wave(); });
    return;
  }
  engine::Random& rnd = engine().random();
  const std::string& prefab = enemies[rnd.range(0, static_cast<int>(enemies.size()))];
  if (currentSpawnPosition < 0 || currentSpawnPosition >= static_cast<int>(spawnObjects_.size())) {
    currentSpawnPosition = 0;
  }
  engine::Spawning* spawning = engine().findService<engine::Spawning>();
  if (engine::GameObject* point = spawnObjects_[currentSpawnPosition].get()) {
    if (!spawning || !spawning->shared()) {
      scene().instantiate(prefab, point->transform().position(), point->transform().rotation(),
                          enemyParent_.get());
    } else if (spawning->spawnsHere()) {
      // A co-op game's wave (the adventure's field): the server's copies, on every peer and
      // outside the "Enemies" parent, which the other peers do not share.
      spawning->spawn(prefab, point->transform().position(), point->transform().rotation());
    }
    if (auto* state = engine().findService<BattleState>()) ++state->changes;
  }
  if (randomSpawnPositions) {
    currentSpawnPosition = rnd.range(0, static_cast<int>(spawnObjects_.size()));
  }
  startRoutine(spawnWait, [this, left] { spawn(left - 1); });
}

}  // namespace battle
