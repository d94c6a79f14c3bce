// What a controller asks of the character it drives: moving, walking to a point, attacking.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace adventure {

/// The driving side of a character: the operations of the character hub (CharacterSystem)
/// that controllers use. The village's builder walker implements it itself; a CharacterSystem
/// is reached through CharacterHandle.
class ControlledCharacter {
 public:
  virtual ~ControlledCharacter() = default;

  /// The player's wish to move along `dir` this frame.
  virtual void Moving(glm::vec3 dir, float mult) = 0;
  /// Walk towards a point this frame.
  virtual void MoveToPosition(glm::vec3 position, float speedMult) = 0;
  /// One attack press.
  virtual void Attack() = 0;
  /// Reach of the primary weapon.
  virtual float PrimaryWeaponDistance() const = 0;
  /// Tags of the objects this character hunts.
  virtual std::vector<std::string>& TargetTag() = 0;
  /// True when a skill can be deployed with an attack.
  virtual bool HasSkill() const { return false; }
  /// Deploys the skill that goes with an attack.
  virtual void DeployWithAttacking() {}
  /// Unspent status points.
  virtual int StatusPoint() const { return 0; }
  /// Spends one status point on AGI (true) or STR (false).
  virtual void SpendStatusPoint(bool /*onAgi*/) {}
};

}  // namespace adventure
