// Castle: a castle or store the opposing units attack; it breaks (into its fracture) at 0 lives.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace battle {

class Castle : public engine::Component {
 public:
  float lives = 1000.0f;  ///< current lives
  float size = 3.0f;      ///< radius added to the attackers' reach
  std::string fracture;   ///< prefab of the broken building (optional)
  int tipo = 0;           ///< 0 the castle proper, 1 a gold store, 2 an elixir store

  void update() override;

  static void reflect(engine::Reflect<Castle>& r) {
    r.field("lives", &Castle::lives)
        .field("size", &Castle::size)
        .field("fracture", &Castle::fracture)
        .field("tipo", &Castle::tipo);
  }
};

}  // namespace battle
