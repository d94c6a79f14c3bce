// TutorialBattleLoader: the tutorial battle's loading scene. The tutorial asks for "its"
// battle twice: at the battle step the first tutorial battle, at the last step the second one,
// fought with the army the player trained. The loader picks by the step, after a wait.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "state/scene_names.h"

namespace village {

class TutorialBattleLoader : public engine::Component {
 public:
  std::string cena = state::scenes::kBattleTutorial;    ///< the first tutorial battle
  std::string cena2 = state::scenes::kBattleTutorial2;  ///< the second one
  int passo2 = 28;     ///< the step that leads to the second battle
  float tempo = 3.0f;  ///< seconds to wait

  void start() override;

  static void reflect(engine::Reflect<TutorialBattleLoader>& r) {
    r.field("cena", &TutorialBattleLoader::cena)
        .field("cena2", &TutorialBattleLoader::cena2)
        .field("passo2", &TutorialBattleLoader::passo2)
        .field("tempo", &TutorialBattleLoader::tempo);
  }
};

}  // namespace village
