// The trophy award.
#include "battle/campaign/ganhotrofeus.h"

#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace battle {

// Adds premio to the saved trophies at start, and leaves them untouched unless the saved
// modoonline value is 1.
QUILL_COMPONENT(ganhotrofeus);

void ganhotrofeus::start() {
  auto& prefs = service<platform::PrefsStore>();
  if (prefs.getInt(state::SaveKeys::modoonline) != 1) return;
  const auto k = prefs.key(state::SaveKeys::trofeu);
  prefs.setInt(k, prefs.getInt(k) + premio);
}

}  // namespace battle
