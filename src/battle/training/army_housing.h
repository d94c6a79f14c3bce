// ArmyHousing: beside the army reset on the way back from a battle, frees the housing of the
// army the battle used up. The troop cards count housing ("somahero") for queued and trained
// units together; once the trained army is emptied only the units still queued take space.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class ArmyHousing : public engine::Component {
 public:
  /// Writes "somahero" = the housing of the units waiting in the twelve queues.
  void start() override;

  static void reflect(engine::Reflect<ArmyHousing>&) {}
};

/// The housing taken by the units in the twelve queues ("totalboneco"+k times the kind's space).
int queuedHousing(platform::PrefsStore& prefs);

}  // namespace battle
