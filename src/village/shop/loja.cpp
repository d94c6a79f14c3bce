// Resource offers: paid in gems, credited at once; the storage caps are the village
// manager's business on the next frame.
#include "village/shop/loja.h"

#include "state/currency.h"
#include "state/save_keys.h"
#include "village/common/hud_widgets.h"
#include "village/common/sound.h"
#include "village/shop/resource_offers.h"

namespace village {

QUILL_COMPONENT(loja);

void loja::bindKeys() {
  if (prefs_) return;
  prefs_ = &service<platform::PrefsStore>();
  gemaKey_ = prefs_->key(state::SaveKeys::gema);
  moedaKey_ = prefs_->key(state::SaveKeys::moeda);
  elixirKey_ = prefs_->key(state::SaveKeys::elixir);
}

void loja::start() {
  bindKeys();
}

void loja::update() {
  gema = prefs_->getInt(gemaKey_);
  moeda = prefs_->getInt(moedaKey_);
  elixir = prefs_->getInt(elixirKey_);
}

void loja::comprar(int index) {
  // An offer can be bought before the panel's first frame, and twice between two frames:
  // the balances are taken from the save at the moment of buying, never from the mirrors.
  bindKeys();
  const ResourceOffer& offer = kResourceOffers[index];
  gema = prefs_->getInt(gemaKey_);
  if (gema < offer.gemPrice) {
    hud::show(aviso, true);
    return;
  }
  gema -= offer.gemPrice;
  prefs_->setInt(gemaKey_, gema);
  if (offer.gives == OfferResource::Gold) {
    moeda = state::addToCurrency(*prefs_, moedaKey_, offer.amount);
  } else {
    elixir = state::addToCurrency(*prefs_, elixirKey_, offer.amount);
  }
  playSound(buy);
}

}  // namespace village
