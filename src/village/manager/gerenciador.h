// The village manager: refreshes the HUD from the save every frame, levels the player up at
// 250 experience, caps gold and elixir at the storages' capacity once the tutorial is over,
// and opens and closes the HUD's panels.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"
#include "state/reset.h"
#include "village/common/counting_number.h"

namespace village {

class gerenciador : public engine::Component {
 public:
  /// Experience that makes one player level.
  static constexpr int kXpPerLevel = 250;
  /// "tutorial1" at this step means the tutorial is finished.
  static constexpr int kTutorialDone = state::reset::kTutorialFinished;

  // ---- mirrors of the save, refreshed every frame ----
  int gema = 0, moeda = 0, elixir = 0, trofeus = 0;
  int level = 0, xp = 0;
  int maxgold20 = 0, maxgold21 = 0, maxgold22 = 0, maxgold23 = 0;
  int maxelixir25 = 0, maxelixir26 = 0, maxelixir27 = 0, maxelixir28 = 0;
  int maxgold = 0, maxelixir = 0;  ///< the village caps, written back every frame
  int maxgema = 0;
  int soldados = 0;  ///< "treinadas": troops ready for battle
  int construtor1 = 0, construtor2 = 0, construtor3 = 0, construtor4 = 0, construtor5 = 0;
  int builder1a = 0, builder2a = 0, builder3a = 0, builder4a = 0, builder5a = 0;
  int toalbuilder = 0;       ///< busy builders
  int toalbuildergeral = 0;  ///< builders the village has (huts)
  // The counter shows the free builders against all of them ("1/2": one of two is free).
  int nobuilder = 0;
  int blockmove = 0;
  int building1 = 0;  ///< id of the building tapped last
  int build = 0;      ///< construction state of that building
  int nivel = 0;      ///< level of that building
  int tutorial = 0;   ///< tutorial step

  // ---- counters and bars ----
  engine::Ref<engine::UiText> gematx, moedatx, elixirtx, trofeustx, leveltx, xptx;
  engine::Ref<engine::UiText> maxgoldtx, maxelixirtx;
  engine::Ref<engine::UiText> totalbuildertx;
  engine::Ref<engine::UiSlider> slide_gold, slide_elixir, slide_gema, slide_xp;

  // ---- the selected-building bar: for a completed building, and for one that is not ----
  engine::Ref<engine::UiText> tituloup, tituloup2;
  engine::ObjectRef telaupgrade, telaupgrade2;

  // ---- panels ----
  engine::ObjectRef tela_shop;
  engine::ObjectRef tela_shop_tesouro, tela_shop_recurso, tela_shop_decoracao, tela_shop_exercito,
      tela_shop_defesa, tela_shop_escudo;
  engine::ObjectRef avisonogema;      ///< not enough gems
  engine::ObjectRef telagema;         ///< gem screen
  engine::ObjectRef telaexercito;     ///< army screen
  engine::ObjectRef teladesbloqueio;  ///< unlock screen
  engine::ObjectRef telatreino;       ///< training panel (clips "treinamento", "treinamento2")
  engine::ObjectRef alertatreino;     ///< "train troops first"
  engine::ObjectRef telabatalha;      ///< battle choice
  engine::ObjectRef telanobuider;     ///< no free builder
  engine::ObjectRef gerenciartu;      ///< the tutorial controller
  engine::ObjectRef UIgame;           ///< the normal village HUD
  engine::ObjectRef telatreinamento;  ///< the training entry of the HUD
  engine::ObjectRef click;            ///< sound played when panels close

  void awake() override;
  void start() override;
  void update() override;

  // ---- panel operations (HUD buttons) ----
  void chamarshop();
  void chamar_shop_tesouro();
  void chamar_shop_recurso();
  void chamar_shop_decoracao();
  void chamar_shop_exercito();
  void chamar_shop_defesa();
  void chamar_shop_escudo();
  void fechargeral();
  void fechargema();
  /// Shows the gem screen `telagema` (the gem counter's button).
  void chamargema();
  void fecharavisogema();
  void chamarteexercito();
  void fecharteexercito();
  void chamarteladesbloqueio();
  void fecharteladesbloqueio();
  void chamartreino();
  void fechartreino();
  void chamarbatalha();
  void fecharbattle();
  /// The battle choice's campaign entry: loads the campaign battle's loading scene.
  void chamarcampanha();
  void fechartelabuilder();

  static void reflect(engine::Reflect<gerenciador>& r);

 private:
  /// What the gem, gold and elixir counters show while a gain counts up.
  CountingNumber shownGems_, shownGold_, shownElixir_;
  /// One second after start, a missing or zero player level becomes 1.
  void checar();
  void refreshBuilders();
  void refreshSelectedBuilding();
  void refreshCurrencies();
  void refreshLevel();
  void refreshCaps();
  int readBuildingKey(const std::array<platform::PrefKey, 101>& keys, const char* prefix, int id);

  platform::PrefsStore* prefs_ = nullptr;
  struct Keys {
    platform::PrefKey gema, moeda, elixir, trofeu, level, xp, maxgold, maxelixir, maxgema;
    platform::PrefKey treinadas, nobuilder, blockmove, building, tutorial1;
    platform::PrefKey permitido, ganhoumoeda, ganhouelixir;
    std::array<platform::PrefKey, 4> maxgoldStorage, maxelixirStorage;
    std::array<platform::PrefKey, 5> construtor, builder;
    std::array<platform::PrefKey, 101> build, nivel;  ///< by building id 0..100
  } keys_;
};

}  // namespace village
