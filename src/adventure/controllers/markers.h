// The hero markers: the local player's hero, a followable hero, and a plain monster mark.
#pragma once

#include "adventure/controllers/character_handle.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// The local player's hero; pickups, doors, NPCs, triggers, cameras and controllers look for it.
class PlayerManager : public engine::Component {
 public:
  engine::ObjectRef Player;  ///< its own object

  void awake() override;
  void start() override;

  static void reflect(engine::Reflect<PlayerManager>& r) {
    r.field("Player", &PlayerManager::Player);
  }
};

/// A hero cameras and controllers may follow when no local player exists.
class PlayerInstance : public engine::Component {
 public:
  CharacterHandle character;  ///< the hero's character on this object

  void awake() override;

  static void reflect(engine::Reflect<PlayerInstance>&) {}
};

/// Marks a monster; no behaviour.
class AIInstance : public engine::Component {
 public:
  static void reflect(engine::Reflect<AIInstance>&) {}
};

/// Binds the character of the scene's PlayerManager or, when `orInstance` and the manager
/// carries none, of a PlayerInstance. False when neither exists.
bool bindPlayerCharacter(CharacterHandle& handle, engine::Scene& scene, bool orInstance);
/// The object of the scene's PlayerManager or (when `orInstance`) first a PlayerInstance.
engine::GameObject* findPlayerObject(engine::Scene& scene, bool instanceFirst);

}  // namespace adventure
