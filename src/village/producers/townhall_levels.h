// The gold capacity table of TownHall1 ("maxgold"+id by level). Its price is not in a
// table: TownHall1 multiplies it by each new level when it upgrades. Level 0 writes nothing.
#pragma once

#include <array>

#include "village/producers/level_table.h"

namespace village {

// clang-format off
/// "maxgold"+id of a TownHall1 building by level.
inline constexpr std::array<CapacityRow, 11> kTownHall1Capacity{{
    // level          "maxgold"
    {1,  1,              1'000},
    {2,  2,              2'500},
    {3,  3,              5'000},
    {4,  4,             50'000},
    {5,  5,            100'000},
    {6,  6,            150'000},
    {7,  7,            350'000},
    {8,  8,            500'000},
    {9,  9,            750'000},
    {10, 10,         1'000'000},
    {11, kAndAbove,  2'000'000},
}};
// clang-format on

}  // namespace village
