// A headless battle: the game harness with the run's battle state, and helpers for units
// standing at given points.
#pragma once

#include <memory>
#include <string>

#include "battle/state/battle_state.h"
#include "battle/units/castle.h"
#include "battle/units/character.h"
#include "support/game_harness.h"

namespace battle_test {

struct BattleHarness : testing_support::GameHarness {
  battle::BattleState* state = battleState.get();  ///< the run's shared battle state

  battle::Character& unit(const std::string& path) { return component<battle::Character>(path); }
  battle::Castle& castle(const std::string& path) { return component<battle::Castle>(path); }
};

/// The ground (60 x 60, walkable, tagged "Battle ground") every inline battle stands on.
inline std::string ground() {
  return R"({"name": "Field", "tag": "Battle ground", "position": [0, -0.5, 0],
    "collider": {"type": "box", "size": [60, 1, 60]},
    "components": [{"type": "NavSurface", "searchExtent": [8, 4, 8]}]})";
}

/// A bare unit at (x, 0, z): a Character (with `fields`) and a NavAgent (extra `agent` fields;
/// "none" for a unit without one, which stays exactly where it was put).
inline std::string unitAt(const std::string& name, const std::string& tag, float x, float z,
                          const std::string& fields = "", const std::string& agent = "") {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
         std::to_string(x) + ", 0, " + std::to_string(z) +
         R"(], "components": [{"type": "Character")" + (fields.empty() ? "" : ", " + fields) + "}" +
         (agent == "none" ? std::string()
                          : R"(, {"type": "NavAgent", "speed": 0)" +
                                (agent.empty() ? std::string() : ", " + agent) + "}") +
         "]}";
}

/// A castle at (x, 0, z).
inline std::string castleAt(const std::string& name, const std::string& tag, float x, float z,
                            const std::string& fields = "") {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
         std::to_string(x) + ", 0, " + std::to_string(z) +
         R"(], "components": [{"type": "Castle")" + (fields.empty() ? "" : ", " + fields) + "}]}";
}

inline std::string scene(std::initializer_list<std::string> objects) {
  std::string s = R"({"objects": [)";
  bool first = true;
  for (const auto& o : objects) {
    s += (first ? "" : ",") + o;
    first = false;
  }
  return s + "]}";
}

}  // namespace battle_test
