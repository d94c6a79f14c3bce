// Finding and hurting targets when an attack move reaches its hit moment: the melee sphere
// and arc, or a launched missile.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class CharacterSystem;

/// The hit detection of a character.
class CharacterAttack : public engine::Component {
 public:
  glm::vec3 Offset{0.0f};       ///< from the character to the sphere centre / launch point
  float MeleeDirection = 0.5f;  ///< minimum cosine between facing and the way to a target
  int Force = 500;              ///< push strength
  std::vector<engine::ObjectRef> SoundHit;  ///< sound objects, one played per hit
  bool Activated = false;                   ///< the current move has fired
  int AverageDamage = 0;                    ///< the last rolled damage
  std::string FloatingText;                 ///< prefab of a floating text
  bool deploy = false;                      ///< launch sound already played for this move
  std::unordered_set<engine::ObjectId> listObjHitted;  ///< hit by the current move
  engine::ComponentRef<CharacterSystem> character;

  void awake() override;

  /// Deals the current move's hit: melee or ranged by the primary weapon.
  void DoAttack();
  /// Hurts every foe in the sphere and arc that this move has not hurt yet.
  void DoDamage();
  /// Launches the move's missile (once per move).
  void DoRangeDamage();
  /// Spawns the Projectile at the launch point, facing the character's way.
  void launchProjectile();
  /// A new move: clears the hit set, deploy and Activated.
  void StartDamage();
  void AddObjHitted(engine::GameObject& object);
  /// Plays a random launch sound of the character's numbers.
  void PlaySoundLaunch();
  /// Spawns the FloatingText prefab showing `text` at `pos`.
  void AddFloatingText(glm::vec3 pos, const std::string& text);

  static void reflect(engine::Reflect<CharacterAttack>& r);
};

}  // namespace adventure
