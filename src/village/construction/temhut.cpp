// temhut: marks its builder slot as existing when the hut starts.
#include "village/construction/temhut.h"

#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace village {

QUILL_COMPONENT(temhut);

void temhut::start() {
  auto& prefs = service<platform::PrefsStore>();
  prefs.setInt(state::SaveKeys::construtor.intern(prefs, tipo), 1);
}

}  // namespace village
