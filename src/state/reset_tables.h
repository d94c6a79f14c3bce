// What a new game and the army reset write: the starting village, army and campaign.
#pragma once

#include <vector>

#include "state/key_writes.h"

namespace state::reset_tables {

/// Written every frame of the first scene of a new game ("table A").
const std::vector<KeyWrite>& everyFrame();
/// Written once, 0.2 s after the first scene of a new game starts ("table B"). Where it writes a
/// key that everyFrame() also writes, the next frame's pass of everyFrame() puts that value back.
const std::vector<KeyWrite>& once();
/// Written every frame by the army reset (zerarbuild): the army emptied, training times set.
const std::vector<KeyWrite>& armyReset();

}  // namespace state::reset_tables
