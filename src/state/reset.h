// The new-game reset of the first scene: a save whose village was never set up gets the
// starting village (every frame, and a few more keys once), then the scene moves on.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "state/key_writes.h"

namespace state {

class reset : public engine::Component {
 public:
  int tutorial = 0;  ///< "tutorial1" as read when the scene starts; 30 = tutorial finished

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::Reflect<reset>& r) { r.field("tutorial", &reset::tutorial); }

  static constexpr int kTutorialFinished = 30;
  static constexpr double kVillageDelay = 8.0;  ///< seconds until "gameplay" loads
  static constexpr double kOnceDelay = 0.2;     ///< seconds until the once-table is written

 private:
  bool unfinished() const { return tutorial != kTutorialFinished; }
  bool newVillage_ = false;  ///< set at start: the starting village is written in this scene
  InternedWrites everyFrame_;
};

}  // namespace state
