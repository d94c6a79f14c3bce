// The level table of the gold mines and elixir collectors: the most a producer holds
// unclaimed ("maxgoldprod"/"maxelixirprod"+id), its hit points, and the price and duration
// of its next upgrade. Level 0 has no row: a producer that was never built writes nothing.
#pragma once

#include <array>

#include "village/producers/level_table.h"

namespace village {

// clang-format off
/// Rows of both producers; the cap is in the producer's own resource.
inline constexpr std::array<LevelRow, 12> kProducerLevels{{
    // level      cap         "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {1,  1,         500,        400,        150,             60},
    {2,  2,       1'000,        450,        300,            300},
    {3,  3,       1'500,        500,        700,            900},
    {4,  4,       2'500,        550,      1'400,          3'600},
    {5,  5,      10'000,        590,      3'000,          7'200},
    {6,  6,      20'000,        610,      7'000,         21'600},
    {7,  7,      30'000,        630,     14'000,         43'200},
    {8,  8,      50'000,        660,     28'000,         86'400},
    {9,  9,      75'000,        680,     56'000,        172'800},
    {10, 10,    100'000,        710,     84'000,        259'200},
    {11, 11,    150'000,        750,    168'000,        345'600},
    {12, kAndAbove, 200'000,    840,    336'000,        432'000},
}};
// clang-format on

}  // namespace village
