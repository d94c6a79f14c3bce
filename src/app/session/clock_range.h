// Keeps a headless run's simulated clocks inside the calendar the save can store.
#pragma once

#include <string>

#include "app/session/headless_run.h"

namespace app {

/// The first reason the run's simulated clocks (from --clock-start, moved by game time and
/// the script's `clock` / `wallclock` lines) would leave 0001-01-01 .. 9999-12-31 before the
/// run ends, naming the script line or the flag; "" when they stay inside. Checked before the
/// save is opened, so a refused run writes nothing.
std::string clockRangeProblem(const HeadlessOptions& options);

}  // namespace app
