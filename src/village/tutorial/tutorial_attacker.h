// TutorialAttacker: one of the two raiders the tutorial sends into the village. It walks
// towards its target and is beaten off by the player's taps; the last hit destroys it.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace village {

class TutorialAttacker : public engine::Component {
 public:
  static constexpr float kFlinch = 0.4f;  ///< seconds a blow holds the hit clip
  int vida = 3;                           ///< taps still needed
  int vidamax = 3;                        ///< taps it takes in all (the health bar's full length)
  float velocidade = 1.5f;                ///< walking speed, units per second
  float parada = 4.0f;                    ///< how far from its target it stops
  engine::ObjectRef alvo;                 ///< where it walks (a building of the village)
  engine::ObjectRef barra;                ///< the health bar's fill, scaled along X
  engine::ObjectRef golpe;                ///< the hit sound
  std::string efeito = "fx/dust";         ///< the effect left where it falls
  std::string walk = "walk", attack = "attack1", hurt = "hit";  ///< its clips

  void start() override;
  void update() override;
  void onMouseDown() override { hit(); }
  /// One blow: a tap on the attacker. The last one destroys it.
  void hit();

  static void reflect(engine::Reflect<TutorialAttacker>& r) {
    r.field("vida", &TutorialAttacker::vida)
        .field("vidamax", &TutorialAttacker::vidamax)
        .field("velocidade", &TutorialAttacker::velocidade)
        .field("parada", &TutorialAttacker::parada)
        .field("alvo", &TutorialAttacker::alvo)
        .field("barra", &TutorialAttacker::barra)
        .field("golpe", &TutorialAttacker::golpe)
        .field("efeito", &TutorialAttacker::efeito)
        .field("walk", &TutorialAttacker::walk)
        .field("attack", &TutorialAttacker::attack)
        .field("hurt", &TutorialAttacker::hurt);
    r.method("hit", &TutorialAttacker::hit);
  }

 private:
  void pose(const std::string& clip);
  std::string posed_;         // the clip asked for last
  float flinchUntil_ = 0.0f;  // the hit clip plays out until then
  float barWidth_ = 1.0f;
};

}  // namespace village
