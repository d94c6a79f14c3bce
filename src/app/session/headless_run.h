// A headless run: the game without a window, frame after frame as fast as possible, driven
// by a script, reporting what happened.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "app/session/game_session.h"
#include "app/session/script.h"

namespace app {

struct HeadlessOptions {
  SessionConfig session;
  double dt = 1.0 / 60.0;              ///< game seconds per frame
  std::optional<double> seconds;       ///< length of the run
  std::optional<std::int64_t> frames;  ///< or: number of frames
  Script script;
  /// Frames follow the wall clock (a frame does not start before its game time has passed in
  /// real time): for runs that play with other processes over the network.
  bool realTime = false;
  /// Length when neither seconds nor frames is given and the script has no quit.
  static constexpr double kDefaultSeconds = 10.0;
};

/// Runs the game headless and reports scene loads, log lines, script actions and a summary
/// to `out`. At the end the game is told it quits and the save is flushed. Returns the exit
/// status: 0; 1 when a script action found no object, component or operation to act on, or
/// when changed keys could not be saved before closing (the count is reported); or
/// kCheckFailedStatus (3) when a `check` line did not hold.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
