// The title the selected-building bar shows for each building id: a prefix followed by the
// level and ")", or a whole text for the builder's huts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace village {

struct BuildingTitle {
  int firstId;
  int lastId;
  std::string_view text;  ///< the prefix, or the whole title when withLevel is false
  bool withLevel;
};

/// Titles by building id. Id 24 has a title though no storage carries it.
inline constexpr std::array<BuildingTitle, 19> kBuildingTitles{{
    {1, 7, "Gold Mine (Level ", true},        {8, 14, "Elixir Collector (Level ", true},
    {15, 19, "Builder's Hut", false},         {20, 24, "Gold Storage (Level ", true},
    {25, 28, "Elixir Storage (Level ", true}, {29, 35, "Cannon (Level ", true},
    {36, 39, "Army Camp (Level ", true},      {40, 43, "Barrack (Level ", true},
    {44, 48, "Super Cannon (Level ", true},   {49, 50, "Dragon Fire (Level ", true},
    {51, 54, "Air Defense (Level ", true},    {55, 60, "Super Defense (Level ", true},
    {61, 63, "Archer Tower (Level ", true},   {64, 67, "Tesla (Level ", true},
    {68, 74, "Tower (Level ", true},          {75, 78, "Wizard Tower (Level ", true},
    {79, 86, "Bomb (Level ", true},           {87, 91, "Multi Bomb (Level ", true},
    {100, 100, "Town Hall (Level ", true},
}};

/// "Gold Mine (Level 3)" for id 3 at level 3; nullopt for an id without a title.
inline std::optional<std::string> buildingTitle(int id, int level) {
  for (const BuildingTitle& t : kBuildingTitles) {
    if (id < t.firstId || id > t.lastId) continue;
    if (!t.withLevel) return std::string(t.text);
    return std::string(t.text) + std::to_string(level) + ")";
  }
  return std::nullopt;
}

}  // namespace village
