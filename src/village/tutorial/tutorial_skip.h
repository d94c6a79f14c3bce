// TutorialSkip: the first screen's "Skip the tutorial": marks the tutorial finished and opens
// the village again, whose HUD picks its normal mode once per scene, as it does when the
// tutorial ends in its second battle and the game comes back to the village.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace village {

class TutorialSkip : public engine::Component {
 public:
  /// Writes the finished step ("tutorial1" = 30), hides this notice and reloads the village
  /// at the end of the frame.
  void skip();

  static void reflect(engine::Reflect<TutorialSkip>& r) { r.method("skip", &TutorialSkip::skip); }
};

}  // namespace village
