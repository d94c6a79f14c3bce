// What headless and window runs share when a script line names an object: finding it, and
// running a `call` line's operation on it.
#pragma once

#include <string>

#include "app/session/script.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace app {

/// The object a line names (a path or a name, as Scene::find reads it), or nullptr with
/// `problem` saying what is missing.
engine::GameObject* findScriptTarget(engine::Scene& scene, const ScriptAction& action,
                                     std::string& problem);

/// Runs a `call` line on `target`: the operation of the first component of the named type on
/// it or in its children. Returns what went wrong, or an empty string.
std::string runScriptCall(engine::GameObject& target, const ScriptAction& action);

}  // namespace app
