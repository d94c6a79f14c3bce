// Id checks of the construction code: which numbers name a builder slot, which ids are barracks.
#pragma once

#include "state/building_ids.h"

namespace village {

/// True when n names one of the five builder slots ("builder"+n, "construtor"+n).
constexpr bool isBuilderSlot(int n) {
  return state::kBuilderSlots.contains(n);
}

/// True for the barracks (their upgrades unlock troop kinds).
constexpr bool isBarracks(int id) {
  return state::idsOf(state::BuildingKind::Barracks).contains(id);
}

}  // namespace village
