// The loot-left display.
#include "battle/campaign/saqueamento.h"

#include <string>

#include "battle/campaign/campaign_rules.h"
#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace battle {

QUILL_COMPONENT(saqueamento);

void saqueamento::start() {
  prefs_ = &service<platform::PrefsStore>();
  kTutorial_ = prefs_->key(state::SaveKeys::tutorial1);
  kLevel_ = prefs_->key(state::SaveKeys::level_goblin);
}

void saqueamento::update() {
  // Last frame's pools are shown, then this frame's are read.
  engine::showText(lotmoeda, std::to_string(saque_moeda));
  engine::showText(lotelixir, std::to_string(saque_elixir));
  const LootPool pool = lootPool(*prefs_, prefs_->getInt(kTutorial_), prefs_->getInt(kLevel_));
  saque_moeda = prefs_->getInt(pool.gold);
  saque_elixir = prefs_->getInt(pool.elixir);
}

}  // namespace battle
