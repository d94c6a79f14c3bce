// geranciar_tutorial: the village's tutorial sequencer. One step counter in the save
// ("tutorial1") decides which screens and which music show; the screens' buttons and a few
// village conditions (the cannon bought, the attackers destroyed, the army trained) move it on.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"
#include "village/tutorial/tutorial_steps.h"

namespace village {

class geranciar_tutorial : public engine::Component {
 public:
  /// The cannon the tutorial sells: its building id and price in gold.
  static constexpr int kCannonId = 30;
  static constexpr int kCannonPrice = 250;

  int tutorial = 0;                    ///< the step, as read in the last pass
  engine::ObjectRef musica1, musica2;  ///< the two tutorial music players
  engine::ObjectRef musicabase;        ///< the village's own music, silent during the tutorial
  engine::ObjectRef tela1, tela1a, tela1b, tela1c, tela2, tela3;  ///< the introduction
  engine::ObjectRef click;                                        ///< the purchase sound
  engine::ObjectRef chopdefense;  ///< the screen that offers the cannon
  engine::ObjectRef tela4;
  engine::ObjectRef orcs1, orcs2;  ///< the two attackers placed in the village
  engine::ObjectRef tela5, tela6, tela7a, tela7b, tela7c, tela8;
  engine::ObjectRef tela9, tela10, tela11, tela12, tela13, tela14, tela15, tela16, tela17, tela18,
      tela19, tela20, tela21;
  int treinadas = 0;  ///< "treinadas": the army's size
  int moeda = 0;      ///< "moeda": gold
  int produto = 0;    ///< "wp_cannon": cannons bought

  void awake() override;
  void start() override;
  void update() override;

  /// The step buttons: each writes its step.
  void chama1b() { setStep(1); }
  void chama1c() { setStep(2); }
  void chama2a() { setStep(3); }
  void chama3() { setStep(4); }
  void chama4() { setStep(5); }
  /// Buys the tutorial cannon (building 30) for 250 gold and moves to step 6.
  void chama7();
  void chama8() { setStep(7); }
  void chama9() { setStep(8); }
  void chama10() { setStep(9); }
  void chama11() { setStep(11); }
  void chama12() { setStep(12); }
  void chama16() { setStep(16); }
  void chama17() { setStep(17); }
  void chama18() { setStep(18); }
  void chama19() { setStep(19); }
  void chama20() { setStep(20); }
  void chama21() { setStep(21); }
  void chama22() { setStep(22); }
  void chama23() { setStep(23); }
  void chama24() { setStep(24); }
  void chama25() { setStep(25); }
  void chama26() { setStep(26); }
  void chama27() { setStep(27); }
  void chama28() { setStep(28); }
  /// Opens the tutorial battle's loading scene.
  void chamarbatalha();

  static void reflect(engine::Reflect<geranciar_tutorial>& r);

 private:
  void setStep(int step);
  void apply(const tutorial::StepView& view);
  engine::ObjectRef& screen(tutorial::Screen s);

  platform::PrefsStore* prefs_ = nullptr;
  struct Keys {
    platform::PrefKey tutorial1, treinadas, moeda, wp_cannon, build30;
  } keys_{};
};

}  // namespace village
