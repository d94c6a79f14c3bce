// BattlePanel: a battle HUD panel with a way to close it (the mission panel's close button).
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace battle {

class BattlePanel : public engine::Component {
 public:
  /// Hides the panel's object.
  void close();

  static void reflect(engine::Reflect<BattlePanel>& r) { r.method("close", &BattlePanel::close); }
};

}  // namespace battle
