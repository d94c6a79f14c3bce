// How many buildings of each kind the town hall allows, by town-hall level 1..10.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "state/save_keys.h"

namespace village {

/// One limit key and its value at town-hall levels 1..10.
struct LimitRow {
  std::string_view key;
  std::array<int, 10> byLevel;
};

inline constexpr int kMinTownHallLevel = 1;
inline constexpr int kMaxTownHallLevel = 10;

using state::SaveKeys;

// clang-format off
/// At level 10 every limit equals the number of slots of its kind (walls have no slots).
inline constexpr std::array<LimitRow, 18> kBuildingLimits{{
    //                                  1  2   3   4    5    6    7    8    9   10
    {SaveKeys::maxtotalmine,          {{1, 2,  3,  4,   5,   6,   6,   6,   6,   7}}},
    {SaveKeys::maxtotalcollector,     {{1, 2,  3,  4,   5,   6,   6,   6,   6,   7}}},
    {SaveKeys::maxtotalgstorage,      {{1, 1,  2,  2,   2,   2,   2,   3,   4,   4}}},
    {SaveKeys::maxtotalestorage,      {{1, 1,  2,  2,   2,   2,   2,   3,   4,   4}}},
    {SaveKeys::maxtotalbarrack,       {{1, 2,  2,  3,   3,   3,   4,   4,   4,   4}}},
    {SaveKeys::maxtotalcamp,          {{1, 2,  2,  3,   3,   3,   4,   4,   4,   4}}},
    {SaveKeys::maxtotalcannon,        {{2, 2,  2,  2,   3,   3,   5,   5,   6,   7}}},
    {SaveKeys::maxtotalcannon2,       {{0, 0,  0,  1,   1,   2,   3,   3,   4,   5}}},
    {SaveKeys::maxtotalbomb,          {{0, 0,  2,  2,   4,   4,   6,   6,   7,   8}}},
    {SaveKeys::maxtotalmultibomb,     {{0, 0,  0,  0,   0,   1,   2,   3,   4,   5}}},
    {SaveKeys::maxtotalmuro,          {{0, 25, 50, 75, 100, 125, 175, 225, 250, 275}}},
    {SaveKeys::maxtotaldragao,        {{0, 0,  0,  0,   0,   0,   0,   0,   1,   2}}},
    {SaveKeys::maxtotalarcher,        {{0, 0,  0,  0,   0,   0,   0,   1,   2,   3}}},
    {SaveKeys::maxtotaltesla,         {{0, 0,  0,  0,   0,   0,   2,   3,   4,   4}}},
    {SaveKeys::maxtotalwizard,        {{0, 0,  0,  0,   1,   2,   2,   3,   4,   4}}},
    {SaveKeys::maxtotalair,           {{0, 0,  0,  1,   1,   1,   2,   3,   4,   4}}},
    {SaveKeys::maxtotaltower,         {{0, 1,  1,  2,   3,   3,   4,   5,   6,   7}}},
    {SaveKeys::maxtotalair2,          {{0, 0,  0,  0,   0,   2,   3,   4,   5,   6}}},
}};
// clang-format on

/// The lowest town-hall level whose limit of `limitKey` allows more than `owned` buildings;
/// nullopt when no level does (or the key has no row).
inline std::optional<int> townHallLevelAllowing(std::string_view limitKey, int owned) {
  for (const LimitRow& row : kBuildingLimits) {
    if (row.key != limitKey) continue;
    for (int level = kMinTownHallLevel; level <= kMaxTownHallLevel; ++level) {
      if (row.byLevel[level - 1] > owned) return level;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace village
