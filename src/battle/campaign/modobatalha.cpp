// The village's battle choice panel.
#include "battle/campaign/modobatalha.h"

#include <string>

#include "battle/campaign/campaign_rules.h"
#include "engine/engine.h"
#include "engine/ui_show.h"
#include "state/building_ids.h"
#include "state/save_keys.h"
#include "state/scene_names.h"

namespace battle {

// Mirrors the save into public fields every frame and draws the panel's texts from them, while
// chamaronline turns a tap into a paid online battle. start must run first, since it interns the
// keys that update and chamaronline read through. Some mirrors are used before they are refreshed,
// so the town hall behind the price and the pool amounts shown lag the save by one frame.
// chamaronline charges the price that update last worked out, which is the one on screen.
QUILL_COMPONENT(modobatalha);

using state::SaveKeys;

void modobatalha::reflect(engine::Reflect<modobatalha>& r) {
  r.field("avisonao", &modobatalha::avisonao)
      .field("precobatalhatx", &modobatalha::precobatalhatx)
      .field("saldogold", &modobatalha::saldogold)
      .field("saldoelixir", &modobatalha::saldoelixir)
      .field("trofeutx", &modobatalha::trofeutx)
      .field("geralestrelastx", &modobatalha::geralestrelastx)
      .field("gold", &modobatalha::gold)
      .field("precobatalha", &modobatalha::precobatalha)
      .field("townhall", &modobatalha::townhall)
      .field("trofeu", &modobatalha::trofeu)
      .field("estrela1", &modobatalha::estrela1)
      .field("estrela2", &modobatalha::estrela2)
      .field("estrela3", &modobatalha::estrela3)
      .field("estrela4", &modobatalha::estrela4)
      .field("estrela5", &modobatalha::estrela5)
      .field("estrela6", &modobatalha::estrela6)
      .field("estrela7", &modobatalha::estrela7)
      .field("estrela8", &modobatalha::estrela8)
      .field("estrela9", &modobatalha::estrela9)
      .field("estrela10", &modobatalha::estrela10)
      .field("estrela11", &modobatalha::estrela11)
      .field("estrela12", &modobatalha::estrela12)
      .field("geralestrelas", &modobatalha::geralestrelas)
      .field("saque_moeda", &modobatalha::saque_moeda)
      .field("saque_elixir", &modobatalha::saque_elixir)
      .field("level_goblin", &modobatalha::level_goblin)
      .field("tutorial", &modobatalha::tutorial)
      .method("chamaronline", &modobatalha::chamaronline)
      .method("fechar", &modobatalha::fechar);
}

// Maps a 1-based level to its field, so level 1 gives estrela1 and level 12 gives index 11,
// estrela12. Nothing checks the range: a level outside 1 to 12 would index past the array.
// Returning a reference lets update write the field through the call.
int& modobatalha::stars(int level) {
  int* all[12] = {&estrela1, &estrela2, &estrela3, &estrela4,  &estrela5,  &estrela6,
                  &estrela7, &estrela8, &estrela9, &estrela10, &estrela11, &estrela12};
  return *all[level - 1];
}

void modobatalha::start() {
  prefs_ = &service<platform::PrefsStore>();
  kTutorial_ = prefs_->key(SaveKeys::tutorial1);
  kMoeda_ = prefs_->key(SaveKeys::moeda);
  kLevel_ = prefs_->key(SaveKeys::level_goblin);
  kHall_ = SaveKeys::nivel.intern(*prefs_, state::kTownHallId);
  kTrofeu_ = prefs_->key(SaveKeys::trofeu);
  kOnline_ = prefs_->key(SaveKeys::modoonline);
  // Levels count from 1 but the array from 0, so level n's key sits at n - 1, the same shift
  // update uses.
  for (int n = 1; n <= kCampaignLevels; ++n) kStars_[n - 1] = SaveKeys::estrela1.intern(*prefs_, n);
  // The price follows the town hall read a frame earlier; reading it once here as well keeps
  // the first frame's price from being 0 (a free online battle).
  townhall = prefs_->getInt(kHall_);
}

void modobatalha::update() {
  tutorial = prefs_->getInt(kTutorial_);
  gold = prefs_->getInt(kMoeda_);
  precobatalha = onlinePrice(townhall);
  engine::showText(precobatalhatx, std::to_string(precobatalha));

  level_goblin = prefs_->getInt(kLevel_);
  // Shown before the reads below, so a newly selected level's pools appear one frame later.
  engine::showText(saldogold, std::to_string(saque_moeda));
  engine::showText(saldoelixir, std::to_string(saque_elixir));
  // These keys depend on the selected level, which can change between frames, so they are interned
  // here and not in start.
  saque_elixir = prefs_->getInt(SaveKeys::saque_elixirLevel.intern(*prefs_, level_goblin));
  saque_moeda = prefs_->getInt(SaveKeys::saque_moedaLevel.intern(*prefs_, level_goblin));

  townhall = prefs_->getInt(kHall_);
  trofeu = prefs_->getInt(kTrofeu_);
  engine::showText(trofeutx, std::to_string(trofeu));

  // The total is rebuilt from zero each frame; without this reset it would grow with every update.
  // Stars of 3, 2 and 1 with the rest at 0 give 6.
  geralestrelas = 0;
  for (int n = 1; n <= kCampaignLevels; ++n) {
    stars(n) = prefs_->getInt(kStars_[n - 1]);
    geralestrelas += stars(n);
  }
  engine::showText(geralestrelastx, starTotalText(geralestrelas));
}

void modobatalha::chamaronline() {
  // The store, not last frame's mirror: gold spent earlier in this frame is gone already.
  gold = prefs_->getInt(kMoeda_);
  // Gold equal to the price is enough and leaves 0. When short, nothing is written to the save.
  if (gold < precobatalha) {
    engine::setShown(avisonao, true);
    return;
  }
  prefs_->setInt(kOnline_, 1);
  gold -= precobatalha;
  prefs_->setInt(kMoeda_, gold);
  prefs_->setInt(kLevel_, 0);
  startRoutine(0.1, [this] { engine().loadScene(state::scenes::kLoadBattleOn); });
}

void modobatalha::fechar() {
  engine::setShown(avisonao, false);
}

}  // namespace battle
