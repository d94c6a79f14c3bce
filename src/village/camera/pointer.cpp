// Reading the pointer from the frame's touches or the mouse.
#include "village/camera/pointer.h"

namespace village {

// Collects the fingers still down and takes the first as the pointer; the mouse is read only in a
// frame with no touches.
PointerState readPointer(const engine::Input& in) {
  PointerState p;
  for (const engine::Touch& t : in.touches()) {
    if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) {
      p.fingers.push_back(&t);
    }
  }
  if (!p.fingers.empty()) {
    p.position = p.fingers.front()->position;
    p.pressed = true;
    // When finger 0 lifts and an older finger takes over, this stays false.
    p.pressedNow = p.fingers.front()->phase == engine::TouchPhase::Began;
  } else if (in.touchCount() > 0) {
    p.position = in.getTouch(0).position;
  } else {
    p.position = in.mousePosition;
    p.pressed = in.getMouseButton(0);
    p.pressedNow = in.getMouseButtonDown(0);
  }
  return p;
}

}  // namespace village
