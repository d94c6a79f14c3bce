// A crowd on the campaign battle map for benchmarks: `units` units from the shipped templates,
// half each side in rows on either half of the map, dealing no damage, with castles that
// cannot fall, so every frame is one of marching and fighting.
#pragma once

#include <stdexcept>
#include <string>

#include "battle/units/castle.h"
#include "battle/units/character.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace bench_support {

inline void placeBattleCrowd(engine::Scene& scene, int units) {
  // The kinds deployed round the rows (no wizards: their summons would change the count).
  static const char* const kKinds[] = {"swordsman",  "archer", "goblin", "giant",   "spearman",
                                       "wolf_rider", "ranger", "dragon", "paladin", "golem"};
  for (battle::Castle* c : scene.findAll<battle::Castle>())
    c->lives = 1e6f;  // never falls, and still prints as an int
  const int perSide = units / 2;
  for (int i = 0; i < units; ++i) {
    const bool knight = i < perSide;
    const int n = knight ? i : i - perSide;
    // 20 to a row, 3.4 m apart; the player's rows from z = -12 back, the opponent's from z = 8.
    const float x = -32.3f + static_cast<float>(n % 20) * 3.4f;
    const float z = knight ? -12.0f - static_cast<float>(n / 20) * 2.4f
                           : 8.0f + static_cast<float>(n / 20) * 2.4f;
    const std::string kind = std::string("units/") + kKinds[n % 10];
    engine::GameObject* o = scene.instantiate(kind, {x, 0, z});
    if (!o) throw std::runtime_error("no unit template " + kind);
    auto* c = o->getComponent<battle::Character>();
    c->damage = 0;
    if (!knight) {
      o->setTag("Enemy");
      c->attackTag = "Knight";
      c->attackCastleTag = "Player Castle";
    }
  }
}

}  // namespace bench_support
