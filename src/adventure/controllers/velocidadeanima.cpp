// velocidadeanima: walk speed, working sound and the hut's hiding of the builder figure.
#include "adventure/controllers/velocidadeanima.h"

#include "engine/anim/animation.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace adventure {

QUILL_COMPONENT(velocidadeanima);

// Set up at creation: a figure placed inside its hut is told so by the first physics step,
// before any start().
void velocidadeanima::awake() {
  anim_ = gameObject().getComponentInChildren<engine::Animation>(true);
  prefs_ = &service<platform::PrefsStore>();
  if (tipo >= 1 && tipo <= 5) restKey_ = state::SaveKeys::descanso.intern(*prefs_, tipo);
  homeTag_ = "home" + std::to_string(tipo);
}

void velocidadeanima::update() {
  descanso = (tipo >= 1 && tipo <= 5) ? prefs_->getInt(restKey_) : 0;
  if (anim_ && anim_->isPlaying(walk)) {
    if (engine::ClipState* s = anim_->state(walk); s && s->speed != kWalkSpeed)
      s->speed = kWalkSpeed;
  }
  const bool working = descanso == 1 && anim_ && anim_->isPlaying(work);
  engine::setShown(somtrabalhando, working);
}

bool velocidadeanima::isHome(const engine::Collider& other) const {
  return other.gameObject().tag() == homeTag_;
}

void velocidadeanima::showParts(bool shown) {
  engine::setShown(parte1, shown);
  engine::setShown(parte2, shown);
  engine::setShown(parte3, shown);
  engine::setShown(parte4, shown);
}

void velocidadeanima::onTriggerEnter(engine::Collider& other) {
  if (isHome(other)) showParts(false);
}

void velocidadeanima::onTriggerExit(engine::Collider& other) {
  if (isHome(other)) showParts(true);
}

}  // namespace adventure
