// HudPanel: a prompt or notice of the HUD that its own buttons open and close (prompts that
// no manager operation closes, such as the training panel's "build a barrack" prompt).
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace village {

class HudPanel : public engine::Component {
 public:
  /// Shows the panel's object.
  void open();
  /// Hides the panel's object.
  void close();

  static void reflect(engine::Reflect<HudPanel>& r) {
    r.method("open", &HudPanel::open).method("close", &HudPanel::close);
  }
};

}  // namespace village
