// TownHall1: a simpler timed building that upgrades at once for gold, without a builder.
// Every frame it writes "maxgold"+tipo from its own capacity table; an upgrade pays
// "custoevolucao"+tipo, raises "nivel"+tipo and multiplies the price by the new level.
// It carries a countdown ("unbiasedTimer"+tipo) that is computed and not shown.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "state/countdown.h"
#include "village/common/countdown_fields.h"

namespace village {

class TownHall1 : public engine::Component, public CountdownFields {
 public:
  // ---- set in the scene ----
  /// Building id: suffixes every key it uses.
  int tipo = 0;
  /// Seconds the countdown restarts with (resetar, somar1).
  float tempogeral = 60.0f;
  /// Building name shown on the name label.
  std::string nomepredio;

  /// Shows "Level " and `nivel`.
  engine::Ref<engine::TextMesh> levelLabel;
  /// Shows `nomepredio`.
  engine::Ref<engine::TextMesh> nameLabel;
  /// The upgrade panel's price label: shows `custoevolucao`.
  engine::Ref<engine::UiText> priceLabel;
  /// Upgrade effect: shown by an upgrade, hidden 3 s later.
  engine::ObjectRef efeitoevoluir;
  /// Touch effect: hidden 2 s after a tap.
  engine::ObjectRef efeito1;

  // ---- state, read from the save every frame ----
  int nivel = 0;          ///< level, "nivel"+tipo
  int custoevolucao = 0;  ///< price of the next upgrade, "custoevolucao"+tipo (scene data sets
                          ///< the first price in the save; each upgrade multiplies it)
  int moeda = 0;          ///< copy of "moeda"
  // The countdown values of the previous frame (hora1 .. somageral) are CountdownFields.

  /// Seconds until the countdown ends when nothing is stored.
  static constexpr double kDefaultDelay = 60.0;

  void start() override;
  void update() override;
  /// A tap selects the building and suspends dragging for 2 s.
  void onMouseDown() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  /// Pays the price in gold and goes up one level at once; nothing when short of gold.
  void upgrade();
  /// Restarts the countdown for `tempogeral` seconds.
  void resetar();
  /// Moves the countdown's end 60 seconds later.
  void addtempo();
  /// Restarts the countdown 0.1 s from now.
  void somar1();

  const state::CountdownTimer& countdown() const { return timer_; }

  static void reflect(engine::Reflect<TownHall1>& r) {
    r.field("tipo", &TownHall1::tipo)
        .field("tempogeral", &TownHall1::tempogeral)
        .field("nomepredio", &TownHall1::nomepredio)
        .field("levelLabel", &TownHall1::levelLabel)
        .field("nameLabel", &TownHall1::nameLabel)
        .field("priceLabel", &TownHall1::priceLabel)
        .field("efeitoevoluir", &TownHall1::efeitoevoluir)
        .field("efeito1", &TownHall1::efeito1)
        .field("nivel", &TownHall1::nivel)
        .field("custoevolucao", &TownHall1::custoevolucao)
        .field("moeda", &TownHall1::moeda);
    reflectCountdown(r);
    r.method("upgrade", &TownHall1::upgrade)
        .method("resetar", &TownHall1::resetar)
        .method("addtempo", &TownHall1::addtempo)
        .method("somar1", &TownHall1::somar1);
  }

 private:
  void ensureBound();
  void ensureStarted();

  state::CountdownTimer timer_;
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey nivelKey_, custoKey_, capacityKey_, moedaKey_, buildingKey_, blockdragKey_;
};

}  // namespace village
