// A level button of the campaign's level map.
#include "battle/campaign/gerlevel.h"

#include "battle/campaign/campaign_rules.h"
#include "engine/engine.h"
#include "engine/ui_show.h"
#include "state/save_keys.h"
#include "state/scene_names.h"

namespace battle {

QUILL_COMPONENT(gerlevel);

using state::SaveKeys;

void gerlevel::start() {
  prefs_ = &service<platform::PrefsStore>();
  kOpen_ = prefs_->key(SaveKeys::level_geral_campanha);
  kStars_ = SaveKeys::estrela1.intern(*prefs_, level);
  kLevel_ = prefs_->key(SaveKeys::level_goblin);
  kOnline_ = prefs_->key(SaveKeys::modoonline);
}

void gerlevel::update() {
  const LevelLook look = levelLook(level, prefs_->getInt(kOpen_), prefs_->getInt(kStars_));
  engine::setShown(botaoatacar, prefs_->getInt(kLevel_) == level);
  engine::setShown(ativo, look.open);
  engine::setShown(desativo, !look.open);
  // Stars are only ever lit here, never put out (a level's record never drops in one visit).
  if (look.stars >= 1) engine::setShown(est1, true);
  if (look.stars >= 2) engine::setShown(est2, true);
  if (look.stars >= 3) engine::setShown(est3, true);
}

void gerlevel::chamar() {
  prefs_->setInt(kLevel_, level);
  prefs_->setInt(kOnline_, 0);
}

void gerlevel::chamar2() {
  startRoutine(0.2, [this] { engine().loadScene(state::scenes::kLoadBattle); });
}

}  // namespace battle
