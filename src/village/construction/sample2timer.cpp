// Sample2timer: the construction countdown's frame, its completion and finishing early.
#include "village/construction/sample2timer.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "platform/clock/clock.h"
#include "state/building_ids.h"
#include "state/save_keys.h"
#include "village/common/labels.h"
#include "village/common/sound.h"
#include "village/construction/finish_price.h"
#include "village/construction/id_checks.h"

namespace village {

QUILL_COMPONENT(Sample2timer);

void Sample2timer::bindKeys() {
  if (prefs_) return;
  using state::SaveKeys;
  platform::PrefsStore& prefs = service<platform::PrefsStore>();
  prefs_ = &prefs;
  keys_.build = SaveKeys::build.intern(prefs, tipo);
  keys_.nivel = SaveKeys::nivel.intern(prefs, tipo);
  keys_.construindo = SaveKeys::construindo.intern(prefs, tipo);
  keys_.tempobuild = SaveKeys::tempobuild.intern(prefs, tipo);
  keys_.heroblock = prefs.key(SaveKeys::heroblock);
  keys_.xp = prefs.key(SaveKeys::xp);
  keys_.gema = prefs.key(SaveKeys::gema);
  keys_.moeda = prefs.key(SaveKeys::moeda);
  keys_.elixir = prefs.key(SaveKeys::elixir);
  for (int n : state::kBuilderSlots.numbers())
    keys_.builder[n] = SaveKeys::builder.intern(prefs, n);
  clock_ = &service<platform::GameClocks>().trusted;
  timer_.bind(prefs, *clock_, std::string(SaveKeys::unbiasedTimer.prefix), tipo2);
}

// The end time is taken in the first frame rather than here: the building component before
// this one writes its level row ("tempobuild"+id) in its first frame.
void Sample2timer::start() {
  bindKeys();
}

void Sample2timer::readKeys() {
  construtor = prefs_->getInt(keys_.construindo);
  heroblock = prefs_->getInt(keys_.heroblock);
  tempogeral = prefs_->getFloat(keys_.tempobuild);
  xp = prefs_->getInt(keys_.xp);
  nivel = prefs_->getInt(keys_.nivel);
  build1 = prefs_->getInt(keys_.build);
  gema = prefs_->getInt(keys_.gema);
  moeda = prefs_->getInt(keys_.moeda);
  elixir = prefs_->getInt(keys_.elixir);
}

bool Sample2timer::siteOpen() const {
  return build1 != 2 || isBuilderSlot(construtor);
}

void Sample2timer::followSiteState() {
  if (lastBuild_ < 0) {
    // First frame: a site nobody started yet gets a fresh countdown (an end stored by an
    // earlier game would finish it at once); any other takes the stored end.
    if (build1 == 0) {
      timer_.restart(tempogeral);
    } else if (!timer_.running()) {
      timer_.start(tempogeral);
    }
  } else if (build1 == 0 && lastBuild_ != 0) {
    timer_.restart(tempogeral);  // the building was reset to never built
  } else if (build1 == 1 && lastBuild_ == 2) {
    // A new upgrade on a finished building. A builder still on site after a gold or elixir
    // finish leaves now, handing over the level he was working on.
    if (isBuilderSlot(lastSlot_) && lastSlot_ != construtor) settleEarlyFinish(lastSlot_);
    timer_.restart(tempogeral);
  }
  lastBuild_ = build1;
  lastSlot_ = construtor;
}

void Sample2timer::showLabels(const std::string& text) {
  showText(tempo1, text);
  showText(tempo2, text);
}

void Sample2timer::update() {
  bindKeys();
  readKeys();
  followSiteState();

  valorpraconcluir = finishPricePerLevel(tempogeral);
  showText(custotx, std::to_string(custo));
  custo = finishPrice(valorpraconcluir, nivel);

  timer_.beginFrame();
  copyCountdown(timer_);
  // The finish buttons and the progress bar mean something only while the building is
  // being built.
  const bool underConstruction = build1 != 2;
  setShown(telaconcluir, underConstruction);
  setShown(barrasobe, underConstruction);
  if (!siteOpen()) {
    // Closed: the countdown values stay current; the labels read as after completion and
    // nothing else is shown or changed.
    timer_.endFrame();
    showLabels(kCompletedText);
    return;
  }
  // valordabarra1 is the share still to go; the bar fills with the share done.
  if (engine::UiImage* bar = barrasobe.get()) {
    bar->fillAmount = 1.0f - std::clamp(valordabarra1, 0.f, 1.f);
  }
  valordabarra1 = tempogeral > 0.0f ? atual / tempogeral : 0.0f;

  if (!timer_.endFrame()) {
    showLabels(timer_.text());
    return;
  }
  showLabels(kCompletedText);
  finishAtEnd();
}

void Sample2timer::finishAtEnd() {
  const int slot = construtor;
  if (isBuilderSlot(slot)) releaseSlot(slot);
  if (build1 == 1) {
    complete(kUpgradeXp);
    unlockTroop();
  } else if (build1 == 0) {
    complete(kNewBuildingXp);
  } else if (isBuilderSlot(slot)) {
    // Finished early with gold or elixir: the builder left only now, with the level.
    raiseLevel();
    showUpgradeEffect();
    unlockTroop();
  }
}

void Sample2timer::complete(int experience) {
  prefs_->setInt(keys_.build, 2);
  build1 = 2;
  raiseLevel();
  showUpgradeEffect();
  xp = prefs_->getInt(keys_.xp) + experience;
  prefs_->setInt(keys_.xp, xp);
}

void Sample2timer::settleEarlyFinish(int slot) {
  prefs_->setInt(keys_.builder[slot], 0);
  raiseLevel();
  showUpgradeEffect();
  unlockTroop();
}

void Sample2timer::releaseSlot(int slot) {
  prefs_->setInt(keys_.builder[slot], 0);
  // The slot no longer works here; keeping its number would free it again later, when
  // another building may hold it.
  prefs_->setInt(keys_.construindo, 0);
  construtor = 0;
  lastSlot_ = 0;
}

void Sample2timer::raiseLevel() {
  nivel = prefs_->getInt(keys_.nivel) + 1;
  prefs_->setInt(keys_.nivel, nivel);
}

void Sample2timer::unlockTroop() {
  if (!isBarracks(tipo)) return;
  heroblock = prefs_->getInt(keys_.heroblock);
  if (heroblock < nivel) {
    heroblock += 1;
    prefs_->setInt(keys_.heroblock, heroblock);
  }
}

void Sample2timer::showUpgradeEffect() {
  engine::GameObject* effect = efeitoevoluir.get();
  if (!effect) return;
  effect->setActive(true);
  startRoutine(kEffectSeconds, [this] { setShown(efeitoevoluir, false); });
}

bool Sample2timer::payFinish(platform::PrefKey currency) {
  bindKeys();
  // Only a construction that is still running can be finished: a second tap does nothing.
  if (prefs_->getInt(keys_.build) == 2) return false;
  if (lastBuild_ < 0) {
    // Before the first frame the price is not known yet.
    readKeys();
    custo = finishPrice(finishPricePerLevel(tempogeral), nivel);
  }
  const int owned = prefs_->getInt(currency);
  if (owned < custo) {
    setShown(telaviso, true);
    return false;
  }
  prefs_->setInt(currency, owned - custo);
  return true;
}

void Sample2timer::markFinished() {
  prefs_->setInt(keys_.build, 2);
  build1 = 2;
  setShown(telaconcluir, false);
  // Without an audio source the sound object is shown again, which is how the finish reads.
  playSound(somconcluir, WithoutAudio::ShowAgain);
}

void Sample2timer::concluir() {
  if (!payFinish(keys_.gema)) return;
  gema = prefs_->getInt(keys_.gema);
  markFinished();
  raiseLevel();
  showUpgradeEffect();
  if (const int slot = prefs_->getInt(keys_.construindo); isBuilderSlot(slot)) releaseSlot(slot);
  unlockTroop();
}

void Sample2timer::concluir2() {
  if (!payFinish(keys_.moeda)) return;
  moeda = prefs_->getInt(keys_.moeda);
  markFinished();
}

void Sample2timer::concluir3() {
  if (!payFinish(keys_.elixir)) return;
  elixir = prefs_->getInt(keys_.elixir);
  markFinished();
}

void Sample2timer::resetar() {
  bindKeys();
  tempogeral = prefs_->getFloat(keys_.tempobuild);
  timer_.restart(tempogeral);
}

void Sample2timer::checar() {
  startRoutine(kCheckDelay, [this] {
    bindKeys();
    build1 = prefs_->getInt(keys_.build);
    const bool townHall = tipo == state::kTownHallId;
    if ((!townHall && build1 == 0) || build1 == 2) {
      resetar();
      prefs_->setInt(keys_.build, 1);
    } else if (townHall && build1 == 0) {
      prefs_->setInt(keys_.build, 2);
    }
  });
}

void Sample2timer::checar2() {
  startRoutine(kCheckDelay, [this] {
    bindKeys();
    prefs_->setInt(keys_.build, 1);
  });
}

void Sample2timer::addtempoQuarto() {
  bindKeys();
  tempogeral = prefs_->getFloat(keys_.tempobuild);
  if (!timer_.running()) timer_.start(tempogeral);
  // The elapsed part, measured on the whole remaining time (days included): the end moves
  // by it, so the full duration is left again.
  const double remaining = (timer_.endInstant() - clock_->nowUtc()).totalSeconds();
  timer_.addSeconds(tempogeral - remaining);
}

void Sample2timer::onApplicationPause(bool paused) {
  if (paused) {
    timer_.onPause();
  } else {
    timer_.onResume(tempogeral);
  }
}

void Sample2timer::onApplicationQuit() {
  timer_.onQuit();
}

}  // namespace village
