// What headless and window runs share when they play a script line: finding the object it
// names, running a `call` line's operation on it, the error of a line that cannot be played,
// and the lines that go the same in both (call, pause, resume, check).
#pragma once

#include <stdexcept>
#include <string>

#include "app/session/script.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {
class Engine;
}
namespace platform {
class PrefsStore;
}

namespace app {

/// A script line that found nothing to act on; what() reads "FILE:LINE: line: problem".
struct ScriptActionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Throws the ScriptActionError of line `action` of `script`.
[[noreturn]] void failScriptLine(const Script& script, const ScriptAction& action,
                                 const std::string& problem);

/// The object a line names (a path or a name, as Scene::find reads it), or nullptr with
/// `problem` saying what is missing.
engine::GameObject* findScriptTarget(engine::Scene& scene, const ScriptAction& action,
                                     std::string& problem);

/// The object line `action` of `script` names; throws ScriptActionError when there is none.
engine::GameObject& scriptTarget(engine::Scene& scene, const Script& script,
                                 const ScriptAction& action);

/// Runs a `call` line on `target`: the operation of the first component of the named type on
/// it or in its children. Returns what went wrong, or an empty string.
std::string runScriptCall(engine::GameObject& target, const ScriptAction& action);

/// Plays a line that a window and a headless run play alike: `call`, `pause`, `resume` and
/// `check` (a line of another kind is left alone). Throws ScriptActionError when the line
/// finds nothing to act on, CheckFailed when a check does not hold.
void playSharedLine(engine::Engine& engine, platform::PrefsStore& prefs, const Script& script,
                    const ScriptAction& action);

}  // namespace app
