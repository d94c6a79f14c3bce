// TutorialSkip: the notice that lets a new village leave its tutorial state.
//
// Until the guided tutorial is in the game, a new village would stay in its tutorial state
// for good: the new-game reset rewrites the village every frame and the HUD keeps its shop
// and battle buttons hidden until the tutorial step reads finished. This notice tells the
// player so and offers one button that marks the tutorial finished and opens the village
// again: the HUD picks its mode once per scene, as it does when a real tutorial ends in the
// tutorial battle and the game comes back to the village.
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
