// TutorialAttacker: the raider's walk, its blows and its fall.
#include "village/tutorial/tutorial_attacker.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/anim/animation.h"
#include "engine/engine.h"
#include "village/common/sound.h"

namespace village {

QUILL_COMPONENT(TutorialAttacker);

void TutorialAttacker::start() {
  anim_ = gameObject().getComponentInChildren<engine::Animation>(true);
  if (barra) barWidth_ = barra->transform().localScale().x;
  pose(walk);
}

void TutorialAttacker::pose(const std::string& clip) {
  if (!anim_ || !anim_->hasClip(clip)) return;
  // The hit flinch plays out before the walk or the attack takes over again.
  if (anim_->isPlaying(hurt) && clip != hurt) return;
  if (anim_->currentClip() != clip || !anim_->isPlaying(clip)) anim_->crossFade(clip, 0.15f);
}

void TutorialAttacker::update() {
  engine::GameObject* target = alvo.get();
  if (!target) return;
  glm::vec3 delta = target->transform().position() - transform().position();
  delta.y = 0.0f;
  const float dist = glm::length(delta);
  if (dist > parada) {
    const float step = std::min(velocidade * engine().time().deltaTime, dist - parada);
    transform().setPosition(transform().position() + delta / dist * step);
    transform().lookAt(transform().position() + delta);
    pose(walk);
  } else {
    pose(attack);
  }
}

void TutorialAttacker::hit() {
  if (vida <= 0) return;
  --vida;
  playSound(golpe);
  if (barra) {
    glm::vec3 s = barra->transform().localScale();
    s.x = barWidth_ * static_cast<float>(std::max(vida, 0)) /
          static_cast<float>(std::max(vidamax, 1));
    barra->transform().setLocalScale(s);
  }
  if (vida > 0) {
    if (anim_ && anim_->hasClip(hurt)) anim_->crossFade(hurt, 0.05f);
    return;
  }
  if (!efeito.empty()) {
    scene().instantiate(efeito, transform().position());
  }
  scene().destroy(gameObject());
}

}  // namespace village
