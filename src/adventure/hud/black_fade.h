// The screen fade: a black cover whose opacity eases towards a target, shown while a hero
// arrives in a level (started from the menu or through a door).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace engine {
class Scene;
}

namespace adventure {

/// Covers the screen with BG at opacity Alpha while Alpha > 0.01; Alpha eases to alphaTarget.
class BlackFade : public engine::Component {
 public:
  std::string BG;         ///< cover image ("" = plain black)
  std::string LoadingBG;  ///< cover while a level loads (levels load within one frame here)
  float Alpha = 0.0f;     ///< opacity now
  float alphaTarget = 0.0f;
  float Delay = 0.5f;  ///< easing rate: the share of the way covered per second

  void start() override;
  void update() override;
  void onGui(engine::Gui& gui) override;

  /// From `start` opacity towards `end` at rate `delay`.
  void Fade(float start, float end, float delay);
  /// From `start` towards `end` at rate 1.
  void Fade(float start, float end) { Fade(start, end, 1.0f); }
  /// The scene's fade, the one that goes along with the game first; nullptr when none.
  static BlackFade* of(engine::Scene& scene);

  static void reflect(engine::Reflect<BlackFade>& r);
};

}  // namespace adventure
