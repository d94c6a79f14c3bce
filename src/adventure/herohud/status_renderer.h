// The status panel: the hero's attributes and numbers, and "+" buttons that spend status
// points on STR, AGI and INT.
#pragma once

#include "adventure/panels/frame.h"

namespace engine {
class Gui;
}

namespace adventure {

class CharacterStatus;

/// The status panel (250 x 350).
class StatusRenderer : public Frame {
 public:
  /// Draws the panel while shown; "+" raises an attribute for one status point.
  void Draw(engine::Gui& gui, CharacterStatus& status, glm::vec2 pointer);
};

}  // namespace adventure
