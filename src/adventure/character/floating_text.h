// A floating text: a damage number over a character or a quest message on the screen, fading
// out over its life and removed at its end.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// Drawn in the screen pass centred on `Position` (following its world position with
/// `Position3D`); a TextMesh on the object or a child shows it in the world instead, rising.
class FloatingText : public engine::Component {
 public:
  std::string CustomSkin;  ///< screen style of the text ("" the pass's own)
  std::string Text;        ///< the text shown
  float LifeTime = 1.0f;   ///< seconds until removed
  bool FadeEnd = false;    ///< full until its last second, then fading; else fading all along
  engine::Color TextColor{1, 1, 1, 1};
  bool Position3D = false;         ///< the screen position follows the world position
  glm::vec2 Position{0.0f, 0.0f};  ///< screen position, pixels from the top left
  float FontSize = 22.0f;
  float alpha = 1.0f;      ///< opacity now
  float timeTemp = 0.0f;   ///< game time at its start
  float RiseSpeed = 1.5f;  ///< world label: units per second upwards

  void start() override;
  void update() override;
  void onGui(engine::Gui& gui) override;

  /// The opacity `age` seconds into a life of `life` seconds.
  static float opacityAt(float age, float life, bool fadeEnd);

  static void reflect(engine::Reflect<FloatingText>& r);

 private:
  float startAlpha_ = 1.0f;
};

}  // namespace adventure
