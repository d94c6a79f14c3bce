// The hub of a fighting character: movement, turning, animation (named clips or a state
// machine), the attack and combo sequencer, hit stun and the pose broadcast of a co-op game.
// Controllers, skills and the network drive a character only through its operations here.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "adventure/character/attack_animation.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

namespace adventure {

class CharacterStatus;
class CharacterAttack;
class CharacterMotor;

/// Movement, animation and the combo sequencer of a character.
class CharacterSystem : public engine::Component {
 public:
  engine::ComponentRef<CharacterStatus> characterStatus;
  engine::ComponentRef<CharacterAttack> characterAttack;
  engine::ComponentRef<engine::Component> characterInventory;  ///< a "CharacterInventory"
  engine::ComponentRef<engine::Component> characterSkill;      ///< a "CharacterSkillBase" kind
  engine::ComponentRef<CharacterMotor> motor;
  float MoveMagnitude = 0.05f;  ///< animation speed above which the run pose plays
  float Speed = 1.0f;
  float SpeedMultWhileAttack = 0.5f;
  float SpeedAttack = 0.5f;  ///< base attack animation speed
  float speedAttack = 0.0f;  ///< bonus attack speed, from CharacterStatus::AttackSpeed
  float TurnSpeed = 10.0f;
  float SpeedJump = 20.0f;
  std::vector<std::string> TargetTag{"Enemy"};  ///< tags this character hunts
  std::vector<AttackAnimation> AttackAnimations;
  std::vector<std::string> ComboAttackLists;  ///< "0,1,2": indices into AttackAnimations
  int ComboType = 0;
  std::string PoseHit = "Hit";
  std::string PoseIdle = "Idle";
  std::string PoseRun = "Run";
  bool IsHero = false;      ///< heroes are never stunned
  bool diddamaged = false;  ///< the current move has dealt its hit
  int attackStep = 0;
  std::vector<std::string> comboList;
  int attackStack = 0;
  float attackStackTimeTemp = 0.0f;
  float speedMoveMult = 0.0f;
  float frozetime = 0.0f;
  bool hited = false;
  bool attacking = false;
  bool Mecanim = false;  ///< true: state machine with int parameters; false: clips
  bool IsDead = false;
  engine::ComponentRef<engine::Animator> animator;
  bool DontDestroy = true;
  glm::vec3 direction{0.0f};
  float magnitudeTemp = 0.0f;
  float pushPower = 2.0f;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  /// The player's wish to move along `dir` this frame.
  void Moving(glm::vec3 dir, float mult);
  /// Walks towards a point this frame (AI, top-down control; also a remote call).
  void MoveToPosition(glm::vec3 position, float speedMult);
  /// The owner's pose, received by the other peers.
  void MoveToPositionRotation(glm::vec3 position, glm::quat newRotation, float speedMult,
                              float magnitude);
  /// One attack press.
  void Attack();
  /// The attack press as executed on each peer.
  void Attacking();
  void Jump();
  /// Starts hit stun for `time` frames (heroes ignore it).
  void GotHit(float time);
  void resetCombo();
  /// The last movement vector.
  glm::vec3 moveDirection() const { return direction; }
  /// Turns towards `dir`, moves along it (slow while facing away) and animates.
  void moveDirection(glm::vec3 dir);
  /// Scripts and tools: one frame of MoveToPosition towards the named object.
  void WalkTowards(const std::string& objectName);
  /// Places the character exactly at the pose.
  void UpdateTransform(glm::vec3 position, glm::quat rotation);

  /// The clip player of the figure (on the object or its first child carrying one).
  engine::Animation* clipPlayer() const;

  static void reflect(engine::Reflect<CharacterSystem>& r);

 private:
  void AnimationMove(float m);
  void fightAnimation();
  void turnTowards(glm::vec3 dir);
  float moverSpeed() const;
  bool moveClipExists(const AttackAnimation& move) const;
  const std::string& moveClipName(const AttackAnimation& move) const;
  void tickClipCombo();
  void tickAnimatorCombo();
  /// After a move ended: chain the next or reset at the end of the list.
  void moveEnded();
  engine::ComponentRef<engine::Animation> clips_;
  engine::ObjectRef figure_;  ///< the object carrying the clip player and animator
  int sceneLoads_ = 0;
};

}  // namespace adventure
