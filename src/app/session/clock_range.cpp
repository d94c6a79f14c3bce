// The calendar check of a headless run's simulated clocks, done before the run starts.
#include "app/session/clock_range.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/clock/date_time.h"

namespace app {
namespace {

using platform::DateTime;
using platform::TimeSpan;

/// How long the run lasts in game seconds (as the headless loop counts its frames).
double runSeconds(const HeadlessOptions& o) {
  constexpr double kEpsilon = 1e-9;
  if (o.frames) return static_cast<double>(*o.frames) * o.dt;
  if (o.seconds) return std::ceil(*o.seconds / o.dt - kEpsilon) * o.dt;
  if (o.script.hasQuit()) {
    for (const ScriptAction& a : o.script.actions) {
      if (a.kind == ScriptAction::Kind::Quit) return a.at;
    }
  }
  return std::ceil(HeadlessOptions::kDefaultSeconds / o.dt - kEpsilon) * o.dt;
}

bool inCalendar(DateTime start, std::int64_t offsetTicks) {
  return start.canAdd(TimeSpan{offsetTicks});
}

}  // namespace

std::string clockRangeProblem(const HeadlessOptions& o) {
  const DateTime start = DateTime::utc(o.session.clockStart.ticks);
  const double length = runSeconds(o);
  const std::int64_t lengthTicks = TimeSpan::fromSeconds(length).ticks;
  constexpr const char* kRange = "0001-01-01T00:00:00Z .. 9999-12-31T23:59:59Z";
  if (!start.inRange() || !inCalendar(start, lengthTicks)) {
    return fmt::format("--clock-start: a run of {:g} s from {} would take the clocks outside {}",
                       length, start.toIsoString(), kRange);
  }
  // Time only moves forward between shifts, so each clock is at its earliest just after a
  // shift and at its latest just before the next one (or at the end of the run).
  std::int64_t shift[2] = {0, 0};  // trusted, device
  for (const ScriptAction& a : o.script.actions) {
    if (a.at > length + 1e-9) break;
    const bool trusted = a.kind == ScriptAction::Kind::Clock;
    if (!trusted && a.kind != ScriptAction::Kind::WallClock) continue;
    std::int64_t& s = shift[trusted ? 0 : 1];
    const std::int64_t at = TimeSpan::fromSeconds(a.at).ticks;
    const std::int64_t before = platform::saturatingAdd(at, s);
    s = platform::saturatingAdd(s, TimeSpan::fromSeconds(a.seconds).ticks);
    const std::int64_t after = platform::saturatingAdd(at, s);
    if (!inCalendar(start, before) || !inCalendar(start, after) ||
        !inCalendar(start, platform::saturatingAdd(lengthTicks, s))) {
      return fmt::format("{}:{}: {}: the {} clock would leave the calendar ({}) during the run",
                         o.script.file, a.line, a.text, trusted ? "trusted" : "device", kRange);
    }
  }
  return {};
}

}  // namespace app
