// The resource producers' frame, collection payout, touch, upgrade and countdown operations.
#include "village/producers/producer.h"

#include <algorithm>
#include <optional>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/clock/clock.h"
#include "village/producers/labels.h"
#include "village/producers/producer_levels.h"

namespace village {

using state::SaveKeys;

template <class Traits>
void Producer<Traits>::reflect(engine::Reflect<Producer>& r) {
  r.field("tipo", &Producer::tipo)
      .field("tempogeral", &Producer::tempogeral)
      .field("nomepredio", &Producer::nomepredio)
      .field("levelLabel1", &Producer::levelLabel1)
      .field("levelLabel2", &Producer::levelLabel2)
      .field("nameLabel1", &Producer::nameLabel1)
      .field("nameLabel2", &Producer::nameLabel2)
      .field("priceLabel", &Producer::priceLabel)
      .field("efeito1", &Producer::efeito1)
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
      .field("building1", &Producer::building1)
      .field("hora1", &Producer::hora1)
      .field("minuto1", &Producer::minuto1)
      .field("segundo1", &Producer::segundo1)
      .field("atual", &Producer::atual)
      .field("somageral", &Producer::somageral)
      .method("coletar", &Producer::coletar)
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
  nivelKey_ = SaveKeys::nivel.intern(prefs, tipo);
  buildKey_ = SaveKeys::build.intern(prefs, tipo);
  construindoKey_ = SaveKeys::construindo.intern(prefs, tipo);
  custoKey_ = SaveKeys::custoevolucao.intern(prefs, tipo);
  capKey_ = Traits::kCapKey.intern(prefs, tipo);
  moedaKey_ = prefs.key(SaveKeys::moeda);
  elixirKey_ = prefs.key(SaveKeys::elixir);
  buildingKey_ = prefs.key(SaveKeys::building);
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
  nivel = prefs_->getInt(nivelKey_);
}

template <class Traits>
void Producer<Traits>::update() {
  platform::PrefsStore& prefs = *prefs_;

  // 1. Builder slots and the construction state.
  copySlots(prefs, slotKeys_);
  build = prefs.getInt(buildKey_);

  // 2. The payout step comes from the previous frame's countdown values.
  soma = somageral / 100.0f;

  // 3. Copies and labels (the level labels show the level read last frame).
  moeda = prefs.getInt(moedaKey_);
  custoevolucao = prefs.getInt(custoKey_);
  showText(priceLabel, std::to_string(custoevolucao));
  const std::string level = levelText(nivel);
  showText(levelLabel1, level);
  showText(levelLabel2, level);
  elixir = prefs.getInt(elixirKey_);
  building1 = prefs.getInt(buildingKey_);
  showText(nameLabel1, nomepredio);
  showText(nameLabel2, nomepredio);

  // 4. The panel's markers, while this building is the selected one.
  if (building1 == tipo) {
    setShown(decoleta_gold, goldmine1 > 2.0f);
    setShown(nocoleta_gold, !(goldmine1 > 2.0f));
  }

  // 5. One payout step per frame.
  if (pode == 1) payOutStep();

  // 6. Level.
  nivel = prefs.getInt(nivelKey_);

  // 7. Countdown values, then the amount held: a tenth of the seconds to or since the end,
  // limited to the cap read last frame.
  timer_.beginFrame();
  hora1 = timer_.hora1;
  minuto1 = timer_.minuto1;
  segundo1 = timer_.segundo1;
  atual = timer_.atual;
  somageral = timer_.somageral;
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
  prefs_->setInt(collectedKey_, prefs_->getInt(collectedKey_) + nivel + step);
  setShown(efeito1, true);
  startRoutine(2.0, [this] {
    setShown(efeito1, false);
    prefs_->setInt(blockdragKey_, 0);
  });
}

template <class Traits>
void Producer<Traits>::onMouseDown() {
  ensureStarted();
  prefs_->setInt(buildingKey_, tipo);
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
  // The audio source is looked up by its registered name, so the mine does not depend on how
  // the engine implements sound; an object without one plays nothing.
  engine::GameObject* sound = somcoleta.get();
  if (!sound) return;
  engine::Component* source = sound->getComponent("AudioSource");
  if (source && source->type() && source->type()->method("play")) {
    engine::invokeMethod(*source, "play", std::nullopt);
  }
}

template <class Traits>
void Producer<Traits>::upgrade() {
  ensureStarted();
  // The price as the save holds it now: the copy is stale before the first frame.
  custoevolucao = prefs_->getInt(custoKey_);
  const UpgradeOrder order{paymentKey_, custoevolucao, construindoKey_, buildKey_};
  switch (startUpgrade(*prefs_, slotKeys_, order, construtor)) {
    case UpgradeResult::Started:
      startRoutine(3.0, [this] { setShown(efeitoevoluir, false); });
      break;
    case UpgradeResult::ShortOfCurrency:
      setShown(nopode, true);
      break;
    case UpgradeResult::NoBuilder:
      break;
  }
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
