// One touch area of the screen: presses inside it and the virtual stick it carries.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/input.h"

namespace adventure {

/// A screen rectangle in touch coordinates (origin bottom left): x, y, width, height.
struct TouchScreenVal {
  glm::vec4 AreaTouch{0.0f};               ///< x, y, width, height
  glm::vec2 controllerPositionTemp{0.0f};  ///< the stick's anchor (top-left origin)
  glm::vec2 controllerPositionNext{0.0f};  ///< the stick's current point (top-left origin)

  /// True when the point lies inside the area, edges included.
  bool contains(glm::vec2 p) const;
  /// True when a touch inside the area has just begun or is resting.
  bool OnTouchPress(const engine::Input& input) const;
  /// The position of the last touch that presses the area, or (0, 0).
  glm::vec2 OnTouchPosition(const engine::Input& input) const;
  /// The virtual stick: unit direction from anchor to finger (screen up positive), or zero.
  /// screenHeight flips the vertical axis for the anchor kept in top-left coordinates.
  glm::vec2 OnTouchDirection(const engine::Input& input, float screenHeight);
};

}  // namespace adventure
