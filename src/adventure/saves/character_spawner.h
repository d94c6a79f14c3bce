// The hero's spawn point in a game scene: copies the chosen hero there, makes it this
// device's player and loads its save.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// A marker whose position is the spawn point.
class CharacterSpawner : public engine::Component {
 public:
  /// Copies `CharacterSlected` here as the local player; nullptr without a template or when a
  /// local player already exists.
  engine::GameObject* Spawn(const engine::GameObject* CharacterSlected);

  static void reflect(engine::Reflect<CharacterSpawner>&) {}
};

}  // namespace adventure
