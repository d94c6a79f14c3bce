// The `check` script line: reads a component's field, an object's active flag or a saved key
// and stops the run when the comparison does not hold. Headless and window runs share it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/session/script.h"

namespace engine {
class Scene;
}
namespace platform {
class PrefsStore;
}

namespace app {

/// Exit status of a run stopped by a check that did not hold (1: a line found nothing to act
/// on; 2: the run could not start).
inline constexpr int kCheckFailedStatus = 3;

/// A check that did not hold; what() reads "script line N: check failed: <what> is <actual>,
/// expected <op> <value>".
struct CheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The number a check's value stands for ("20", "-1.5", "+3"), or nothing.
std::optional<double> checkNumber(std::string_view text);

/// Runs a `check` line. Throws CheckFailed when the comparison does not hold; returns what
/// kept it from being evaluated (no object or component, a value of another kind, an
/// operator the value's kind has not), or an empty string when it holds.
std::string runScriptCheck(engine::Scene& scene, platform::PrefsStore& prefs,
                           const ScriptAction& action);

}  // namespace app
