// The village as the game design lays it out, for tests that load the real "gameplay" scene:
// every kind of building, its slots in the order the limits manager shows them, the counter
// that shows them, and the component that runs the building.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "state/reset_tables.h"
#include "support/game_harness.h"

namespace village_scene {

/// The new village's first gold mine and its town hall, as scene paths.
inline constexpr const char* kMine = "/Gold Mine 1";
inline constexpr const char* kTownHall = "/Town Hall 100";

using testing_support::GameHarness;

/// One kind of building of the village.
struct Kind {
  const char* testName;    ///< test-name part
  const char* name;        ///< slot names read "<name> <id>"
  std::vector<int> ids;    ///< in slot order: slot k carries ids[k - 1]
  const char* counter;     ///< store key that counts the kind
  bool firstAlwaysStands;  ///< slot 1 is shown whatever the counter
  const char* component;   ///< the component that runs the building
  int categoria;           ///< level-table category of a prefeitura building (0: none)
};

inline std::vector<int> range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

inline const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"GoldMines", "Gold Mine", range(1, 7), "mine", true, "goldmine", 0},
      {"ElixirCollectors", "Elixir Collector", range(8, 14), "collector", false, "elixirmine", 0},
      {"BuilderHuts", "Builder's Hut", range(15, 19), "hut", true, "temhut", 0},
      {"GoldStorages", "Gold Storage", range(20, 23), "gstorage", false, "prefeitura", 1},
      {"ElixirStorages", "Elixir Storage", range(25, 28), "estorage", false, "prefeitura", 2},
      // The tutorial sells the first cannon, and expects it to be building 30.
      {"Cannons", "Cannon", {30, 29, 31, 32, 33, 34, 35}, "wp_cannon", false, "prefeitura", 8},
      {"ArmyCamps", "Army Camp", range(36, 39), "camp", true, "prefeitura", 7},
      {"Barracks", "Barrack", range(40, 43), "barrack", false, "prefeitura", 5},
      {"SuperCannons", "Super Cannon", range(44, 48), "wp_cannon2", false, "prefeitura", 9},
      {"DragonFires", "Dragon Fire", range(49, 50), "wp_dragao", false, "prefeitura", 11},
      {"AirDefenses", "Air Defense", range(51, 54), "wp_air", false, "prefeitura", 13},
      {"SuperDefenses", "Super Defense", range(55, 60), "wp_air2", false, "prefeitura", 13},
      {"ArcherTowers", "Archer Tower", range(61, 63), "wp_archer", false, "prefeitura", 13},
      {"Teslas", "Tesla", range(64, 67), "wp_tesla", false, "prefeitura", 12},
      {"Towers", "Tower", range(68, 74), "wp_tower", false, "prefeitura", 9},
      {"WizardTowers", "Wizard Tower", range(75, 78), "wp_wizard", false, "prefeitura", 10},
      {"Bombs", "Bomb", range(79, 86), "wp_bomb", false, "prefeitura", 20},
      {"MultiBombs", "Multi Bomb", range(87, 91), "wp_multibomb", false, "prefeitura", 20},
      {"TownHall", "Town Hall", {100}, "", true, "prefeitura", 6},
  };
  return all;
}

inline void PrintTo(const Kind& k, std::ostream* os) {
  *os << k.name << " (" << k.ids.size() << " slots)";
}
inline std::string kindName(const testing::TestParamInfo<Kind>& info) {
  return info.param.testName;
}

/// "/Gold Mine 3": the path of a building slot's root object.
inline std::string slotPath(const Kind& k, int id) {
  return "/" + std::string(k.name) + " " + std::to_string(id);
}

/// True when the object at `path` exists and is shown in the village.
inline bool shown(GameHarness& g, const std::string& path) {
  engine::GameObject* o = g.engine.scene().findByPath(path);
  return o && o->activeInHierarchy();
}

/// The store as the first scene leaves it for a new player: the new-game tables written.
inline void writeNewGame(GameHarness& g) {
  for (const auto* table : {&state::reset_tables::once(), &state::reset_tables::everyFrame()}) {
    state::InternedWrites(g.prefs, *table).writeTo(g.prefs);
  }
}

}  // namespace village_scene
