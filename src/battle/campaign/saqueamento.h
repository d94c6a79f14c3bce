// saqueamento: the loot-left display of a battle: the gold and elixir still in the pool the
// battle takes from (the online pools, or the level's).
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class saqueamento : public engine::Component {
 public:
  engine::Ref<engine::UiText> lotmoeda, lotelixir;  ///< gold and elixir left
  int saque_moeda = 0, saque_elixir = 0;            ///< the pools as read last frame

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<saqueamento>& r) {
    r.field("lotmoeda", &saqueamento::lotmoeda)
        .field("lotelixir", &saqueamento::lotelixir)
        .field("saque_moeda", &saqueamento::saque_moeda)
        .field("saque_elixir", &saqueamento::saque_elixir);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey kTutorial_, kLevel_;
};

}  // namespace battle
