// The hero's main bar: portrait, HP, SP and EXP bars, name and level, and the buttons that
// open the four panels.
#pragma once

#include <string>

#include "adventure/panels/frame.h"

namespace engine {
class Gui;
}

namespace adventure {

class CharacterStatus;

/// Which panels the main bar's buttons toggle.
struct PanelToggles {
  bool* status = nullptr;
  bool* skill = nullptr;
  bool* item = nullptr;
  bool* quests = nullptr;
};

/// The always-visible main bar (400 x 120).
class MainUIRenderer : public Frame {
 public:
  std::string bg_bar, exp_bar, hp_bar, sp_bar;  ///< bar textures (plain tinted boxes if "")

  /// Draws the bar for the hero's numbers; its buttons flip the panels' Show flags.
  void Draw(engine::Gui& gui, const CharacterStatus& status, PanelToggles panels);
};

/// Pixels of a bar `full` wide showing value of max: proportional, not clipped; 0 without a max.
float barFill(float full, int value, int max);

}  // namespace adventure
