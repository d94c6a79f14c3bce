// The small components of unit templates.
#include "battle/units/unit_parts.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "state/save_keys.h"

namespace battle {

// Ends effects after a set time, switches a weapon's collider by a saved key and fires triggers on
// a model's animator. The three components share no state. In the latter two, awake() has to run
// first, because it looks up the key or the trigger ids that the other methods use.
QUILL_COMPONENT(DeleteParticles);
QUILL_COMPONENT(desativar_arma);
QUILL_COMPONENT(playerControlQuillmoor);

void DeleteParticles::start() {
  scene().destroy(gameObject(), lifetime);
}

void desativar_arma::awake() {
  prefs_ = &service<platform::PrefsStore>();
  ataque_ = prefs_->key(state::SaveKeys::ataque);
}

// Reads the key every frame, so a change made elsewhere takes effect without any call to this
// component.
void desativar_arma::update() {
  if (engine::Collider* c = basearma.get()) c->setEnabled(prefs_->getInt(ataque_) != 1);
}

void playerControlQuillmoor::awake() {
  animator_ = gameObject().getComponentInChildren<engine::Animator>(true);
  scream_ = engine::Animator::stringToHash("Scream");
  basicAttack_ = engine::Animator::stringToHash("Basic Attack");
  getHit_ = engine::Animator::stringToHash("Get Hit");
  walk_ = engine::Animator::stringToHash("Walk");
  die_ = engine::Animator::stringToHash("Die");
  run_ = engine::Animator::stringToHash("Run");
}

// All six operations pass through here; on a model without an animator they do nothing.
void playerControlQuillmoor::fire(int id) {
  if (animator_) animator_->setTrigger(id);
}
void playerControlQuillmoor::Scream() {
  fire(scream_);
}
void playerControlQuillmoor::BasicAttack() {
  fire(basicAttack_);
}
void playerControlQuillmoor::GetHit() {
  fire(getHit_);
}
void playerControlQuillmoor::Walk() {
  fire(walk_);
}
void playerControlQuillmoor::Die() {
  fire(die_);
}
void playerControlQuillmoor::Run() {
  fire(run_);
}

}  // namespace battle
