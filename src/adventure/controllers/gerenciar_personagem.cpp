// gerenciar_personagem: follows the animator's state with the clip player and the sword.
#include "adventure/controllers/gerenciar_personagem.h"

#include "engine/ui_show.h"

namespace adventure {

QUILL_COMPONENT(gerenciar_personagem);

void gerenciar_personagem::update() {
  const bool running = basehero && basehero->isName("Running");
  engine::Animation* clips = hero.get();
  if (running) {
    if (clips && clips->hasClip(corre)) {
      // Playing a clip already playing keeps it going rather than rewinding it every frame.
      if (!clips->isPlaying(corre)) clips->play(corre);
      clips->setSpeed(corre, velocidade);
    }
    engine::setShown(espada, false);
  } else {
    engine::setShown(espada, true);
    if (clips && clips->hasClip(atacar) && !clips->isPlaying(atacar)) clips->play(atacar);
  }
}

}  // namespace adventure
