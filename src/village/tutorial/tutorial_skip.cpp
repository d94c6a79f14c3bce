// TutorialSkip: marks the tutorial finished and reloads the village.
#include "village/tutorial/tutorial_skip.h"

#include "engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "state/reset.h"
#include "state/save_keys.h"
#include "state/scene_names.h"

namespace village {

QUILL_COMPONENT(TutorialSkip);

void TutorialSkip::skip() {
  service<platform::PrefsStore>().setInt(state::SaveKeys::tutorial1,
                                         state::reset::kTutorialFinished);
  gameObject().setActive(false);
  engine().loadScene(state::scenes::kGameplay);
}

}  // namespace village
