// cartatre: a troop card of the training panel. Tapping it pays the kind's elixir and queues
// one unit, while the barracks have capacity and the army's housing is not full; it shows how
// many more units of its kind would fit and how many wait.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class cartatre : public engine::Component {
 public:
  int tipoboneco = 0;                        ///< troop kind (0..11)
  int valorcarta = 0;                        ///< written to "hero" when the card queues a unit
  engine::Ref<engine::UiText> valorpode;     ///< units that still fit
  engine::Ref<engine::UiText> totalboneotx;  ///< units waiting
  engine::ObjectRef telaarmy;    ///< the prompt shown when there is no training capacity
  engine::ObjectRef telatreino;  ///< the training panel (its clip "treinamento2" slides it away)
  engine::ObjectRef aviso1;      ///< the notice that elixir is short
  engine::ObjectRef click;       ///< sound

  /// Mirrors ("somahero", "totaltropas", "treinadas", "totalboneco"+kind, "elixir",
  /// "tutorial1", "ocupacao") and what the card works out from them.
  int somahero = 0, totaltropas = 0, treinadas = 0, totalboneco = 0, elixir = 0, tutorial1 = 0;
  int ocupacao = 0;     ///< free housing
  int valorboneco = 0;  ///< housing of the kind
  int valor1 = 0;       ///< units that still fit

  /// The tutorial step at which only the first kind can be queued, and the last step.
  static constexpr int kTutorialTrainingStep = 26;
  static constexpr int kTutorialDone = 30;

  void awake() override;
  void update() override;
  /// The card's tap: queue one unit of its kind.
  void chamar();

  static void reflect(engine::Reflect<cartatre>& r);

 private:
  void queueUnit();

  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey somaheroKey_, totaltropasKey_, treinadasKey_, queueKey_, elixirKey_,
      tutorialKey_, ocupacaoKey_, heroKey_;
};

/// liberacarta: a kind's queue area, shown while units of the kind wait (with `modo` 0 or 1
/// also the object holding the kind's training slot).
class liberacarta : public engine::Component {
 public:
  int tipo = 0;                    ///< troop kind
  int modo = 0;                    ///< 0 or 1: `ativogerador` follows the queue
  engine::ObjectRef ativo;         ///< shown while units wait
  engine::ObjectRef desativo;      ///< shown while none wait (optional)
  engine::ObjectRef ativogerador;  ///< the kind's training slot's object

  void awake() override;
  void update() override;

  static void reflect(engine::Reflect<liberacarta>& r) {
    r.field("tipo", &liberacarta::tipo)
        .field("modo", &liberacarta::modo)
        .field("ativo", &liberacarta::ativo)
        .field("desativo", &liberacarta::desativo)
        .field("ativogerador", &liberacarta::ativogerador);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey queueKey_;
};

/// gerenciarcarta: a card's buttons, shown once the barracks unlocked the kind.
class gerenciarcarta : public engine::Component {
 public:
  int hero = 0;              ///< troop kind
  engine::ObjectRef botoes;  ///< the buttons
  int heroblock = 0;         ///< mirror of "heroblock"

  void awake() override;
  void update() override;

  static void reflect(engine::Reflect<gerenciarcarta>& r) {
    r.field("hero", &gerenciarcarta::hero)
        .field("botoes", &gerenciarcarta::botoes)
        .field("heroblock", &gerenciarcarta::heroblock);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey heroblockKey_;
};

}  // namespace battle
