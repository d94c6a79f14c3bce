// Finding a script line's object, running its operation, and the lines both runs play alike.
#include "app/session/script_targets.h"

#include <fmt/format.h>

#include "app/session/script_check.h"
#include "engine/data/registry.h"
#include "engine/engine.h"

namespace app {

// Resolves the object a script line names, runs the line's operation and turns trouble into an
// exception that carries the script position. The finding and calling helpers report trouble as
// text, with an empty string from a call meaning success. playSharedLine gathers that text from a
// call or a check and throws at its end, so the helpers need not know the script file.
void failScriptLine(const Script& script, const ScriptAction& action, const std::string& problem) {
  throw ScriptActionError(
      fmt::format("{}:{}: {}: {}", script.file, action.line, action.text, problem));
}

engine::GameObject* findScriptTarget(engine::Scene& scene, const ScriptAction& action,
                                     std::string& problem) {
  engine::GameObject* o = scene.find(action.target);
  if (!o) problem = fmt::format("no object \"{}\" in scene '{}'", action.target, scene.name());
  return o;
}

engine::GameObject& scriptTarget(engine::Scene& scene, const Script& script,
                                 const ScriptAction& action) {
  std::string problem;
  engine::GameObject* o = findScriptTarget(scene, action, problem);
  if (!o) failScriptLine(script, action, problem);
  // failScriptLine does not return, so the pointer is non-null here.
  return *o;
}

std::string runScriptCall(engine::GameObject& target, const ScriptAction& action) {
  engine::Component* c = engine::findCallTarget(target, action.component, action.method,
                                                engine::CallSearch::ObjectAndChildren);
  if (!c) return fmt::format("no {} component on the object or its children", action.component);
  try {
    // A CallError becomes text here so that playSharedLine can add the file and line; other
    // exception types pass through.
    engine::invokeMethod(*c, action.method, action.argument);
  } catch (const engine::CallError& e) {
    return e.what();
  }
  return {};
}

void playSharedLine(engine::Engine& engine, platform::PrefsStore& prefs, const Script& script,
                    const ScriptAction& action) {
  using Kind = ScriptAction::Kind;
  std::string problem;
  switch (action.kind) {
    case Kind::Call:
      problem = runScriptCall(scriptTarget(engine.scene(), script, action), action);
      break;
    case Kind::Pause:
      engine.setPaused(true);
      break;
    case Kind::Resume:
      engine.setPaused(false);
      break;
    case Kind::Check:
      // A comparison that does not hold leaves from here as CheckFailed; only a check that could
      // not be evaluated comes back as text.
      problem = runScriptCheck(engine.scene(), prefs, action);
      break;
    default:
      break;
  }
  if (!problem.empty()) failScriptLine(script, action, problem);
}

}  // namespace app
