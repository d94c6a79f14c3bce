// temhut: marks its builder slot as existing when the hut starts.
#include "village/construction/temhut.h"

#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"
#include "village/construction/id_checks.h"

namespace village {

QUILL_COMPONENT(temhut);

void temhut::start() {
  // A hut set up with a number that names no slot gives none.
  if (!isBuilderSlot(tipo)) return;
  auto& prefs = service<platform::PrefsStore>();
  prefs.setInt(state::SaveKeys::construtor.intern(prefs, tipo), 1);
}

}  // namespace village
