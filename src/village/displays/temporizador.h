// temporizador: a time limit counted from the scene's start, shown as minutes and seconds;
// when it runs out the box around it is hidden and the label reads "00:00".
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace village {

class temporizador : public engine::Component {
 public:
  /// Seconds after the scene's start at which the time runs out (0 or less: out already).
  float gameTimer = 0.0f;
  /// The whole minutes and seconds left.
  float minutes = 0.0f, seconds = 0.0f;
  /// The text the label shows.
  std::string remainingTime;
  /// The label and the box around it.
  engine::Ref<engine::UiText> tempotx;
  engine::ObjectRef caixa;

  static constexpr const char* kOutText = "00:00";

  void update() override;

  static void reflect(engine::Reflect<temporizador>& r) {
    r.field("gameTimer", &temporizador::gameTimer)
        .field("tempotx", &temporizador::tempotx)
        .field("caixa", &temporizador::caixa);
  }
};

}  // namespace village
