// TitleSkip: a tap, click or key after the first second loads the village.
#include "state/title_skip.h"

#include "engine/engine.h"
#include "engine/ui_show.h"
#include "state/scene_names.h"

namespace state {

QUILL_COMPONENT(TitleSkip);

void TitleSkip::start() {
  engine::setShown(hint, false);
}

void TitleSkip::update() {
  if (leaving_ || engine().time().timeSinceLevelLoad < after) return;
  engine::setShown(hint, true);
  const engine::Input& in = engine().input();
  bool asked = in.anyKeyDown() || in.getMouseButtonDown(0);
  for (const engine::Touch& t : in.touches()) {
    asked = asked || t.phase == engine::TouchPhase::Began;
  }
  if (!asked) return;
  // The reset's per-frame writes ran in this frame's update before ours or in earlier
  // frames, and its one-time writes at 0.2 s: the village loads with the store complete.
  leaving_ = true;
  engine().loadScene(scenes::kGameplay);
}

}  // namespace state
