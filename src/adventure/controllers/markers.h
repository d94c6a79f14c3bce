// The hero markers: the local player's hero, a followable hero, and a plain monster mark.
#pragma once

#include "adventure/controllers/controlled_character.h"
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
  ControlledCharacter* character = nullptr;  ///< the hero's character on this object

  void awake() override;

  static void reflect(engine::Reflect<PlayerInstance>&) {}
};

/// Marks a monster; no behaviour.
class AIInstance : public engine::Component {
 public:
  static void reflect(engine::Reflect<AIInstance>&) {}
};

/// The character of the scene's PlayerManager, or (when `orInstance`) of a PlayerInstance when
/// the PlayerManager's object carries none; nullptr when neither exists.
ControlledCharacter* findPlayerCharacter(engine::Scene& scene, bool orInstance);
/// The object a character lives on (nullptr when it is no component).
engine::GameObject* characterObject(ControlledCharacter* character);
/// The object of the scene's PlayerManager or (when `orInstance`) first a PlayerInstance.
engine::GameObject* findPlayerObject(engine::Scene& scene, bool instanceFirst);

}  // namespace adventure
