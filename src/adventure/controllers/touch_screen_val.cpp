// Touch areas and the virtual stick.
#include "adventure/controllers/touch_screen_val.h"

#include <glm/geometric.hpp>

namespace adventure {

namespace {
// Other phases do not count, so a touch reported as moving is no press.
bool pressing(const engine::Touch& t) {
  return t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Stationary;
}
}  // namespace

bool TouchScreenVal::contains(glm::vec2 p) const {
  return p.x >= AreaTouch.x && p.x <= AreaTouch.x + AreaTouch.z && p.y >= AreaTouch.y &&
         p.y <= AreaTouch.y + AreaTouch.w;
}

bool TouchScreenVal::OnTouchPress(const engine::Input& input) const {
  for (const engine::Touch& t : input.touches())
    if (contains(t.position) && pressing(t)) return true;
  return false;
}

glm::vec2 TouchScreenVal::OnTouchPosition(const engine::Input& input) const {
  glm::vec2 last(0.0f);
  for (const engine::Touch& t : input.touches())
    if (contains(t.position) && pressing(t)) last = t.position;
  return last;
}

// The anchor outlives the call: Began sets it, and later calls measure from it. With screenHeight
// 600, a touch begun at (100, 100) anchors at (100, 500); at (130, 140) it becomes (130, 460), d
// is (30, -40), sum (30, 40), and the result (0.6, 0.8).
glm::vec2 TouchScreenVal::OnTouchDirection(const engine::Input& input, float screenHeight) {
  glm::vec2 sum(0.0f);
  for (const engine::Touch& t : input.touches()) {
    if (!contains(t.position)) continue;
    const glm::vec2 flipped(t.position.x, screenHeight - t.position.y);
    // A beginning touch adds nothing to sum, as it has no travel yet.
    if (t.phase == engine::TouchPhase::Began) {
      controllerPositionTemp = flipped;
      controllerPositionNext = flipped;
    } else {
      controllerPositionNext = flipped;
      const glm::vec2 d = controllerPositionNext - controllerPositionTemp;
      sum += glm::vec2(d.x, -d.y);  // back to screen-up positive
    }
  }
  const float len = glm::length(sum);
  // A finger still on its anchor gives length 0, and dividing by that would yield NaN.
  return len > 0.0f ? sum / len : glm::vec2(0.0f);
}

}  // namespace adventure
