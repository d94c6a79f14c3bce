// fecharplayer: a battle's automatic start: 30 s after the scene opens the battle starts by
// itself, and the intro object goes 5 s after the player closes it or the attack shows.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace battle {

class Manager;

class fecharplayer : public engine::Component {
 public:
  engine::ObjectRef playerok;     ///< the intro object, destroyed once it is done with
  engine::Ref<Manager> comecar;   ///< the scene's battle manager
  engine::ObjectRef botaofechar;  ///< the intro's close button
  engine::ObjectRef tempocomeca;  ///< the start-countdown picture
  engine::ObjectRef ataque;       ///< watched: while shown, the countdown picture hides
  int pode = 0;                   ///< 1 once the watch has fired

  void start() override;
  void update() override;

  /// The close button: the intro goes 5 s later.
  void fechar();

  static void reflect(engine::Reflect<fecharplayer>& r);

 private:
  void dropIntroLater();
};

}  // namespace battle
