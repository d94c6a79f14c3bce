// TutorialBattleLoader: the step read when the loading scene starts picks the battle.
#include "village/tutorial/tutorial_battle_loader.h"

#include "engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace village {

QUILL_COMPONENT(TutorialBattleLoader);

void TutorialBattleLoader::start() {
  const int step = service<platform::PrefsStore>().getInt(state::SaveKeys::tutorial1);
  const std::string next = step == passo2 ? cena2 : cena;
  startRoutine(tempo, [this, next] { engine().loadScene(next); });
}

}  // namespace village
