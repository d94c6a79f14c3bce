// The army screen's entries and the fixed army setter.
#include "battle/training/meuexercito.h"

#include <string>

#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace battle {

// Both components work on a kind's stored unit count: one overwrites it at start, the other reads
// it every update.
QUILL_COMPONENT(meuexercito);
QUILL_COMPONENT(geratropas);

void meuexercito::awake() {
  prefs_ = &service<platform::PrefsStore>();
  // The key is fixed here, so changing tipo later has no effect.
  tropaKey_ = state::SaveKeys::tropa.intern(*prefs_, tipo);
}

void meuexercito::update() {
  const int units = prefs_->getInt(tropaKey_);
  engine::showText(valortropa, std::to_string(units));
  engine::setShown(ativo, units > 0);
}

void geratropas::start() {
  platform::PrefsStore& prefs = service<platform::PrefsStore>();
  prefs.setInt(state::SaveKeys::tropa(tropa), total);
}

}  // namespace battle
