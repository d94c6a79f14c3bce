// The twelve troop kinds as the training panel and the troop cards see them: what a unit
// costs, what the player must hold to pay it, and the housing it takes in the army.
#pragma once

#include <array>

#include "state/building_ids.h"

namespace battle {

/// One troop kind's row of the army table.
struct TroopKind {
  int elixirCost;    ///< paid when the unit is queued
  int elixirNeeded;  ///< held at least (kinds 8 to 11 need one more than they cost)
  int housing;       ///< housing space taken in the army
};

/// Kinds 0 to 11, indexed by kind (the training times are state::kTrainingTimes).
inline constexpr std::array<TroopKind, 12> kTroopKinds{{
    {25, 25, 1},
    {50, 50, 2},
    {25, 25, 1},
    {250, 250, 4},
    {120, 120, 2},
    {1000, 1000, 4},
    {200, 200, 5},
    {250, 250, 4},
    {1200, 1201, 10},
    {500, 501, 8},
    {1500, 1501, 15},
    {2500, 2501, 20},
}};

/// The row of kind k; kind 0's row for a kind outside 0..11 (a scene typo must not read past
/// the table).
constexpr const TroopKind& troopKind(int k) {
  return state::kTroopKinds.contains(k) ? kTroopKinds[static_cast<std::size_t>(k)] : kTroopKinds[0];
}

/// What a training slot shows when its unit is done.
inline constexpr const char* kCompletedText = "Completed!";

}  // namespace battle
