// Scripts for headless runs: one timed player action a line ("at 1.5 tap \"Gold Mine 1\"").
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

/// A script line that does not parse; what() reads "FILE:LINE: problem".
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Latest game time a script line may have, in seconds (about three years): far beyond any
/// test or recording, and small enough that a run to it ends (see the frame limit of `run`).
inline constexpr double kMaxScriptTime = 1e8;

/// One action of a script.
struct ScriptAction {
  enum class Kind {
    Tap,
    Press,
    Call,
    Key,
    Drag,
    Touch,
    Scroll,
    Clock,
    WallClock,
    Pause,
    Resume,
    Quit,
    Check,
    Wait
  };
  /// The raw finger event of a `touch` line.
  enum class Phase { Began, Moved, Ended };
  /// The pointer: the mouse's left button, which the engine also reports as touch 0. A
  /// script's finger 0 is the pointer.
  static constexpr int kPointer = -1;
  /// Highest finger number a script may use.
  static constexpr int kMaxFinger = 9;
  Kind kind = Kind::Quit;
  double at = 0.0;                      ///< game time at which it runs (seconds)
  int line = 0;                         ///< line number in the script file
  std::string text;                     ///< the action as written, for the run's report
  std::string target;                   ///< object name or path (tap, press, call)
  std::string component;                ///< registered component type (call)
  std::string method;                   ///< operation (call)
  std::optional<std::string> argument;  ///< its simple argument (call)
  std::string key;                      ///< key name (key)
  bool down = false;                    ///< key down (true) or up (false)
  double seconds = 0.0;                 ///< clock shift (clock, wallclock) or drag duration (drag)
  glm::vec2 from{0.0f}, to{0.0f};       ///< drag start and end, or the touch's position (from);
                                        ///< screen pixels, origin at the bottom left
  int finger = kPointer;                ///< drag, touch: the finger, or the pointer
  Phase phase = Phase::Began;           ///< touch
  float scroll = 0.0f;                  ///< scroll: wheel steps (positive: away from the user)

  /// What a `check` line reads: a component's field, the object's active flag or a saved key.
  enum class CheckOf { Field, Active, Pref };
  /// The value a `check` line compares with, as written.
  struct Expected {
    std::string text;
    bool quoted = false;  ///< "..." is always text; unquoted may be a number, true, false, null
  };
  CheckOf checkOf = CheckOf::Field;  ///< check
  std::string field;                 ///< check: field name (Field), or the saved key (Pref)
  int axis = -1;                     ///< check: 0..3 reads x..w of a vector field ("spot.y")
  std::string op;                    ///< check: ==, !=, <, <=, > or >=
  Expected expected;                 ///< check
  /// wait: the later lines hold until the check holds, or (waitLog) until `count` log lines
  /// containing `field` were seen; the run fails when that takes longer than `within` s.
  bool waitLog = false;
  int count = 1;
  double within = 10.0;
};

/// A parsed script: its actions sorted by time (lines of the same time keep their order).
struct Script {
  std::string file;
  std::vector<ScriptAction> actions;
  bool hasQuit() const;
};

/// Parses script text. `file` names the script in error messages. Component types and
/// operations of `call` lines are checked against the component registry.
Script parseScript(const std::string& text, const std::string& file);
/// Reads and parses a script file (ScriptError also when the file cannot be read).
Script loadScript(const std::string& path);

}  // namespace app
