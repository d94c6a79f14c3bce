// ger_comprahut: the hut shop's labels every frame, and the purchase with its short lock.
#include "village/construction/ger_comprahut.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "state/save_keys.h"
#include "village/construction/hut_prices.h"
#include "village/common/labels.h"
#include "village/common/sound.h"

namespace village {

QUILL_COMPONENT(ger_comprahut);

namespace {

/// Shows the label with the price, or hides it (keeping its old text).
void setLabel(const engine::Ref<engine::UiText>& label, const std::string& text, bool visible) {
  if (visible) showText(label, text);
  setShown(label, visible);
}

}  // namespace

void ger_comprahut::bindKeys() {
  if (prefs_) return;
  prefs_ = &service<platform::PrefsStore>();
  hutKey_ = prefs_->key(state::SaveKeys::hut);
  gemaKey_ = prefs_->key(state::SaveKeys::gema);
}

void ger_comprahut::start() {
  bindKeys();
  pode = 0;
  // The price is known from the first frame on, so no hut is ever offered for 0 gems; with
  // five huts already, the last price of the list stands.
  custo = nextHutPrice(prefs_->getInt(hutKey_), kHutPrices.back());
}

void ger_comprahut::expireLock() {
  if (pode == 1 && engine().time().time >= lockedUntil_) pode = 0;
}

void ger_comprahut::update() {
  bindKeys();
  expireLock();
  hut = prefs_->getInt(hutKey_);
  gema = prefs_->getInt(gemaKey_);
  showText(totaltx, std::to_string(hut) + "/5");
  if (botaocomprar) botaocomprar->interactable = hut < kMaxHuts;
  if (hut >= kMaxHuts) {
    setLabel(valorpode, "", false);
    setLabel(valornaopode, kAllHutsText, true);
    return;
  }
  const std::string price = std::to_string(custo);
  const bool affordable = gema >= custo;
  setLabel(valornaopode, price, !affordable);
  setLabel(valorpode, price, affordable);
  custo = nextHutPrice(hut, custo);
}

void ger_comprahut::comprar() {
  bindKeys();
  expireLock();
  if (pode != 0) return;
  if (prefs_->getInt(hutKey_) >= kMaxHuts) return;
  gema = prefs_->getInt(gemaKey_);
  if (gema < custo) return;
  // Without an audio source the click object is shown again, which is how the press reads.
  playSound(click, WithoutAudio::ShowAgain);
  gema -= custo;
  prefs_->setInt(gemaKey_, gema);
  hut = prefs_->getInt(hutKey_) + 1;
  prefs_->setInt(hutKey_, hut);
  pode = 1;
  lockedUntil_ = engine().time().time + kLockSeconds;
  startRoutine(kLockSeconds, [this] {
    pode = 0;
    setShown(telashop, false);
    setShown(telahut, false);
  });
}

}  // namespace village
