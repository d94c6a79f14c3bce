// Archers shooting in time with their attack animation, and the arrows they shoot.
#include "battle/units/archer.h"

#include <cmath>

#include "battle/units/character.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace battle {

// Times each shot by the attack animation and gives the arrow a single push towards its aim. In
// lateUpdate() the clip's cycle decides when shoot() makes an arrow; shoot() leaves it in newArrow
// and raises addArrowForce, which push() takes up and lowers in the same frame. The aim comes from
// the Character on the same object: its current target, or else its castle position. An arrow
// takes no lives itself.
QUILL_COMPONENT(archer);
QUILL_COMPONENT(Arrow);

void archer::start() {
  animator_ = gameObject().getComponentInChildren<engine::Animator>(true);
  character_ = gameObject().getComponent<Character>();
  attackingId_ = engine::Animator::stringToHash("Attacking");
}

// Late in the frame: the animation step has already run, so the normalised time is this
// frame's, and the arrow is pushed after the frame's movement.
void archer::lateUpdate() {
  if (!animator_) return;
  const float t = animator_->normalizedTime();
  // Whole cycles are dropped, so 3.97 gives 0.97 and a looping attack shoots again on a later
  // pass.
  const float frac = t - std::floor(t);
  if (animator_->getBool(attackingId_) && frac >= 0.95f && !shooting) shoot();
  if (engine::GameObject* held = animationArrow.get())
    held->setActive(frac > 0.25f && frac < 0.95f);
  if (addArrowForce) push();
}

void archer::shoot() {
  shooting = true;
  engine::GameObject* spawner = arrowSpawner.get();
  engine::Transform& from = spawner ? spawner->transform() : transform();
  engine::GameObject* a = scene().instantiate(arrow, from.position(), from.rotation());
  newArrow = engine::ObjectRef(a);
  if (a) {
    if (Arrow* ar = a->getComponent<Arrow>()) ar->arrowOwner = engine::ObjectRef(&gameObject());
  }
  addArrowForce = true;
  // Several frames can fall in the last twentieth of a cycle; the flag holds back further arrows
  // for half a second.
  startRoutine(0.5, [this] { shooting = false; });
}

void archer::push() {
  addArrowForce = false;
  engine::GameObject* a = newArrow.get();
  if (!a || !character_) return;
  const glm::vec3 me = transform().position();
  glm::vec3 aim = character_->castleAttackPosition;
  if (engine::GameObject* t = character_->currentTarget.get()) aim = t->transform().position();
  const float d = glm::distance(me, aim);
  const float dy = aim.y - me.y;
  shootingForce = 100.0f * d;
  // Force in the unit's own axes: an aim 10 away and 2 higher gives (0, 220, 1000).
  const glm::vec3 local(0.0f, 13.0f * d + 45.0f * dy, 100.0f * d);
  const glm::vec3 world = transform().rotation() * local;
  if (auto* body = a->getComponent<engine::Rigidbody>()) body->addForce(world);
}

void Arrow::start() {
  scene().destroy(gameObject(), 1.0);
}

void Arrow::onTriggerEnter(engine::Collider& other) {
  if (stuck_) return;
  engine::GameObject& hit = other.gameObject();
  // Touching the shooter does not count, so the arrow can leave from inside its collider.
  if (&hit == arrowOwner.get()) return;
  const std::string& tag = hit.tag();
  if (tag == "Enemy" || tag == "Knight" || tag == "Enemy Castle" || tag == "Player Castle") {
    stuck_ = true;
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
      body->isKinematic = true;
      body->velocity = glm::vec3(0.0f);
    }
    gameObject().setParent(&hit, true);
    scene().destroy(gameObject());
  } else if (tag == "Ground") {
    scene().destroy(gameObject());
  }
}

}  // namespace battle
