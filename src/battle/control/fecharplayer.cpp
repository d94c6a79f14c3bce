// The battle's automatic start and the intro's close.
#include "battle/control/fecharplayer.h"

#include "battle/control/manager.h"
#include "engine/scene.h"
#include "engine/ui_show.h"

namespace battle {

QUILL_COMPONENT(fecharplayer);

namespace {
constexpr double kAutoStartSeconds = 30.0;
constexpr double kIntroSeconds = 5.0;
}  // namespace

void fecharplayer::reflect(engine::Reflect<fecharplayer>& r) {
  r.field("playerok", &fecharplayer::playerok)
      .field("comecar", &fecharplayer::comecar)
      .field("botaofechar", &fecharplayer::botaofechar)
      .field("tempocomeca", &fecharplayer::tempocomeca)
      .field("ataque", &fecharplayer::ataque)
      .field("pode", &fecharplayer::pode)
      .method("fechar", &fecharplayer::fechar);
}

void fecharplayer::start() {
  pode = 0;
  // A battle the player has not started by hand starts by itself; starting it again only
  // repeats the start's effects.
  startRoutine(kAutoStartSeconds, [this] {
    if (Manager* m = comecar.get()) m->startGame();
    engine::setShown(tempocomeca, true);
    engine::setShown(botaofechar, false);
  });
}

void fecharplayer::update() {
  if (pode != 0) return;
  engine::GameObject* watched = ataque.get();
  if (watched && watched->activeSelf()) {
    engine::setShown(tempocomeca, false);
    return;
  }
  engine::setShown(tempocomeca, true);
  dropIntroLater();
  pode = 1;
}

void fecharplayer::fechar() {
  dropIntroLater();
}

void fecharplayer::dropIntroLater() {
  startRoutine(kIntroSeconds, [this] {
    if (engine::GameObject* intro = playerok.get()) scene().destroy(*intro);
  });
}

}  // namespace battle
