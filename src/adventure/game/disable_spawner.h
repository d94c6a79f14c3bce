// The switch of a scene's battle spawners: hidden at start, shown or hidden on request.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// Hides every EnemySpawner object at start; ActiveEnemySpawner shows or hides them all.
class DisableSpawner : public engine::Component {
 public:
  void start() override;
  /// Shows (true) or hides (false) the spawners found at start.
  void ActiveEnemySpawner(bool eneble);

  static void reflect(engine::Reflect<DisableSpawner>& r) {
    r.method("ActiveEnemySpawner", &DisableSpawner::ActiveEnemySpawner);
  }

 private:
  std::vector<engine::ObjectRef> spawners_;
};

}  // namespace adventure
