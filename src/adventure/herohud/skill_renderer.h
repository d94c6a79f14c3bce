// The skills panel: the hero's skill slots with cooldown or level, name, mana cost and
// cooldown, "Up" while skill points remain; pressing an icon puts the skill on the bar.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "adventure/panels/frame.h"

namespace engine {
class Gui;
}

namespace adventure {

class CharacterSkillManager;
class ShotcutRenderer;

/// The skills panel (300 x 380).
class SkillRenderer : public Frame {
 public:
  glm::vec2 scrollPosition{0.0f};

  /// Draws the panel while shown for the hero's `skills`; icons add skill shortcuts to `bar`.
  void Draw(engine::Gui& gui, CharacterSkillManager& skills, ShotcutRenderer& bar,
            glm::vec2 pointer);
};

/// "CD 1.5 s.": a cooldown in seconds, trailing zeros dropped.
std::string cooldownText(float seconds);

}  // namespace adventure
