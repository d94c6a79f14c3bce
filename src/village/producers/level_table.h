// Level-table rows of the upgradable buildings and the look-up of the row for a level.
// Each building writes the row of its current level every frame under its own id; the
// tables themselves live in producer_levels.h, prefeitura_levels.h and townhall_levels.h.
#pragma once

#include <climits>
#include <optional>
#include <span>

#include "platform/prefs/prefs_store.h"

namespace village {

/// Last level of a row that applies to its first level and every higher one ("and above").
inline constexpr int kAndAbove = INT_MAX;
/// A cell the design leaves empty: that key is not written for the row.
inline constexpr std::nullopt_t kNone = std::nullopt;

/// One row of a level table: what a building of level firstLevel..lastLevel writes.
struct LevelRow {
  int firstLevel;
  int lastLevel;                ///< kAndAbove for an "and above" row
  std::optional<int> capacity;  ///< the table's capacity key (gold, elixir or troops held)
  std::optional<int> hitpoint;  ///< "hitpoint"+id
  int custoevolucao;            ///< "custoevolucao"+id: price of the next upgrade
  int tempobuild;               ///< "tempobuild"+id: seconds the next upgrade takes
};

/// One row of a table that holds a capacity only.
struct CapacityRow {
  int firstLevel;
  int lastLevel;  ///< kAndAbove for an "and above" row
  int capacity;
};

/// The row covering `level`, or nullptr where the table has none (below its first row, or
/// above its last row when that row is not "and above").
template <class Row>
constexpr const Row* findRow(std::span<const Row> rows, int level) {
  for (const Row& row : rows) {
    if (level >= row.firstLevel && level <= row.lastLevel) return &row;
  }
  return nullptr;
}

/// The keys one building writes its row under, interned once. An invalid capacity key means
/// the building's table has no capacity.
struct LevelRowKeys {
  platform::PrefKey capacity;
  platform::PrefKey hitpoint;
  platform::PrefKey custoevolucao;
  platform::PrefKey tempobuild;

  /// Interns "hitpoint", "custoevolucao" and "tempobuild" + id; capacity stays unset.
  void intern(platform::PrefsStore& prefs, int id);
};

/// Writes a row: the capacity and hit points where the row has them, then the price and
/// the duration (a float, as every reader of "tempobuild" expects).
void writeLevelRow(platform::PrefsStore& prefs, const LevelRowKeys& keys, const LevelRow& row);

}  // namespace village
