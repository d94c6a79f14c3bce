// The product card: mirrors, the town-hall purchase limit and the gold purchase.
#include "village/shop/gerenciarproduto.h"

#include "state/building_ids.h"
#include "state/save_keys.h"
#include "village/common/labels.h"

namespace village {

using state::SaveKeys;

QUILL_COMPONENT(gerenciarproduto);

void gerenciarproduto::bindKeys() {
  if (!prefs_) {
    prefs_ = &service<platform::PrefsStore>();
    moedaKey_ = prefs_->key(SaveKeys::moeda);
    elixirKey_ = prefs_->key(SaveKeys::elixir);
    gemaKey_ = prefs_->key(SaveKeys::gema);
    nivel100Key_ = SaveKeys::nivel.intern(*prefs_, state::kTownHallId);
  }
  // The card's id is scene data; a script may still change it, so the keys follow it.
  if (boundFor_ != numero_builder) {
    boundFor_ = numero_builder;
    maxdecompraKey_ = SaveKeys::maxdecompra.intern(*prefs_, numero_builder);
    totalcompradoKey_ = SaveKeys::totalcomprado.intern(*prefs_, numero_builder);
    buildingKey_ = SaveKeys::buildingCopy.intern(*prefs_, numero_builder);
  }
}

void gerenciarproduto::start() {
  bindKeys();
}

void gerenciarproduto::update() {
  bindKeys();
  platform::PrefsStore& prefs = *prefs_;
  townhall = prefs.getInt(nivel100Key_);
  moeda = prefs.getInt(moedaKey_);
  elixir = prefs.getInt(elixirKey_);
  gema = prefs.getInt(gemaKey_);
  maxdecompra = prefs.getInt(maxdecompraKey_);
  totalcomprado = prefs.getInt(totalcompradoKey_);
  // A young village may buy a little before any limit has been stored.
  if (townhall == 1) {
    maxdecompra = 2;
  } else if (townhall <= 0) {
    maxdecompra = 1;
  }
  // The looks only tell the player where the limit stands; buying does not look at it.
  const bool underLimit = totalcomprado < maxdecompra;
  setShown(ativo, underLimit);
  setShown(desativo, !underLimit);
}

void gerenciarproduto::comprar() {
  bindKeys();
  if (tipodepagamento != kPayGold) return;
  // Read from the save, not the mirror: the card may be pressed twice between two frames.
  moeda = prefs_->getInt(moedaKey_);
  if (moeda < custo) return;
  moeda -= custo;
  prefs_->setInt(moedaKey_, moeda);
  totalcomprado = prefs_->getInt(totalcompradoKey_) + 1;
  prefs_->setInt(totalcompradoKey_, totalcomprado);
  startRoutine(kReleaseDelay, [this] { prefs_->setInt(buildingKey_, totalcomprado); });
}

}  // namespace village
