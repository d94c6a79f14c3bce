// Monster AI (sight, hunt, patrol, attack) and the routing of the village's builder figures.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "adventure/controllers/character_handle.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

/// Drives a character: hunts the nearest object of its target tags within sight, attacks in
/// reach, patrols around home otherwise. With `tipo` 1..5 it is builder figure N of the village
/// and its target is the construction site it is called to, or its hut.
class AICharacterController : public engine::Component {
 public:
  std::vector<std::string> TargetTag;  ///< when not empty, replaces the character's at start
  engine::ObjectRef ObjectTarget;      ///< the hunted object or none
  glm::vec3 PositionTarget{0.0f};      ///< where the character walks
  CharacterHandle character;           ///< the driven character
  float DistanceAttack = 2.0f;         ///< attack reach (the weapon's, every frame)
  float DistanceMoveTo = 5.0f;         ///< sight range within which a target is chased
  float TurnSpeed = 10.0f;             ///< turning factor
  bool BrutalMode = false;             ///< attacks whenever in reach
  bool RushMode = false;               ///< notices targets at any distance
  float PatrolRange = 10.0f;           ///< half-width of the patrol square around home
  glm::vec3 positionTemp{0.0f};        ///< home: the position at start
  int aiTime = 0;                      ///< frames until the mood changes
  int aiState = 0;                     ///< mood: 0 ready, 1..3 hesitant
  int tipo = 0;                        ///< builder number 1..5 (others: no village routing)
  int temevolucao1 = 0;                ///< last "temevolucao1" read
  int temevolucao2 = 0;                ///< last "temevolucao2" read
  int temevolucao3 = 0;                ///< last "temevolucao3" read
  int temevolucao4 = 0;                ///< last "temevolucao4" read
  int temevolucao5 = 0;                ///< last "temevolucao5" read

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<AICharacterController>& r);

 private:
  /// Step 1: the builder figure's target from the store (tipo 1..5 only).
  void routeBuilder();
  /// The field among temevolucao1..5 of builder n.
  int& builderState(int n);
  /// A random point of the patrol square around home.
  glm::vec3 patrolPoint();
  /// Turns towards PositionTarget about the vertical axis.
  void turnTowardsTarget();
  void lookForTarget();

  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey stateKey_{};
  platform::PrefKey restKey_{};
  std::string siteTag_;  // "progress"+N, made once: the routing runs every frame
  std::string homeTag_;  // "home"+N
};

}  // namespace adventure
