// modobatalha: the village's battle choice panel: the online battle's price by town-hall
// level, the trophies, the campaign's star total and the pools of the selected level, and the
// online battle's entry (pay, then off to "load_battleon").
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class modobatalha : public engine::Component {
 public:
  // ---- set in the scene ----
  engine::ObjectRef avisonao;                          ///< notice: not enough gold
  engine::Ref<engine::UiText> precobatalhatx;          ///< the online battle's price
  engine::Ref<engine::UiText> saldogold, saldoelixir;  ///< pools of the selected level
  engine::Ref<engine::UiText> trofeutx;                ///< trophies
  engine::Ref<engine::UiText> geralestrelastx;         ///< star total "n/36"

  // ---- mirrors ----
  int gold = 0, precobatalha = 0, townhall = 0, trofeu = 0;
  int estrela1 = 0, estrela2 = 0, estrela3 = 0, estrela4 = 0, estrela5 = 0, estrela6 = 0;
  int estrela7 = 0, estrela8 = 0, estrela9 = 0, estrela10 = 0, estrela11 = 0, estrela12 = 0;
  int geralestrelas = 0, saque_moeda = 0, saque_elixir = 0, level_goblin = 0, tutorial = 0;

  void start() override;
  void update() override;

  /// Pays for an online battle and starts it, or shows `avisonao` when gold is short.
  void chamaronline();
  /// Hides `avisonao`.
  void fechar();

  static void reflect(engine::Reflect<modobatalha>& r);

 private:
  int& stars(int level);
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey kTutorial_, kMoeda_, kLevel_, kHall_, kTrofeu_, kOnline_;
  platform::PrefKey kStars_[12];
};

}  // namespace battle
