// The troop card, its queue area and its buttons.
#include "battle/cards/cartatre.h"

#include <string>

#include "battle/common/troop_kinds.h"
#include "engine/object_calls.h"
#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace battle {

QUILL_COMPONENT(cartatre);
QUILL_COMPONENT(liberacarta);
QUILL_COMPONENT(gerenciarcarta);

void cartatre::reflect(engine::Reflect<cartatre>& r) {
  r.field("tipoboneco", &cartatre::tipoboneco)
      .field("valorcarta", &cartatre::valorcarta)
      .field("valorpode", &cartatre::valorpode)
      .field("totalboneotx", &cartatre::totalboneotx)
      .field("telaarmy", &cartatre::telaarmy)
      .field("telatreino", &cartatre::telatreino)
      .field("aviso1", &cartatre::aviso1)
      .field("click", &cartatre::click)
      .field("somahero", &cartatre::somahero)
      .field("totaltropas", &cartatre::totaltropas)
      .field("treinadas", &cartatre::treinadas)
      .field("totalboneco", &cartatre::totalboneco)
      .field("elixir", &cartatre::elixir)
      .field("tutorial1", &cartatre::tutorial1)
      .field("ocupacao", &cartatre::ocupacao)
      .field("valorboneco", &cartatre::valorboneco)
      .field("valor1", &cartatre::valor1)
      .method("chamar", &cartatre::chamar);
}

void cartatre::awake() {
  using state::SaveKeys;
  prefs_ = &service<platform::PrefsStore>();
  platform::PrefsStore& prefs = *prefs_;
  somaheroKey_ = prefs.key(SaveKeys::somahero);
  totaltropasKey_ = prefs.key(SaveKeys::totaltropas);
  treinadasKey_ = prefs.key(SaveKeys::treinadas);
  queueKey_ = SaveKeys::totalboneco.intern(prefs, tipoboneco);
  elixirKey_ = prefs.key(SaveKeys::elixir);
  tutorialKey_ = prefs.key(SaveKeys::tutorial1);
  ocupacaoKey_ = prefs.key(SaveKeys::ocupacao);
  heroKey_ = prefs.key(SaveKeys::hero);
}

void cartatre::update() {
  platform::PrefsStore& prefs = *prefs_;
  // 1. Free housing from the previous frame's capacity. ("ocupacao" is read but never
  //    written by anything, so its value goes unused.)
  somahero = prefs.getInt(somaheroKey_);
  tutorial1 = prefs.getInt(tutorialKey_);
  elixir = prefs.getInt(elixirKey_);
  (void)prefs.getInt(ocupacaoKey_);
  ocupacao = totaltropas - somahero;
  // 2. What the previous frame worked out.
  engine::showText(valorpode, std::to_string(valor1));
  engine::showText(totalboneotx, std::to_string(totalboneco));
  // 3. Units of this kind that still fit (fraction dropped, never below 0).
  valorboneco = troopKind(tipoboneco).housing;
  valor1 = ocupacao / valorboneco;
  if (valor1 < 0) valor1 = 0;
  // 4. Capacity, army and queue for the next frame.
  totaltropas = prefs.getInt(totaltropasKey_);
  treinadas = prefs.getInt(treinadasKey_);
  totalboneco = prefs.getInt(queueKey_);
}

void cartatre::chamar() {
  platform::PrefsStore& prefs = *prefs_;
  // The save as it is at the tap: two taps between frames must each see the other.
  somahero = prefs.getInt(somaheroKey_);
  totaltropas = prefs.getInt(totaltropasKey_);
  elixir = prefs.getInt(elixirKey_);
  tutorial1 = prefs.getInt(tutorialKey_);
  if (totaltropas < 1) {
    // No barracks capacity: the army prompt, and the panel slides away.
    engine::setShown(telaarmy, true);
    engine::playClipOn(telatreino, "treinamento2");
    return;
  }
  // Only a full housing stops a unit: one whose housing is larger than the space left still
  // fits while any space is free.
  if (somahero >= totaltropas) return;
  const TroopKind& kind = troopKind(tipoboneco);
  if (tutorial1 == kTutorialTrainingStep) {
    if (tipoboneco == 0 && elixir >= kind.elixirNeeded) queueUnit();
    return;
  }
  if (tutorial1 != kTutorialDone) return;
  if (elixir < kind.elixirNeeded) {
    engine::setShown(aviso1, true);
    return;
  }
  queueUnit();
}

void cartatre::queueUnit() {
  platform::PrefsStore& prefs = *prefs_;
  const TroopKind& kind = troopKind(tipoboneco);
  engine::playSoundOf(click);
  somahero += kind.housing;
  prefs.setInt(somaheroKey_, somahero);
  elixir -= kind.elixirCost;
  prefs.setInt(elixirKey_, elixir);
  prefs.setInt(heroKey_, valorcarta);
  totalboneco = prefs.getInt(queueKey_) + 1;
  prefs.setInt(queueKey_, totalboneco);
}

void liberacarta::awake() {
  prefs_ = &service<platform::PrefsStore>();
  queueKey_ = state::SaveKeys::totalboneco.intern(*prefs_, tipo);
}

void liberacarta::update() {
  const bool waiting = prefs_->getInt(queueKey_) > 0;
  engine::setShown(ativo, waiting);
  engine::setShown(desativo, !waiting);
  if (modo == 0 || modo == 1) engine::setShown(ativogerador, waiting);
}

void gerenciarcarta::awake() {
  prefs_ = &service<platform::PrefsStore>();
  heroblockKey_ = prefs_->key(state::SaveKeys::heroblock);
}

void gerenciarcarta::update() {
  heroblock = prefs_->getInt(heroblockKey_);
  engine::setShown(botoes, heroblock >= hero);
}

}  // namespace battle
