// passartutorial and encerratutorial write their step once, when their scene starts.
#include "village/tutorial/step_writers.h"

#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace village {

QUILL_COMPONENT(passartutorial);
QUILL_COMPONENT(encerratutorial);

void passartutorial::start() {
  service<platform::PrefsStore>().setInt(state::SaveKeys::tutorial1, kStep);
}

void encerratutorial::start() {
  service<platform::PrefsStore>().setInt(state::SaveKeys::tutorial1, kStep);
}

}  // namespace village
