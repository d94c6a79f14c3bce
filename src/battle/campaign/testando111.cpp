// The test initialiser.
#include "battle/campaign/testando111.h"

#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace battle {

// Overwrites the selected level and the highest open level with 1 at every start, replacing
// whatever progress was stored.
QUILL_COMPONENT(testando111);

void testando111::start() {
  auto& prefs = service<platform::PrefsStore>();
  prefs.setInt(state::SaveKeys::level_goblin, 1);
  prefs.setInt(state::SaveKeys::level_geral_campanha, 1);
}

}  // namespace battle
