// The level tables of the upgradable buildings (prefeitura), one per category number set on
// the building: storages (1 gold, 2 elixir), barracks (5) and the building kinds without a
// capacity (6-13, 20). A "kAndAbove" row covers every higher level; a table without one
// writes nothing above its last row, and a "kNone" cell leaves its key unwritten.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "village/producers/level_table.h"

namespace village {

/// Which capacity key a category's rows fill, under the building's id.
enum class CapacityKey {
  None,    ///< no capacity
  Gold,    ///< "maxgold"+id: gold the storage holds
  Elixir,  ///< "maxelixir"+id: elixir the storage holds
  Troops,  ///< "maxtropa"+id: troops the barracks trains
};

/// The level table of one category.
struct CategoryTable {
  int categoria;
  CapacityKey capacity;
  std::span<const LevelRow> rows;
};

namespace prefeitura_levels {

/// Appends the last row to the rows two tables share.
template <std::size_t N>
constexpr std::array<LevelRow, N + 1> withLastRow(const std::array<LevelRow, N>& shared,
                                                  LevelRow last) {
  std::array<LevelRow, N + 1> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = shared[i];
  out[N] = last;
  return out;
}

// clang-format off
/// Gold (1) and elixir (2) storages share every row but the last.
inline constexpr std::array<LevelRow, 11> kStorageShared{{
    // level      capacity      "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,         1'500,        400,          750,          1'800},
    {2,  2,         3'000,        600,        1'500,          3'600},
    {3,  3,         6'000,        800,        3'000,          7'200},
    {4,  4,        12'000,      1'000,        6'000,         10'800},
    {5,  5,        25'000,      1'200,       12'000,         14'400},
    {6,  6,        45'000,      1'400,       25'000,         21'600},
    {7,  7,       100'000,      1'600,       50'000,         28'800},
    {8,  8,       225'000,      1'700,      100'000,         43'200},
    {9,  9,       450'000,      1'800,      250'000,         86'400},
    {10, 10,      850'000,      1'900,      500'000,        172'800},
    {11, 11,    1'750'000,      2'100,    2'500'000,        604'800},
}};
inline constexpr auto kCategory1 = withLastRow(kStorageShared,
    {12, kAndAbove, 2'000'000,  2'500,    4'000'000,        604'800});
inline constexpr auto kCategory2 = withLastRow(kStorageShared,
    {12, kAndAbove, 2'000'000,  4'500,    2'500'000,        604'800});

/// Barracks: the capacity is the troops it adds to the training capacity.
inline constexpr std::array<LevelRow, 13> kCategory5{{
    // level     "maxtropa"  "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  0,          0,        250,           200,             10},
    {1,  1,         20,        250,         1'000,             10},
    {2,  2,         25,        290,         2'500,            900},
    {3,  3,         30,        330,         5'000,          7'200},
    {4,  4,         35,        370,        10'000,         14'400},
    {5,  5,         40,        420,        80'000,         36'000},
    {6,  6,         45,        470,       240'000,         57'600},
    {7,  7,         50,        520,       700'000,         86'400},
    {8,  8,         55,        580,     1'500'000,        172'800},
    {9,  9,         60,        650,     2'000'000,        345'600},
    {10, 10,        75,        730,     3'000'000,        518'400},
    {11, 11,        80,        810,     4'000'000,        691'200},
    {12, kAndAbove, 85,        900,     5'000'000,        864'000},
}};

// Categories 6 to 13 have no capacity.

/// Category 6: no row from level 12 on (it keeps what level 11 wrote).
inline constexpr std::array<LevelRow, 11> kCategory6{{
    // level   cap     "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,   kNone,     1'500,         1'000,             10},
    {2,  2,   kNone,     1'600,         4'000,            300},
    {3,  3,   kNone,     1'850,        25'000,         10'800},
    {4,  4,   kNone,     2'100,       150'000,         86'400},
    {5,  5,   kNone,     2'400,       750'000,        172'800},
    {6,  6,   kNone,     2'800,     1'200'000,        345'600},
    {7,  7,   kNone,     3'300,     2'000'000,        518'400},
    {8,  8,   kNone,     3'900,     3'000'000,        691'200},
    {9,  9,   kNone,     4'600,     5'000'000,        864'000},
    {10, 10,  kNone,     5'500,     7'000'000,      1'036'800},
    {11, 11,  kNone,     6'800,    10'000'000,      1'209'600},
}};

inline constexpr std::array<LevelRow, 8> kCategory7{{
    // level          cap     "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,          kNone,        250,           250,            300},
    {2,  2,          kNone,        270,         2'500,          3'600},
    {3,  3,          kNone,        290,        10'000,         10'800},
    {4,  4,          kNone,        310,       100'000,         28'800},
    {5,  5,          kNone,        330,       250'000,         86'400},
    {6,  6,          kNone,        350,       750'000,        259'200},
    {7,  7,          kNone,        400,     2'250'000,        432'000},
    {8,  kAndAbove,  kNone,        500,     6'750'000,        864'000},
}};

inline constexpr std::array<LevelRow, 12> kCategory8{{
    // level          cap     "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,          kNone,        400,           250,             10},
    {2,  2,          kNone,        600,         1'000,          1'800},
    {3,  3,          kNone,        800,         4'000,          3'600},
    {4,  4,          kNone,      1'000,        16'000,          7'200},
    {5,  5,          kNone,      1'200,        50'000,         10'800},
    {6,  6,          kNone,      1'400,       100'000,         14'400},
    {7,  7,          kNone,      1'600,       200'000,         21'600},
    {8,  8,          kNone,      1'700,       400'000,         28'800},
    {9,  9,          kNone,      1'800,       800'000,         43'200},
    {10, 10,         kNone,      1'900,     1'600'000,         86'400},
    {11, 11,         kNone,      2'100,     3'200'000,        172'800},
    {12, kAndAbove,  kNone,      2'500,     6'400'000,        604'800},
}};

/// Category 9: level 7 has more hit points than level 8, as designed.
inline constexpr std::array<LevelRow, 9> kCategory9{{
    // level          cap     "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,          kNone,        600,         1'000,             60},
    {2,  2,          kNone,        630,         2'000,          1'800},
    {3,  3,          kNone,        660,         5'000,          2'700},
    {4,  4,          kNone,        690,        20'000,         14'400},
    {5,  5,          kNone,        730,        80'000,         43'200},
    {6,  6,          kNone,        770,       180'000,         86'400},
    {7,  7,          kNone,      1'600,       360'000,        172'800},
    {8,  8,          kNone,        850,       720'000,        259'200},
    {9,  kAndAbove,  kNone,        900,     1'000'000,        345'600},
}};

inline constexpr std::array<LevelRow, 9> kCategory10{{
    // level          cap     "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,          kNone,        600,       180'000,         43'200},
    {2,  2,          kNone,        680,       360'000,         86'400},
    {3,  3,          kNone,        730,       700'000,        172'800},
    {4,  4,          kNone,        840,     1'200'000,        259'200},
    {5,  5,          kNone,        960,     1'700'000,        345'600},
    {6,  6,          kNone,      1'200,     2'200'000,        432'000},
    {7,  7,          kNone,      1'440,     3'700'000,        518'400},
    {8,  8,          kNone,      1'680,     5'200'000,        864'000},
    {9,  kAndAbove,  kNone,      2'000,     9'200'000,      1'036'800},
}};

inline constexpr std::array<LevelRow, 2> kCategory11{{
    // level          cap     "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,          kNone,      4'000,     8'000'000,        864'000},
    {2,  kAndAbove,  kNone,      4'400,    10'000'000,      1'209'600},
}};

inline constexpr std::array<LevelRow, 9> kCategory12{{
    // level          cap     "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,          kNone,        600,     1'000'000,         86'400},
    {2,  2,          kNone,        630,     1'250'000,        172'800},
    {3,  3,          kNone,        660,     1'500'000,        432'000},
    {4,  4,          kNone,        690,     2'000'000,        518'400},
    {5,  5,          kNone,        730,     2'500'000,        604'800},
    {6,  6,          kNone,        770,     3'000'000,        691'200},
    {7,  7,          kNone,        810,     3'500'000,        864'000},
    {8,  8,          kNone,        850,     5'000'000,      1'036'800},
    {9,  kAndAbove,  kNone,        900,     8'000'000,      1'209'600},
}};

inline constexpr std::array<LevelRow, 9> kCategory13{{
    // level          cap     "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,          kNone,        800,     1'000'000,         18'000},
    {2,  2,          kNone,        850,     1'250'000,         86'400},
    {3,  3,          kNone,        900,     1'500'000,        259'200},
    {4,  4,          kNone,        950,     2'000'000,        345'600},
    {5,  5,          kNone,      1'000,     2'500'000,        432'000},
    {6,  6,          kNone,      1'050,     3'000'000,        518'400},
    {7,  7,          kNone,      1'110,     3'500'000,        691'200},
    {8,  8,          kNone,      1'170,     5'000'000,        864'000},
    {9,  kAndAbove,  kNone,      1'230,     8'000'000,      1'036'800},
}};

/// Category 20 writes neither a capacity nor hit points.
inline constexpr std::array<LevelRow, 6> kCategory20{{
    // level          cap     "hitpoint"  "custoevolucao"  "tempobuild" (s)
    {0,  1,          kNone,      kNone,           400,            900},
    {2,  2,          kNone,      kNone,         1'000,            900},
    {3,  3,          kNone,      kNone,        10'000,          7'200},
    {4,  4,          kNone,      kNone,       100'000,         28'800},
    {5,  5,          kNone,      kNone,     1'000'000,         86'400},
    {6,  kAndAbove,  kNone,      kNone,     1'500'000,        172'800},
}};
// clang-format on

}  // namespace prefeitura_levels

/// Every category a prefeitura building can carry.
inline constexpr std::array<CategoryTable, 12> kCategoryTables{{
    {1, CapacityKey::Gold, prefeitura_levels::kCategory1},
    {2, CapacityKey::Elixir, prefeitura_levels::kCategory2},
    {5, CapacityKey::Troops, prefeitura_levels::kCategory5},
    {6, CapacityKey::None, prefeitura_levels::kCategory6},
    {7, CapacityKey::None, prefeitura_levels::kCategory7},
    {8, CapacityKey::None, prefeitura_levels::kCategory8},
    {9, CapacityKey::None, prefeitura_levels::kCategory9},
    {10, CapacityKey::None, prefeitura_levels::kCategory10},
    {11, CapacityKey::None, prefeitura_levels::kCategory11},
    {12, CapacityKey::None, prefeitura_levels::kCategory12},
    {13, CapacityKey::None, prefeitura_levels::kCategory13},
    {20, CapacityKey::None, prefeitura_levels::kCategory20},
}};

/// The table of a category, or nullptr for a number no table has (such a building writes
/// no row at all).
constexpr const CategoryTable* categoryTable(int categoria) {
  for (const CategoryTable& table : kCategoryTables) {
    if (table.categoria == categoria) return &table;
  }
  return nullptr;
}

}  // namespace village
