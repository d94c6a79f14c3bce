// The fixed building ids of the village, grouped by kind, and the other numbered ranges
// (builder slots, troop kinds, campaign levels, loot rows) that suffix saved keys.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace state {

/// The numbers of a NumberRange for range-for loops. (A plain iterator rather than
/// std::views::iota: clang 14 cannot compile libstdc++ 12's iota_view.)
class NumberSpan {
 public:
  struct iterator {
    int n;
    constexpr int operator*() const { return n; }
    constexpr iterator& operator++() {
      ++n;
      return *this;
    }
    constexpr bool operator==(const iterator&) const = default;
  };
  constexpr NumberSpan(int first, int pastLast) : first_(first), pastLast_(pastLast) {}
  constexpr iterator begin() const { return {first_}; }
  constexpr iterator end() const { return {pastLast_ < first_ ? first_ : pastLast_}; }

 private:
  int first_;
  int pastLast_;
};

/// An inclusive range of numbers (ids, slots, kinds, levels).
struct NumberRange {
  int first = 0;
  int last = -1;

  constexpr bool contains(int n) const { return n >= first && n <= last; }
  constexpr int count() const { return last - first + 1; }
  /// The numbers first..last, for range-for loops.
  constexpr NumberSpan numbers() const { return NumberSpan(first, last + 1); }
};

// The kinds and their ids come from assets/tables/building_ids.json (the village generators
// read the same file); CMake writes them into this header's rows.
#include "state/building_id_rows.inc"

/// What kind of building an id belongs to.
enum class BuildingKind { QUILL_BUILDING_KINDS };

/// One row of the id table: the ids a kind owns.
struct BuildingIds {
  BuildingKind kind;
  NumberRange ids;
  std::string_view name;
};

/// Every building of the village by id. Ids 24 and 92..99 belong to no building.
inline constexpr std::array<BuildingIds, QUILL_BUILDING_KIND_COUNT> kBuildingIds{
    {QUILL_BUILDING_ID_ROWS}};

inline constexpr int kTownHallId = 100;

/// The kind of building `id` belongs to; nullopt for unused ids (24, 92..99) and out of range.
constexpr std::optional<BuildingKind> kindOf(int id) {
  for (const BuildingIds& row : kBuildingIds) {
    if (row.ids.contains(id)) return row.kind;
  }
  return std::nullopt;
}

/// The ids of every building of one kind.
constexpr NumberRange idsOf(BuildingKind kind) {
  for (const BuildingIds& row : kBuildingIds) {
    if (row.kind == kind) return row.ids;
  }
  return {};
}

/// "gold mine", "town hall", ...
constexpr std::string_view nameOf(BuildingKind kind) {
  for (const BuildingIds& row : kBuildingIds) {
    if (row.kind == kind) return row.name;
  }
  return {};
}

/// True for the id of a building (false for 24, 92..99 and anything outside 1..100).
constexpr bool isBuildingId(int id) {
  return kindOf(id).has_value();
}

/// Builder slots ("builder"+N, "construtor"+N, "temevolucao"+N, "descanso"+N).
inline constexpr NumberRange kBuilderSlots{1, 5};
/// The field among `temevolucao1`..`temevolucao5` of `holder` (a component that keeps a copy
/// of every builder's state) that builder slot `n` reads; past the range, the fifth.
template <class Holder>
constexpr auto& builderStateField(Holder& holder, int n) {
  switch (n) {
    case 1:
      return holder.temevolucao1;
    case 2:
      return holder.temevolucao2;
    case 3:
      return holder.temevolucao3;
    case 4:
      return holder.temevolucao4;
    default:
      return holder.temevolucao5;
  }
}
/// Troop kinds ("tropa"+k, "totalboneco"+k, "tempoheroblock"+k, "novotempo"+k).
inline constexpr NumberRange kTroopKinds{0, 11};
/// Campaign levels ("estrela1"+n, "saque_moeda"+n from 1; 0 is the tutorial battle).
inline constexpr NumberRange kCampaignLevels{1, 12};
/// Rows of the campaign loot table ("saque_moeda"+n, "saque_elixir"+n).
inline constexpr NumberRange kLootRows{0, 13};

/// Training time in seconds of one unit of each troop kind, as a new game and the army
/// reset write it to "tempoheroblock"+k.
inline constexpr std::array<float, 12> kTrainingTimes{10, 60, 120, 30,  150, 60,
                                                      60, 90, 90,  180, 180, 180};

}  // namespace state
