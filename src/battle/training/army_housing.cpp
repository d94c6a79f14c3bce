// The housing freed when the army has been used up.
#include "battle/training/army_housing.h"

#include "battle/common/troop_kinds.h"
#include "state/building_ids.h"
#include "state/save_keys.h"

namespace battle {

// Rewrites the stored housing figure at start from the queue counts alone, discarding the old
// value instead of subtracting from it.
QUILL_COMPONENT(ArmyHousing);

int queuedHousing(platform::PrefsStore& prefs) {
  int housing = 0;
  for (int k : state::kTroopKinds.numbers()) {
    const int queued = prefs.getInt(state::SaveKeys::totalboneco(k));
    // Zero or negative counts add nothing; 3 queued units of housing 5 add 15.
    if (queued > 0) housing += queued * troopKind(k).housing;
  }
  return housing;
}

void ArmyHousing::start() {
  platform::PrefsStore& prefs = service<platform::PrefsStore>();
  prefs.setInt(state::SaveKeys::somahero, queuedHousing(prefs));
}

}  // namespace battle
