// Monster AI and builder routing.
#include "adventure/controllers/ai_character_controller.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "adventure/common/network_role.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "state/building_ids.h"
#include "state/save_keys.h"

namespace adventure {

// Chooses a target and a walking point for a character each frame and turns them into attack and
// move orders. start() binds the character and records home; without a bound character update()
// does nothing. A builder figure's target is read from the prefs store on every device, while the
// rest runs only where the role is server. Target, mood and countdown together settle
// PositionTarget, which the closing move order sends to the peers or applies locally.
QUILL_COMPONENT(AICharacterController);

void AICharacterController::reflect(engine::Reflect<AICharacterController>& r) {
  using A = AICharacterController;
  // start() overwrites positionTemp and aiState, and update() overwrites DistanceAttack, so values
  // given for these do not last; aiTime is kept.
  r.field("TargetTag", &A::TargetTag)
      .field("ObjectTarget", &A::ObjectTarget)
      .field("PositionTarget", &A::PositionTarget)
      .field("DistanceAttack", &A::DistanceAttack)
      .field("DistanceMoveTo", &A::DistanceMoveTo)
      .field("TurnSpeed", &A::TurnSpeed)
      .field("BrutalMode", &A::BrutalMode)
      .field("RushMode", &A::RushMode)
      .field("PatrolRange", &A::PatrolRange)
      .field("positionTemp", &A::positionTemp)
      .field("aiTime", &A::aiTime)
      .field("aiState", &A::aiState)
      .field("tipo", &A::tipo)
      .field("temevolucao1", &A::temevolucao1)
      .field("temevolucao2", &A::temevolucao2)
      .field("temevolucao3", &A::temevolucao3)
      .field("temevolucao4", &A::temevolucao4)
      .field("temevolucao5", &A::temevolucao5);
}

namespace {
bool isBuilder(int tipo) {
  return tipo >= 1 && tipo <= 5;
}
}  // namespace

int& AICharacterController::builderState(int n) {
  return state::builderStateField(*this, n);
}

void AICharacterController::start() {
  character.bind(&gameObject());
  if (character && !TargetTag.empty()) character->TargetTag() = TargetTag;
  positionTemp = transform().position();
  aiState = 0;
  if (isBuilder(tipo)) {
    // Set for builders only, so routeBuilder() must stay behind the isBuilder() check.
    prefs_ = &service<platform::PrefsStore>();
    stateKey_ = state::SaveKeys::temevolucao.intern(*prefs_, tipo);
    restKey_ = state::SaveKeys::descanso.intern(*prefs_, tipo);
    siteTag_ = "progress" + std::to_string(tipo);
    homeTag_ = "home" + std::to_string(tipo);
  }
}

void AICharacterController::routeBuilder() {
  int& st = builderState(tipo);
  st = prefs_->getInt(stateKey_);
  if (st == 2) {
    engine::GameObject* site = scene().findWithTag(siteTag_);
    ObjectTarget = site;
    // BuilderWalker::Attack() reads this key: 1 lets the figure hammer, and the 0 written below
    // stops it.
    prefs_->setInt(restKey_, 1);
    // The site no longer carries this builder's tag: the construction ended or another
    // builder took it over, so this one is free again and walks home from the next frame.
    if (!site) prefs_->setInt(stateKey_, 1);
  } else if (st == 1) {
    ObjectTarget = scene().findWithTag(homeTag_);
    prefs_->setInt(restKey_, 0);
  }
}

// Offsets are taken from home, not from where the character stands, so patrols do not drift away:
// with home x at 5 and a PatrolRange of 10, x falls between -5 and 15.
glm::vec3 AICharacterController::patrolPoint() {
  auto& rnd = engine().random();
  const float x = rnd.range(-PatrolRange, PatrolRange);
  const float z = rnd.range(-PatrolRange, PatrolRange);
  return positionTemp + glm::vec3(x, 0.0f, z);
}

void AICharacterController::turnTowardsTarget() {
  glm::vec3 d = PositionTarget - transform().position();
  d.y = 0.0f;
  // Standing on the point gives no direction, and normalizing a zero vector would put NaN into the
  // rotation.
  if (glm::length(d) < 1e-4f) return;
  const glm::quat look = glm::quatLookAtLH(glm::normalize(d), glm::vec3(0, 1, 0));
  const float t = std::clamp(TurnSpeed * static_cast<float>(engine().time().time), 0.0f, 1.0f);
  transform().setRotation(glm::normalize(glm::lerp(transform().rotation(), look, t)));
}

void AICharacterController::lookForTarget() {
  const glm::vec3 me = transform().position();
  // A weapon that reaches farther than the sight range widens it: 5 and 8 give 8.
  const float sight = std::max(DistanceMoveTo, DistanceAttack);
  float best = std::numeric_limits<float>::infinity();
  for (const std::string& tag : character->TargetTag()) {
    for (engine::GameObject* o : scene().findAllWithTag(tag)) {
      if (!o->activeInHierarchy()) continue;  // hidden ones (templates) are not there to hunt
      const float dist = glm::distance(me, o->transform().position());
      if (!RushMode && dist > sight) continue;
      if (dist <= best) {  // ties: the later one found
        best = dist;
        ObjectTarget = o;
      }
    }
  }
}

void AICharacterController::update() {
  if (!character) return;
  if (isBuilder(tipo)) routeBuilder();
  NetworkRole& role = networkRole(engine());
  if (!role.isServer()) return;  // monsters think on the server (always true offline)

  if (character->StatusPoint() > 0) character->SpendStatusPoint(engine().random().range(0, 2) == 0);

  auto& rnd = engine().random();
  DistanceAttack = character->PrimaryWeaponDistance();
  // Measured to the point left by the previous frame, before the hunt below refreshes it, so the
  // range checks trail a moving target by one frame.
  const float distance = glm::distance(transform().position(), PositionTarget);
  turnTowardsTarget();

  if (ObjectTarget) {
    PositionTarget = ObjectTarget->transform().position();
    if (aiTime < 1) {
      aiState = rnd.range(0, 4);
      aiTime = rnd.range(10, 100);
    } else {
      aiTime -= 1;
    }
    if (distance <= DistanceAttack) {
      // In moods 1 to 3 a character in reach holds back until the countdown brings a new mood,
      // unless BrutalMode is set.
      if (aiState == 0 || BrutalMode) {
        character->Attack();
        if (rnd.range(0, 100) > 80 && character->HasSkill()) character->DeployWithAttacking();
      }
    } else if (distance <= DistanceMoveTo) {
      turnTowardsTarget();
    } else {
      // A builder in state 1 or 2 is given its target again by routeBuilder() on the next frame. A
      // monster whose mood is not 0 walks on to where the target was last, since PositionTarget
      // still holds that place.
      ObjectTarget = engine::ObjectRef();
      if (aiState == 0) {
        aiState = 1;
        aiTime = rnd.range(10, 500);
        PositionTarget = patrolPoint();
      }
    }
  } else {
    lookForTarget();
    // Leaving mood 0 keeps this point until a later roll gives 0 again; the next one is drawn on
    // the frame after that roll.
    if (aiState == 0) {
      PositionTarget = patrolPoint();
      aiTime = rnd.range(10, 200);
      aiState = 1;
    }
    if (aiTime < 1) {
      aiState = rnd.range(0, 4);
      aiTime = rnd.range(10, 200);
    } else {
      aiTime -= 1;
    }
  }

  // On a co-op server every copy of the character, this one included, walks the same way.
  if (role.networked())
    role.send(gameObject(), "MoveToPosition", RpcMode::All, {PositionTarget, 1.0f});
  else
    character->MoveToPosition(PositionTarget, 1.0f);
}

}  // namespace adventure
