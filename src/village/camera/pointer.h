// The pointer as the village's touch code reads it: the first finger on a touch screen,
// else the mouse.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/input.h"

namespace village {

struct PointerState {
  glm::vec2 position{0.0f};  ///< pixels, origin at the bottom left
  bool pressed = false;      ///< held in this frame
  bool pressedNow = false;   ///< the press began in this frame
  /// Fingers still on the screen (a finger lifted since the last frame is not counted).
  std::vector<const engine::Touch*> fingers;
};

/// Reads the pointer of this frame. The first finger still down is the pointer; in the frame
/// the last finger is lifted the pointer is where it was lifted, and not pressed.
PointerState readPointer(const engine::Input& in);

}  // namespace village
