// ger_comprahut: the builder-hut shop panel. Shows how many huts stand and what the next one
// costs in gems, and sells it.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace village {

class ger_comprahut : public engine::Component {
 public:
  /// Copies of "hut" and "gema".
  int hut = 0;
  int gema = 0;
  /// Price of the next hut in gems.
  int custo = 0;
  /// 1 during the 0.1 s after a purchase (a second purchase then does nothing).
  int pode = 0;

  /// Count label ("2/5").
  engine::Ref<engine::UiText> totaltx;
  /// Price labels: shown when the player can pay, and when not.
  engine::Ref<engine::UiText> valorpode, valornaopode;
  /// Click sound of the buy control.
  engine::ObjectRef click;
  /// The two shop panels closed after a purchase.
  engine::ObjectRef telashop, telahut;
  /// The buy control: it stops taking presses once the village has all its huts.
  engine::Ref<engine::UiButton> botaocomprar;

  /// The village has room for this many huts (one per builder slot).
  static constexpr int kMaxHuts = 5;
  /// What the card says in place of a price once every hut stands.
  static constexpr const char* kAllHutsText = "All 5 builders hired";

  static constexpr double kLockSeconds = 0.1;

  void start() override;
  void update() override;
  /// The buy control: the next hut for `custo` gems; refused once five huts stand (there is
  /// no builder slot for a sixth, and its gems would be lost).
  void comprar();

  static void reflect(engine::Reflect<ger_comprahut>& r) {
    r.field("totaltx", &ger_comprahut::totaltx)
        .field("valorpode", &ger_comprahut::valorpode)
        .field("valornaopode", &ger_comprahut::valornaopode)
        .field("click", &ger_comprahut::click)
        .field("telashop", &ger_comprahut::telashop)
        .field("telahut", &ger_comprahut::telahut)
        .field("botaocomprar", &ger_comprahut::botaocomprar)
        .method("comprar", &ger_comprahut::comprar);
  }

 private:
  void bindKeys();
  /// Ends the purchase lock once its time is up, also when the panel was closed before the
  /// delayed unlock could run.
  void expireLock();

  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey hutKey_, gemaKey_;
  double lockedUntil_ = 0.0;
};

}  // namespace village
