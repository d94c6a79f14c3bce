// Finding a script line's object and running its operation.
#include "app/session/script_targets.h"

#include <fmt/format.h>

#include "engine/data/registry.h"

namespace app {

engine::GameObject* findScriptTarget(engine::Scene& scene, const ScriptAction& action,
                                     std::string& problem) {
  engine::GameObject* o = scene.find(action.target);
  if (!o) problem = fmt::format("no object \"{}\" in scene '{}'", action.target, scene.name());
  return o;
}

std::string runScriptCall(engine::GameObject& target, const ScriptAction& action) {
  engine::Component* c = engine::findCallTarget(target, action.component, action.method,
                                                engine::CallSearch::ObjectAndChildren);
  if (!c) return fmt::format("no {} component on the object or its children", action.component);
  try {
    engine::invokeMethod(*c, action.method, action.argument);
  } catch (const engine::CallError& e) {
    return e.what();
  }
  return {};
}

}  // namespace app
