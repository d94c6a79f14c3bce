// The training slot's frame, its unit finishing and its controls.
#include "battle/training/sampletimer3.h"

#include <cmath>
#include <string>

#include "battle/common/troop_kinds.h"
#include "engine/object_calls.h"
#include "engine/ui_show.h"
#include "platform/clock/clock.h"
#include "state/save_keys.h"

namespace battle {

QUILL_COMPONENT(sampletimer3);

void sampletimer3::reflect(engine::Reflect<sampletimer3>& r) {
  r.field("tipo", &sampletimer3::tipo)
      .field("tempo1", &sampletimer3::tempo1)
      .field("barrasobe", &sampletimer3::barrasobe)
      .field("custotx", &sampletimer3::custotx)
      .field("valorpraconcluirtx", &sampletimer3::valorpraconcluirtx)
      .field("desligartela", &sampletimer3::desligartela)
      .field("concluiraudio", &sampletimer3::concluiraudio)
      .field("tempogeral1", &sampletimer3::tempogeral1)
      .field("totalboneco", &sampletimer3::totalboneco)
      .field("block", &sampletimer3::block)
      .field("custo", &sampletimer3::custo)
      .field("valorpraconcluir", &sampletimer3::valorpraconcluir)
      .field("valordabarra1", &sampletimer3::valordabarra1)
      .field("hora1", &sampletimer3::hora1)
      .field("minuto1", &sampletimer3::minuto1)
      .field("segundo1", &sampletimer3::segundo1)
      .field("atual", &sampletimer3::atual)
      .field("somageral", &sampletimer3::somageral);
  ArmyCounts::reflectCounts(r);
  r.field("treinadas", &sampletimer3::treinadas)
      .field("totaltropas", &sampletimer3::totaltropas)
      .field("gema", &sampletimer3::gema)
      .method("concluir", &sampletimer3::concluir)
      .method("resetar", &sampletimer3::resetar)
      .method("addtempoQuarto", &sampletimer3::addtempoQuarto);
}

void sampletimer3::awake() {
  using state::SaveKeys;
  platform::PrefsStore& prefs = service<platform::PrefsStore>();
  prefs_ = &prefs;
  army_.intern(prefs);
  tropaKey_ = SaveKeys::tropa.intern(prefs, tipo);
  queueKey_ = SaveKeys::totalboneco.intern(prefs, tipo);
  timeKey_ = SaveKeys::tempoheroblock.intern(prefs, tipo);
  treinadasKey_ = prefs.key(SaveKeys::treinadas);
  totaltropasKey_ = prefs.key(SaveKeys::totaltropas);
  gemaKey_ = prefs.key(SaveKeys::gema);
  endKey_ = SaveKeys::novotempo.intern(prefs, tipo);
  tempogeral1 = prefs.getFloat(timeKey_);
  timer_.bind(prefs, service<platform::GameClocks>().trusted,
              std::string(SaveKeys::novotempo.prefix), tipo);
  timer_.start(tempogeral1);
  totalboneco = prefs.getInt(queueKey_);
  // A unit is in training only if one waits and its end time was stored when it started.
  // Without one the slot is idle: its countdown starts when a unit is queued, so a unit
  // queued long after the village opened still trains for the kind's full time.
  const std::string end = prefs.getString(endKey_);
  training_ = totalboneco > 0 && !end.empty() && end != "0";
  block = training_ ? 0 : 1;
}

void sampletimer3::update() {
  platform::PrefsStore& prefs = *prefs_;
  // 1. The previous frame's price.
  engine::showText(custotx, std::to_string(custo));

  // 2. The army, the capacity, the queue and the gems.
  totaltropas = prefs.getInt(totaltropasKey_);
  treinadas = prefs.getInt(treinadasKey_);
  copyCounts(prefs, army_);
  totalboneco = prefs.getInt(queueKey_);
  gema = prefs.getInt(gemaKey_);

  // 3. Two gems per hour of a unit's time, at least two.
  valorpraconcluir = tempogeral1 * 2.0f / 3600.0f;
  if (valorpraconcluir < 1.0f) valorpraconcluir = 1.0f;
  engine::showText(valorpraconcluirtx, std::to_string(custo));
  custo = 2 * static_cast<int>(std::floor(valorpraconcluir));

  // 4. From the previous frame's remaining time: elapsed seconds and the bar, which shows
  //    the remaining share and so empties as the unit trains.
  timer_.beginFrame();
  hora1 = timer_.hora1;
  minuto1 = timer_.minuto1;
  segundo1 = timer_.segundo1;
  atual = static_cast<float>(hora1 + minuto1 + segundo1);
  somageral = tempogeral1 - atual;
  engine::showFill(barrasobe, valordabarra1);
  valordabarra1 = tempogeral1 > 0.0f ? atual / tempogeral1 : 0.0f;

  // An idle slot starts the first waiting unit now, once the army has room for it.
  if (!training_ && totalboneco > 0) resetar();

  // 5. Time left, or the unit is done.
  if (!training_) {
    engine::showText(tempo1, kCompletedText);
    return;
  }
  if (!timer_.endFrame()) {
    engine::showText(tempo1, timer_.text());
    return;
  }
  engine::showText(tempo1, kCompletedText);
  if (block == 0) finishUnit();
}

void sampletimer3::finishUnit() {
  platform::PrefsStore& prefs = *prefs_;
  count(tipo) = prefs.getInt(tropaKey_) + 1;
  prefs.setInt(tropaKey_, count(tipo));
  block = 1;
  training_ = false;
  engine::playSoundOf(concluiraudio);
  // The unit in training is the first of the queue: it leaves the queue when it is done.
  if (totalboneco > 0) {
    totalboneco -= 1;
    prefs.setInt(queueKey_, totalboneco);
  }
  if (totalboneco > 0) resetar();
  if (training_) return;
  // Nothing in training: no end time is kept, so a village opened later does not count a
  // unit that was never queued.
  prefs.setString(endKey_, "0");
  if (totalboneco <= 0) engine::setShown(desligartela, false);
}

void sampletimer3::resetar() {
  // The army size read at the start of the frame: a unit counted in this same frame does not
  // stop the next one from starting.
  // Only a waiting unit is trained: a countdown with nothing queued would make a free unit.
  if (totalboneco <= 0 || treinadas >= totaltropas) return;
  block = 0;
  training_ = true;
  tempogeral1 = prefs_->getFloat(timeKey_);
  timer_.restart(tempogeral1);
}

void sampletimer3::concluir() {
  // With no unit in training there is nothing to finish, and nothing is paid.
  if (!training_ || block != 0) return;
  const int held = prefs_->getInt(gemaKey_);
  if (held < custo) return;
  gema = held - custo;
  prefs_->setInt(gemaKey_, gema);
  finishUnit();
}

void sampletimer3::addtempoQuarto() {
  if (!training_) return;
  timer_.addSeconds(somageral);
}

}  // namespace battle
