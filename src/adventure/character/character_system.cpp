// The character hub: creation, movement, turning and the animation of movement.
// The attack sequencer and hit stun are in character_combo.cpp.
#include "adventure/character/character_system.h"

#include <glm/gtc/quaternion.hpp>

#include "adventure/character/character_attack.h"
#include "adventure/character/character_motor.h"
#include "adventure/character/character_status.h"
#include "adventure/common/component_lookup.h"
#include "adventure/common/network_role.h"
#include "engine/anim/anim_assets.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/rigidbody.h"

namespace adventure {

// Turns a wanted direction or a target point into a motor velocity, a gradual turn and a matching
// idle or run pose. awake finds the sibling components and the figure; start relies on both to
// choose between the state machine and named clips. A move then drives the motor and ends in
// AnimationMove, which picks the pose from a speed. speedMoveMult and attacking are shared by the
// moves: Moving slows an attacking character, and AnimationMove clears attacking when it starts a
// run.
QUILL_COMPONENT(CharacterSystem);

namespace {

// The rotation that turns +Z (an object's facing) along `dir` with +Y up.
glm::quat lookRotation(glm::vec3 dir) {
  return glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
}

// Skill components are registered under their concrete names.
constexpr const char* kSkillKinds[] = {"CharacterSkillManager", "CharacterSkillDeployer",
                                       "CharacterSkillBase"};

}  // namespace

// The component references and the animator are not registered as fields, since awake and start
// look them up.
void CharacterSystem::reflect(engine::Reflect<CharacterSystem>& r) {
  r.field("MoveMagnitude", &CharacterSystem::MoveMagnitude)
      .field("Speed", &CharacterSystem::Speed)
      .field("SpeedMultWhileAttack", &CharacterSystem::SpeedMultWhileAttack)
      .field("SpeedAttack", &CharacterSystem::SpeedAttack)
      .field("speedAttack", &CharacterSystem::speedAttack)
      .field("TurnSpeed", &CharacterSystem::TurnSpeed)
      .field("SpeedJump", &CharacterSystem::SpeedJump)
      .field("TargetTag", &CharacterSystem::TargetTag)
      .field("AttackAnimations", &CharacterSystem::AttackAnimations)
      .field("ComboAttackLists", &CharacterSystem::ComboAttackLists)
      .field("ComboType", &CharacterSystem::ComboType)
      .field("PoseHit", &CharacterSystem::PoseHit)
      .field("PoseIdle", &CharacterSystem::PoseIdle)
      .field("PoseRun", &CharacterSystem::PoseRun)
      .field("IsHero", &CharacterSystem::IsHero)
      .field("diddamaged", &CharacterSystem::diddamaged)
      .field("attackStep", &CharacterSystem::attackStep)
      .field("comboList", &CharacterSystem::comboList)
      .field("attackStack", &CharacterSystem::attackStack)
      .field("attackStackTimeTemp", &CharacterSystem::attackStackTimeTemp)
      .field("speedMoveMult", &CharacterSystem::speedMoveMult)
      .field("frozetime", &CharacterSystem::frozetime)
      .field("hited", &CharacterSystem::hited)
      .field("attacking", &CharacterSystem::attacking)
      .field("Mecanim", &CharacterSystem::Mecanim)
      .field("IsDead", &CharacterSystem::IsDead)
      .field("DontDestroy", &CharacterSystem::DontDestroy)
      .field("direction", &CharacterSystem::direction)
      .field("magnitudeTemp", &CharacterSystem::magnitudeTemp)
      .field("pushPower", &CharacterSystem::pushPower)
      .method("Attack", &CharacterSystem::Attack)
      .method("Attacking", &CharacterSystem::Attacking)
      .method("Jump", &CharacterSystem::Jump)
      .method("GotHit", &CharacterSystem::GotHit)
      .method("resetCombo", &CharacterSystem::resetCombo)
      .method("WalkTowards", &CharacterSystem::WalkTowards);
}

void CharacterSystem::awake() {
  engine::GameObject& self = gameObject();
  characterStatus = self.getComponent<CharacterStatus>();
  characterAttack = self.getComponent<CharacterAttack>();
  motor = self.getComponent<CharacterMotor>();
  characterInventory = componentByName(self, "CharacterInventory");
  // The first kind present wins, so the order of kSkillKinds decides when an object carries
  // several.
  for (const char* kind : kSkillKinds) {
    if (engine::Component* c = componentByName(self, kind)) {
      characterSkill = c;
      break;
    }
  }
  // The figure: this object or the first child carrying a clip player.
  engine::Animation* clips = self.getComponent<engine::Animation>();
  if (!clips) clips = self.getComponentInChildren<engine::Animation>(true);
  clips_ = clips;
  // Falling back to the object itself keeps figure_ set, which start needs because it dereferences
  // it unchecked.
  figure_ = clips ? &clips->gameObject() : &self;
  // Loose bodies the capsule walks into are pushed aside.
  if (auto* mover = self.getComponent<engine::CharacterMover>()) {
    // The handler holds a reference, not a bare pointer, so a call after this component is gone
    // finds null and returns.
    engine::ComponentRef<CharacterSystem> me(this);
    mover->onHit = [me](const engine::MoverHit& hit) {
      CharacterSystem* c = me.get();
      if (!c || !hit.rigidbody || hit.rigidbody->isKinematic) return;
      // A mostly downward move means the character is landing or standing on the body, which must
      // not be shoved sideways.
      if (hit.moveDirection.y < -0.3f) return;
      hit.rigidbody->velocity =
          glm::vec3(hit.moveDirection.x, 0.0f, hit.moveDirection.z) * c->pushPower;
    };
  }
}

void CharacterSystem::start() {
  if (Mecanim) {
    engine::GameObject& fig = *figure_.get();
    engine::Animator* a = fig.getComponent<engine::Animator>();
    if (!a) {
      a = &fig.addComponent<engine::Animator>();
      a->setController(engine::loadController(engine().assets(), "hero"));
    }
    // The state machine poses the figure; the clip player would fight it.
    if (auto* clips = clips_.get()) clips->setEnabled(false);
    animator = a;
  } else if (auto* clips = clips_.get()) {
    if (clips->hasClip(PoseIdle)) clips->crossFade(PoseIdle);
  }
  attacking = false;
  // The field's default is 0, which would hold MoveToPosition still until Moving had set a factor.
  speedMoveMult = 1.0f;
  gameObject().setDontDestroyOnLoad(DontDestroy);
}

void CharacterSystem::onDestroy() {
  if (auto* mover = gameObject().getComponent<engine::CharacterMover>()) mover->onHit = nullptr;
}

// Null in state machine mode, so callers that test the result leave the disabled clip player
// alone.
engine::Animation* CharacterSystem::clipPlayer() const {
  return Mecanim ? nullptr : clips_.get();
}

float CharacterSystem::moverSpeed() const {
  auto* mover = gameObject().getComponent<engine::CharacterMover>();
  return mover ? glm::length(mover->velocity()) : 0.0f;
}

// Turns about the vertical axis by a share of the remaining angle: at TurnSpeed 10 and a 0.02 s
// frame, a fifth of it. The clamp stops a long frame from overshooting, and the zero check keeps
// normalize from dividing by zero.
void CharacterSystem::turnTowards(glm::vec3 dir) {
  dir.y = 0.0f;
  if (glm::length(dir) <= 0.0f) return;
  engine::Transform& t = transform();
  const float f = glm::clamp(engine().time().deltaTime * TurnSpeed, 0.0f, 1.0f);
  t.setRotation(glm::slerp(t.rotation(), lookRotation(dir), f));
}

// Ignored during hit stun. The factor stays in speedMoveMult afterwards, so later MoveToPosition
// calls use it too.
void CharacterSystem::Moving(glm::vec3 dir, float mult) {
  if (hited) return;
  speedMoveMult = attacking ? SpeedMultWhileAttack * mult : mult;
  moveDirection(dir);
}

// With a unit `dir` and both factors at 1, the speed is 10 when facing along it, 5 when sideways
// and 0 when facing away. `direction` ends up holding the velocity given to the motor, not the
// input.
void CharacterSystem::moveDirection(glm::vec3 dir) {
  direction = dir * speedMoveMult;
  if (glm::length(direction) > 0.1f) turnTowards(direction);
  // Slow while still facing away, full speed when facing the way it goes.
  direction = direction * Speed * (glm::dot(transform().forward(), direction) + 1.0f) * 5.0f;
  if (auto* m = motor.get()) m->Move(direction);
  AnimationMove(0.1f * moverSpeed());
}

// Height is ignored, so a target straight above counts as reached. Within 0.1 units the motor is
// stopped, which avoids jitter around the point. The factor 2 * 5 matches the full facing speed of
// moveDirection.
void CharacterSystem::MoveToPosition(glm::vec3 position, float speedMult) {
  glm::vec3 delta = position - transform().position();
  delta.y = 0.0f;
  if (glm::length(delta) > 0.1f) {
    if (auto* m = motor.get()) {
      m->Move(glm::normalize(delta) * Speed * speedMoveMult * 2.0f * 5.0f * speedMult);
    }
    turnTowards(delta);
  } else if (auto* m = motor.get()) {
    m->Stop();
  }
  AnimationMove(0.1f * moverSpeed());
}

void CharacterSystem::WalkTowards(const std::string& objectName) {
  if (engine::GameObject* target = scene().find(objectName)) {
    MoveToPosition(target->transform().position(), 1.0f);
  }
}

void CharacterSystem::MoveToPositionRotation(glm::vec3 position, glm::quat newRotation,
                                             float speedMult, float magnitude) {
  // Measured before UpdateTransform places the character on the target; afterwards the distance
  // would be zero and the motor would only ever be stopped.
  const glm::vec3 delta = position - transform().position();
  if (glm::length(delta) > 0.1f) {
    if (auto* m = motor.get()) {
      m->Move(glm::normalize(delta) * Speed * speedMoveMult * 2.0f * 5.0f * speedMult);
    }
  } else if (auto* m = motor.get()) {
    m->Stop();
  }
  // The pose follows the received magnitude, as the local mover's speed need not match the
  // owner's.
  magnitudeTemp = magnitude;
  UpdateTransform(position, newRotation);
  AnimationMove(0.1f * magnitudeTemp);
}

void CharacterSystem::UpdateTransform(glm::vec3 position, glm::quat rotation) {
  transform().setPosition(position);
  transform().setRotation(rotation);
}

void CharacterSystem::Jump() {
  if (auto* m = motor.get()) m->Jump(SpeedJump);
}

// `m` is a tenth of the speed, so with the default MoveMagnitude the run pose starts above speed
// 0.5. State 2 is left untouched by both branches, so movement does not interrupt it.
void CharacterSystem::AnimationMove(float m) {
  engine::Animator* a = Mecanim ? animator.get() : nullptr;
  engine::Animation* clips = clipPlayer();
  if (m > MoveMagnitude) {
    // Playback quickens with speed but never drops below normal: speed 10 gives m = 1 and rate 2,
    // while speed 4 gives 0.8, raised to 1.
    const float s = std::max(2.0f * m, 1.0f);
    if (a) {
      if (a->getInt("State") != 2) {
        a->setInt("State", 1);
        attacking = false;
        a->speed = s;
      }
    } else if (clips && clips->hasClip(PoseRun)) {
      clips->setSpeed(PoseRun, s);
      clips->crossFade(PoseRun);
      attacking = false;
    }
  } else if (a) {
    if (a->getInt("State") != 2) a->setInt("State", 0);
  } else if (clips && clips->hasClip(PoseIdle)) {
    clips->crossFade(PoseIdle);
  }
}

}  // namespace adventure
