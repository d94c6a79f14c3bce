// Sample2timer: the construction countdown's frame, its completion and finishing early.
#include "village/construction/sample2timer.h"

#include <string>

#include "engine/game_object.h"
#include "platform/clock/clock.h"
#include "state/building_ids.h"
#include "state/save_keys.h"
#include "village/construction/builder_slots.h"
#include "village/construction/finish_price.h"
#include "village/construction/sound.h"

namespace village {

QUILL_COMPONENT(Sample2timer);

namespace {

void show(const engine::ObjectRef& object, bool visible) {
  if (engine::GameObject* o = object.get()) o->setActive(visible);
}

}  // namespace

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
  timer_.bind(prefs, service<platform::GameClocks>().trusted, "unbiasedTimer", tipo2);
}

void Sample2timer::ensureStarted() {
  bindKeys();
  if (timer_.running()) return;
  tempogeral = prefs_->getFloat(keys_.tempobuild);
  timer_.start(tempogeral);
}

// The end time is read in the first frame rather than here: the building component before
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

void Sample2timer::syncCountdownFields() {
  hora1 = timer_.hora1;
  minuto1 = timer_.minuto1;
  segundo1 = timer_.segundo1;
  atual = timer_.atual;
  somageral = timer_.somageral;
}

void Sample2timer::showLabels(const std::string& text) {
  for (const auto& label : {tempo1, tempo2}) {
    if (engine::TextMesh* t = label.get(); t && t->text != text) t->text = text;
  }
}

void Sample2timer::update() {
  ensureStarted();
  readKeys();
  if (lastBuild_ == 2 && build1 != 2) beginNewConstruction();
  lastBuild_ = build1;
  lastSlot_ = construtor;

  if (!siteOpen()) {
    // Idle: the countdown values stay current, nothing is shown or changed.
    timer_.beginFrame();
    syncCountdownFields();
    timer_.endFrame();
    return;
  }

  valorpraconcluir = finishPricePerLevel(tempogeral);
  if (engine::UiText* price = custotx.get()) price->text = std::to_string(custo);
  custo = finishPrice(valorpraconcluir, nivel);

  timer_.beginFrame();
  syncCountdownFields();
  if (engine::UiImage* bar = barrasobe.get()) {
    bar->fillAmount = valordabarra1 < 0.0f ? 0.0f : (valordabarra1 > 1.0f ? 1.0f : valordabarra1);
  }
  valordabarra1 = tempogeral > 0.0f ? atual / tempogeral : 0.0f;

  if (!timer_.endFrame()) {
    showLabels(timer_.text());
    return;
  }
  showLabels(kCompletedText);
  const int running = build1;  // 2 here: finished early, only the builder was left to go
  releaseSlot();
  if (running == 1) {
    complete(kUpgradeXp);
    unlockTroop();
  } else if (running == 0) {
    complete(kNewBuildingXp);
  }
}

void Sample2timer::beginNewConstruction() {
  // A builder who stayed on the finished site (gold or elixir finish) leaves for good when
  // the next upgrade brings another one.
  if (isBuilderSlot(lastSlot_) && lastSlot_ != construtor) {
    prefs_->setInt(keys_.builder[lastSlot_], 0);
  }
  resetar();
}

void Sample2timer::complete(int experience) {
  prefs_->setInt(keys_.build, 2);
  build1 = 2;
  nivel += 1;
  prefs_->setInt(keys_.nivel, nivel);
  showUpgradeEffect();
  xp = prefs_->getInt(keys_.xp) + experience;
  prefs_->setInt(keys_.xp, xp);
}

void Sample2timer::releaseSlot() {
  construtor = prefs_->getInt(keys_.construindo);
  if (!isBuilderSlot(construtor)) return;
  prefs_->setInt(keys_.builder[construtor], 0);
  // The slot no longer works here; keeping its number would free it again later, when
  // another building may hold it.
  prefs_->setInt(keys_.construindo, 0);
  construtor = 0;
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
  startRoutine(kEffectSeconds, [this] { show(efeitoevoluir, false); });
}

bool Sample2timer::payFinish(platform::PrefKey currency) {
  const int owned = prefs_->getInt(currency);
  if (owned < custo) {
    show(telaviso, true);
    return false;
  }
  prefs_->setInt(currency, owned - custo);
  return true;
}

void Sample2timer::concluir() {
  bindKeys();
  // Only a construction that is still running can be finished (a second tap does nothing).
  if (prefs_->getInt(keys_.build) == 2) return;
  if (!payFinish(keys_.gema)) return;
  gema = prefs_->getInt(keys_.gema);
  prefs_->setInt(keys_.build, 2);
  build1 = 2;
  show(telaconcluir, false);
  playSound(somconcluir);
  nivel = prefs_->getInt(keys_.nivel) + 1;
  prefs_->setInt(keys_.nivel, nivel);
  showUpgradeEffect();
  releaseSlot();
  unlockTroop();
}

void Sample2timer::concluir2() {
  bindKeys();
  if (prefs_->getInt(keys_.build) == 2) return;
  if (!payFinish(keys_.moeda)) return;
  moeda = prefs_->getInt(keys_.moeda);
  prefs_->setInt(keys_.build, 2);
  build1 = 2;
  show(telaconcluir, false);
  playSound(somconcluir);
}

void Sample2timer::concluir3() {
  bindKeys();
  if (prefs_->getInt(keys_.build) == 2) return;
  if (!payFinish(keys_.elixir)) return;
  elixir = prefs_->getInt(keys_.elixir);
  prefs_->setInt(keys_.build, 2);
  build1 = 2;
  show(telaconcluir, false);
  playSound(somconcluir);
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
    if (tipo != state::kTownHallId && build1 == 0) {
      resetar();
      prefs_->setInt(keys_.build, 1);
    } else if (build1 == 2) {
      resetar();
      prefs_->setInt(keys_.build, 1);
    } else if (tipo == state::kTownHallId && build1 == 0) {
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
  ensureStarted();
  // Here somageral is the elapsed part of the duration, not the size of the remaining time.
  somageral = tempogeral - atual;
  timer_.addSeconds(somageral);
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
