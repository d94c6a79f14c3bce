// The building card of the shop.
#include "village/catalogue/gecomprasoutros.h"

#include <string>

#include "engine/engine.h"
#include "state/save_keys.h"
#include "village/catalogue/building_limits.h"
#include "village/catalogue/catalogue_table.h"
#include "village/common/labels.h"
#include "village/common/sound.h"

namespace village {

QUILL_COMPONENT(gecomprasoutros);

void gecomprasoutros::internKeys() {
  if (internedFor_ == categoria) return;
  auto& prefs = service<platform::PrefsStore>();
  entry_ = catalogueEntry(categoria);
  if (entry_) {
    countKey_ = prefs.key(entry_->countKey);
    limitKey_ = prefs.key(entry_->limitKey);
  }
  gemaKey_ = prefs.key(SaveKeys::gema);
  moedaKey_ = prefs.key(SaveKeys::moeda);
  elixirKey_ = prefs.key(SaveKeys::elixir);
  internedFor_ = categoria;
}

void gecomprasoutros::start() {
  internKeys();
}

void gecomprasoutros::readCategory() {
  internKeys();  // a category changed after start (by a script) takes effect here
  if (!entry_) return;
  auto& prefs = service<platform::PrefsStore>();
  showText(tempotx, entry_->label);
  produto = prefs.getInt(countKey_);
  totalcompra = prefs.getInt(limitKey_);
  custo = entry_->price;
  tipocusto = static_cast<int>(entry_->currency);
  bool underLimit = produto < totalcompra;
  setShown(ativo, underLimit);
  setShown(desativo, !underLimit);
  if (!underLimit) showLimit();
}

void gecomprasoutros::showLimit() {
  const int needed = townHallLevelAllowing(entry_->limitKey, produto).value_or(0);
  // The text changes only with the level it names: the frame builds no string otherwise.
  if (needed == shownLimit_) return;
  shownLimit_ = needed;
  showText(limitetx, needed > 0 ? "Needs Town Hall " + std::to_string(needed) : "Limit reached");
}

void gecomprasoutros::readWallet() {
  auto& prefs = service<platform::PrefsStore>();
  gema = prefs.getInt(gemaKey_);
  moeda = prefs.getInt(moedaKey_);
  elixir = prefs.getInt(elixirKey_);
}

void gecomprasoutros::showPrice() {
  int owned;
  if (tipocusto == static_cast<int>(Currency::Gold)) {
    owned = moeda;
  } else if (tipocusto == static_cast<int>(Currency::Elixir)) {
    owned = elixir;
  } else {
    return;  // a card outside the catalogue has no price to show
  }
  const std::string price = std::to_string(custo);
  bool canPay = owned >= custo;
  const auto& shown = canPay ? valorpode : valornaopode;
  const auto& hidden = canPay ? valornaopode : valorpode;
  showText(shown, price);
  setShown(shown, true);
  setShown(hidden, false);
}

void gecomprasoutros::update() {
  // A purchase lock whose release routine was cut off by the card closing ends once the
  // card runs again; otherwise the card would stay locked for the rest of the scene.
  if (pode == 1 && gameObject().routineEpoch() != lockEpoch_) pode = 0;
  readCategory();
  readWallet();
  showText(totalbuilder, std::to_string(produto) + "/" + std::to_string(totalcompra));
  showPrice();
}

void gecomprasoutros::comprar() {
  // Read the store now, not last frame's mirrors: gold collected since then must not be
  // overwritten by the payment.
  readCategory();
  readWallet();
  if (!entry_ || produto >= totalcompra || pode == 1) return;
  auto& prefs = service<platform::PrefsStore>();
  int* wallet = nullptr;
  platform::PrefKey walletKey;
  if (tipocusto == static_cast<int>(Currency::Gold) && moeda >= custo) {
    wallet = &moeda;
    walletKey = moedaKey_;
  } else if (tipocusto == static_cast<int>(Currency::Elixir) && elixir >= custo) {
    wallet = &elixir;
    walletKey = elixirKey_;
  }
  if (!wallet) return;  // the cannot-pay price already tells the player
  playClick();
  pode = 1;
  lockEpoch_ = gameObject().routineEpoch();
  *wallet -= custo;
  prefs.setInt(walletKey, *wallet);
  produto += 1;
  prefs.setInt(countKey_, produto);
  fechar();
}

void gecomprasoutros::playClick() {
  playSound(click);
  ++clicksPlayed_;
}

void gecomprasoutros::fechar() {
  startRoutine(kCloseDelay, [this] {
    pode = 0;
    setShown(telaloja1, false);
    setShown(telaloja2, false);
  });
}

}  // namespace village
