// The resource producers' frame, collection payout, touch, upgrade and countdown operations.
#include "village/producers/producer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/clock/clock.h"
#include "state/currency.h"
#include "village/common/labels.h"
#include "village/producers/producer_levels.h"
#include "village/common/sound.h"

namespace village {

using state::SaveKeys;

template <class Traits>
void Producer<Traits>::reflect(engine::Reflect<Producer>& r) {
  r.field("tipo", &Producer::tipo)
      .field("tempogeral", &Producer::tempogeral)
      .field("nomepredio", &Producer::nomepredio);
  reflectLabels(r);
  r.field("efeito1", &Producer::efeito1)
      .field("efeitoevoluir", &Producer::efeitoevoluir)
      .field("nopode", &Producer::nopode)
      .field("alerta_gold", &Producer::alerta_gold)
      .field("decoleta_gold", &Producer::decoleta_gold)
      .field("nocoleta_gold", &Producer::nocoleta_gold)
      .field("basebuilding", &Producer::basebuilding)
      .field("pickedbase", &Producer::pickedbase)
      .field("somcoleta", &Producer::somcoleta)
      .field("nivel", &Producer::nivel)
      .field("build", &Producer::build)
      .field("goldmine1", &Producer::goldmine1)
      .field("soma", &Producer::soma)
      .field("pode", &Producer::pode)
      .field("ganhomoeda", &Producer::ganhomoeda)
      .field(Traits::kCapName, static_cast<int Producer::*>(Traits::kCap))
      .field("custoevolucao", &Producer::custoevolucao)
      .field("moeda", &Producer::moeda)
      .field("elixir", &Producer::elixir)
      .field("building1", &Producer::building1);
  reflectCountdown(r);
  r.method("coletar", &Producer::coletar)
      .method("upgrade", &Producer::upgrade)
      .method("resetar", &Producer::resetar)
      .method("addtempo", &Producer::addtempo)
      .method("somar1", &Producer::somar1);
  BuilderSlotFields::reflectSlots(r);
}

template <class Traits>
void Producer<Traits>::ensureBound() {
  if (prefs_) return;
  platform::PrefsStore& prefs = service<platform::PrefsStore>();
  prefs_ = &prefs;
  keys_.intern(prefs, tipo);
  capKey_ = Traits::kCapKey.intern(prefs, tipo);
  blockdragKey_ = prefs.key(SaveKeys::blockdrag);
  collectedKey_ = prefs.key(Traits::kCollectedInto);
  paymentKey_ = prefs.key(Traits::kUpgradePaidIn);
  slotKeys_.intern(prefs);
  rowKeys_.intern(prefs, tipo);
  rowKeys_.capacity = capKey_;
  timer_.bind(prefs, service<platform::GameClocks>().trusted,
              std::string(SaveKeys::unbiasedTimer.prefix), tipo);
}

template <class Traits>
void Producer<Traits>::ensureStarted() {
  ensureBound();
  if (!timer_.running()) timer_.start(kDefaultDelay);
}

template <class Traits>
void Producer<Traits>::start() {
  ensureStarted();
  pode = 0;
  ganhomoeda = 0;
  nivel = prefs_->getInt(keys_.nivel);
}

template <class Traits>
void Producer<Traits>::update() {
  platform::PrefsStore& prefs = *prefs_;

  // 1. Builder slots and the construction state.
  copySlots(prefs, slotKeys_);
  build = prefs.getInt(keys_.build);

  // 2. The payout step comes from the previous frame's countdown values.
  soma = somageral / 100.0f;

  // 3. Copies and labels (the level labels show the level read last frame).
  moeda = prefs.getInt(keys_.moeda);
  custoevolucao = prefs.getInt(keys_.custoevolucao);
  elixir = prefs.getInt(keys_.elixir);
  building1 = prefs.getInt(keys_.building);
  showLabels(nivel, nomepredio, custoevolucao);

  // 4. The panel's markers, while this building is the selected one.
  if (building1 == tipo) {
    setShown(decoleta_gold, goldmine1 > 2.0f);
    setShown(nocoleta_gold, !(goldmine1 > 2.0f));
  }

  // 5. One payout step per frame.
  if (pode == 1) payOutStep();

  // 6. Level.
  nivel = prefs.getInt(keys_.nivel);

  // 7. Countdown values, then the amount held: a tenth of the seconds to or since the end,
  // limited to the cap read last frame.
  timer_.beginFrame();
  copyCountdown(timer_);
  goldmine1 = std::min(somageral * 2.0f / 20.0f, static_cast<float>(cap()));

  // 8. The bubble shows while there is something to collect and the building is neither
  // being placed nor upgraded.
  if (goldmine1 > 2.0f) {
    const engine::GameObject* base = basebuilding.get();
    const bool baseShown = base && base->activeInHierarchy();
    setShown(alerta_gold, !baseShown && build != 1);
  } else {
    if (engine::Collider* collider = pickedbase.get()) collider->setEnabled(true);
    setShown(alerta_gold, false);
  }

  // 9. Cap.
  cap() = prefs.getInt(capKey_);

  // 10. The level row (none for level 0).
  if (const LevelRow* row = findRow<LevelRow>(kProducerLevels, nivel)) {
    writeLevelRow(prefs, rowKeys_, *row);
  }

  // 11. Remaining time.
  timer_.endFrame();
}

template <class Traits>
void Producer<Traits>::payOutStep() {
  if (static_cast<int>(goldmine1) < ganhomoeda) {
    // Counted past the amount: the collection is over and production starts again.
    ganhomoeda = 0;
    pode = 0;
    resetar();
    return;
  }
  const int step = static_cast<int>(soma);
  ganhomoeda += step + 2;
  state::addToCurrency(*prefs_, collectedKey_, static_cast<std::int64_t>(nivel) + step);
  setShown(efeito1, true);
  startRoutine(2.0, [this] {
    setShown(efeito1, false);
    prefs_->setInt(blockdragKey_, 0);
  });
}

template <class Traits>
void Producer<Traits>::onMouseDown() {
  ensureStarted();
  prefs_->setInt(keys_.building, tipo);
  if (goldmine1 > 2.0f) prefs_->setInt(blockdragKey_, 1);
  beginCollection();
}

template <class Traits>
void Producer<Traits>::coletar() {
  ensureStarted();
  beginCollection();
}

template <class Traits>
void Producer<Traits>::beginCollection() {
  if (goldmine1 > 2.0f) {
    playCollectionSound();
    pode = 1;
  } else {
    pode = 0;
  }
}

template <class Traits>
void Producer<Traits>::playCollectionSound() {
  ++soundsPlayed_;
  playSound(somcoleta);
}

template <class Traits>
void Producer<Traits>::upgrade() {
  ensureStarted();
  // The price as the save holds it now: the copy is stale before the first frame.
  custoevolucao = prefs_->getInt(keys_.custoevolucao);
  const UpgradeOrder order{paymentKey_, custoevolucao, keys_.construindo, keys_.build};
  upgradeWithLooks(*this, *prefs_, slotKeys_, order, construtor, {efeitoevoluir, 3.0, nopode});
}

template <class Traits>
void Producer<Traits>::resetar() {
  ensureStarted();
  timer_.restart(tempogeral);
}

template <class Traits>
void Producer<Traits>::addtempo() {
  ensureStarted();
  timer_.addSeconds(60.0);
}

template <class Traits>
void Producer<Traits>::somar1() {
  startRoutine(0.1, [this] { resetar(); });
}

template <class Traits>
void Producer<Traits>::onApplicationPause(bool paused) {
  if (paused) {
    timer_.onPause();
  } else {
    timer_.onResume(kDefaultDelay);
  }
}

template <class Traits>
void Producer<Traits>::onApplicationQuit() {
  timer_.onQuit();
}

template class Producer<GoldTraits>;
template class Producer<ElixirTraits>;

QUILL_COMPONENT(goldmine);
QUILL_COMPONENT(elixirmine);

}  // namespace village
