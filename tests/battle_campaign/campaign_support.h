// What the campaign tests share: whether an object is shown, a label's text, a new game.
#pragma once

#include <string>

#include "battle_units/battle_harness.h"
#include "engine/ui.h"
#include "state/reset_tables.h"

namespace campaign_test {

using battle_test::BattleHarness;

/// True when the object at `path` exists and is shown.
inline bool shown(BattleHarness& g, const std::string& path) {
  engine::GameObject* o = g.engine.scene().findByPath(path);
  return o && o->activeInHierarchy();
}
/// The text of the label at `path`.
inline std::string text(BattleHarness& g, const std::string& path) {
  return g.component<engine::UiText>(path).text;
}
/// The store as the first scene leaves it for a new player, past the tutorial.
inline void newGame(BattleHarness& g) {
  for (const auto* table : {&state::reset_tables::once(), &state::reset_tables::everyFrame()}) {
    state::InternedWrites(g.prefs, *table).writeTo(g.prefs);
  }
  g.prefs.setInt("tutorial1", 30);
}

}  // namespace campaign_test
