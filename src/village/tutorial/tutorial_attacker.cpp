// TutorialAttacker: the raider's walk, its blows and its fall.
#include "village/tutorial/tutorial_attacker.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/object_calls.h"
#include "village/common/sound.h"

namespace village {

QUILL_COMPONENT(TutorialAttacker);

// The clips are played through the registry ("Animation" "crossFade"), as the village's
// other components do, so the village needs no clip player of its own.
void TutorialAttacker::start() {
  if (barra) barWidth_ = barra->transform().localScale().x;
  pose(walk);
}

void TutorialAttacker::pose(const std::string& clip) {
  // The hit flinch plays out before the walk or the attack takes over again.
  if (clip != hurt && engine().time().time < flinchUntil_) return;
  if (posed_ == clip && clip != hurt) return;
  posed_ = clip;
  engine::callIfPresent(engine::ObjectRef(&gameObject()), "Animation", "crossFade", clip);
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
    pose(hurt);
    flinchUntil_ = static_cast<float>(engine().time().time) + kFlinch;
    return;
  }
  if (!efeito.empty()) {
    scene().instantiate(efeito, transform().position());
  }
  scene().destroy(gameObject());
}

}  // namespace village
