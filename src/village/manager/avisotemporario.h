// A notice of the HUD ("Not enough gold") that hides itself a while after it was shown, or
// at once when the player taps it.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace village {

class avisotemporario : public engine::Component {
 public:
  /// Seconds the notice stays up after it was shown; 0 or less keeps it until tapped.
  float tempo = 2.0f;

  void update() override;
  /// Hides the notice now (its close button).
  void fechar();

  static void reflect(engine::Reflect<avisotemporario>& r) {
    r.field("tempo", &avisotemporario::tempo).method("fechar", &avisotemporario::fechar);
  }

 private:
  double shownAt_ = 0.0;
  std::int64_t lastFrame_ = -2;
};

}  // namespace village
