// gerenciar_personagem: a hero figure with two animation systems: while its state machine
// runs, the clip player runs too and the sword is put away; otherwise it attacks.
#pragma once

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class gerenciar_personagem : public engine::Component {
 public:
  engine::Ref<engine::Animator> basehero;  ///< the state machine; "Running" is its run state
  engine::Ref<engine::Animation> hero;     ///< the clip player
  std::string corre = "run";               ///< the clip played while running
  std::string atacar = "attack1";          ///< the clip played otherwise
  float velocidade = 1.0f;                 ///< the running clip's speed
  engine::ObjectRef espada;                ///< the sword, hidden while running

  void update() override;

  static void reflect(engine::Reflect<gerenciar_personagem>& r) {
    r.field("basehero", &gerenciar_personagem::basehero)
        .field("hero", &gerenciar_personagem::hero)
        .field("corre", &gerenciar_personagem::corre)
        .field("atacar", &gerenciar_personagem::atacar)
        .field("velocidade", &gerenciar_personagem::velocidade)
        .field("espada", &gerenciar_personagem::espada);
  }
};

}  // namespace adventure
