// Parsing animator controllers: parameters, states on clips of a clip set, transitions.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/anim_assets.h"
#include "engine/anim/animator.h"
#include "engine/data/assets.h"
#include "engine/data/field_io.h"

namespace engine {

using nlohmann::json;

// Loads animator controllers from JSON into shared read-only objects whose cross references are
// indexes, not names. parseController works in a fixed order, clip set, parameters, states,
// transitions, because later steps look up what earlier ones stored; the lookups here give -1 for
// an unknown name, which the parser turns into an error naming the place. A bad entry throws
// FieldError, so no half-filled controller reaches the caller. loadController finds the file and
// hands out the same parsed controller again while it is in use and its document and clip set are
// unchanged.
int AnimatorController::stateIndex(std::string_view n) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}
int AnimatorController::paramIndex(std::string_view n) const {
  for (std::size_t i = 0; i < params.size(); ++i)
    if (params[i].name == n) return static_cast<int>(i);
  return -1;
}
int AnimatorController::paramIndexById(int id) const {
  for (std::size_t i = 0; i < params.size(); ++i)
    if (params[i].id == id) return static_cast<int>(i);
  return -1;
}

namespace {

[[noreturn]] void badController(const std::string& where, const std::string& what) {
  throw FieldError(where + ": " + what);
}

// With `required` false, a missing key and an empty string look the same to the caller; a value of
// another type is an error either way.
std::string text(const json& j, const char* key, const std::string& where, bool required = true) {
  if (!j.contains(key)) {
    if (required) badController(where, std::string("needs '") + key + "'");
    return {};
  }
  if (!j[key].is_string()) badController(where, std::string("'") + key + "' must be a string");
  return j[key].get<std::string>();
}

float num(const json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  // Lets a bool parameter write its default as true or false, since defaultValue is a number
  // whatever the parameter's type.
  if (j[key].is_boolean()) return j[key].get<bool>() ? 1.0f : 0.0f;
  if (!j[key].is_number()) badController(where, std::string("'") + key + "' must be a number");
  return j[key].get<float>();
}

bool flag(const json& j, const char* key, bool fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean())
    badController(where, std::string("'") + key + "' must be true or false");
  return j[key].get<bool>();
}

AnimatorCondition condition(const AnimatorController& c, const json& j, const std::string& where) {
  if (!j.is_object())
    badController(where, "a condition is {\"param\": NAME, \"mode\": ..., \"value\": ...}");
  AnimatorCondition cond;
  const std::string p = text(j, "param", where);
  // The index is stored instead of the name, so the parameters must be parsed before the
  // transitions.
  cond.param = c.paramIndex(p);
  if (cond.param < 0) badController(where, "no parameter '" + p + "'");
  const ParamType type = c.params[cond.param].type;
  const std::string mode = text(j, "mode", where, false);
  cond.threshold = num(j, "value", 0.0f, where);
  if (type == ParamType::Trigger) {
    if (!mode.empty() && mode != "trigger")
      badController(where, "trigger '" + p + "' only tests \"trigger\"");
    cond.mode = ConditionMode::Trigger;
  } else if (type == ParamType::Bool) {
    if (mode.empty() || mode == "true")
      cond.mode = ConditionMode::True;
    else if (mode == "false")
      cond.mode = ConditionMode::False;
    else
      badController(where, "bool '" + p + "' tests \"true\" or \"false\"");
  } else if (mode == "greater") {
    cond.mode = ConditionMode::Greater;
  } else if (mode == "less") {
    cond.mode = ConditionMode::Less;
  } else if (mode == "equals") {
    cond.mode = ConditionMode::Equals;
  } else if (mode == "notEquals") {
    cond.mode = ConditionMode::NotEquals;
  } else {
    // Int and float parameters also end here when the mode is left out: unlike triggers and bools,
    // they have no default test.
    badController(where, "'" + p + "' tests \"greater\", \"less\", \"equals\" or \"notEquals\"");
  }
  return cond;
}

}  // namespace

std::shared_ptr<const AnimatorController> parseController(Assets& assets, const json& doc,
                                                          const std::string& name) {
  const std::string where = "controller '" + name + "'";
  if (!doc.is_object()) badController(where, "a controller is a JSON object");
  // A misspelt section such as "transition" would otherwise be skipped without a word. Just the
  // top-level keys are checked like this.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& k = it.key();
    if (k != "clips" && k != "parameters" && k != "states" && k != "transitions" &&
        k != "defaultState")
      badController(where, "unknown key '" + k + "'");
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  c->clips = loadClipSet(assets, text(doc, "clips", where));
  if (doc.contains("parameters")) {
    for (const json& p : doc["parameters"]) {
      AnimatorParam param;
      param.name = text(p, "name", where + ": parameter");
      const std::string pw = where + ": parameter '" + param.name + "'";
      const std::string type = text(p, "type", pw);
      if (type == "bool")
        param.type = ParamType::Bool;
      else if (type == "int")
        param.type = ParamType::Int;
      else if (type == "float")
        param.type = ParamType::Float;
      else if (type == "trigger")
        param.type = ParamType::Trigger;
      else
        badController(pw, "'type' is \"bool\", \"int\", \"float\" or \"trigger\"");
      param.defaultValue = num(p, "default", 0.0f, pw);
      param.id = Animator::stringToHash(param.name);
      if (c->paramIndex(param.name) >= 0) badController(pw, "appears twice");
      c->params.push_back(std::move(param));
    }
  }
  // At least one state is demanded, which makes index 0 a valid default further down.
  if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
    badController(where, "needs 'states'");
  for (const json& s : doc["states"]) {
    AnimatorStateDef st;
    st.name = text(s, "name", where + ": state");
    const std::string sw = where + ": state '" + st.name + "'";
    if (c->stateIndex(st.name) >= 0) badController(sw, "appears twice");
    st.tag = text(s, "tag", sw, false);
    st.clipName = text(s, "clip", sw);
    st.clip = c->clips->share(st.clipName);
    if (!st.clip)
      badController(sw, "clip set '" + c->clips->name + "' has no clip '" + st.clipName + "'");
    st.speed = num(s, "speed", 1.0f, sw);
    // Without a "loop" key the clip decides: Loop gives true, Once and Clamp both give false.
    st.loop = flag(s, "loop", st.clip->wrap == WrapMode::Loop, sw);
    c->states.push_back(std::move(st));
  }
  const std::string def = text(doc, "defaultState", where, false);
  // A missing or empty name picks the first state; an unknown one gives -1 and fails in the next
  // line.
  c->defaultState = def.empty() ? 0 : c->stateIndex(def);
  if (c->defaultState < 0) badController(where, "no state '" + def + "' for 'defaultState'");
  if (doc.contains("transitions")) {
    for (const json& t : doc["transitions"]) {
      AnimatorTransition tr;
      const std::string from = text(t, "from", where + ": transition");
      const std::string to = text(t, "to", where + ": transition");
      const std::string tw = where + ": transition '" + from + "' -> '" + to + "'";
      tr.from = from == "any state" ? -1 : c->stateIndex(from);
      // -1 stands for any source as well as for a failed lookup, so the name has to be tested
      // again here. The target has no such wildcard and must name a state.
      if (from != "any state" && tr.from < 0) badController(tw, "no state '" + from + "'");
      tr.to = c->stateIndex(to);
      if (tr.to < 0) badController(tw, "no state '" + to + "'");
      // Writing exitTime alone switches the exit time on: an exitTime of 0.8 gives true and 0.8,
      // neither key gives false and 1, and an explicit hasExitTime wins.
      tr.hasExitTime = flag(t, "hasExitTime", t.contains("exitTime"), tw);
      tr.exitTime = num(t, "exitTime", 1.0f, tw);
      tr.duration = num(t, "duration", 0.0f, tw);
      if (t.contains("conditions")) {
        for (const json& cj : t["conditions"]) tr.conditions.push_back(condition(*c, cj, tw));
      }
      c->transitions.push_back(std::move(tr));
    }
  }
  return c;
}

std::shared_ptr<const AnimatorController> loadController(Assets& assets, const std::string& name) {
  const auto path = assets.root() / "anims" / "controllers" / (name + ".json");
  std::error_code ec;
  // The error_code form reports a failed file query as false instead of throwing, so that case
  // ends in the FieldError too.
  if (!std::filesystem::is_regular_file(path, ec))
    throw FieldError("no animator controller '" + name + "' (" + path.string() + ")");
  std::shared_ptr<const json> doc;
  try {
    doc = assets.file(path);
  } catch (const std::exception& e) {
    throw FieldError("animator controller '" + name + "': " + e.what());
  }
  // One parse is shared by every animator using it while any does (400 units read one copy,
  // which stays in the cache, instead of 400 scattered ones). The entry holds for the same
  // document and the clip set that is current for it.
  struct SharedController {
    // Holding the document strongly keeps its address from being reused, so equal pointers really
    // mean the same document. The controller is held weakly and goes away with its last user.
    std::shared_ptr<const json> doc;
    std::weak_ptr<const AnimatorController> value;
  };
  static std::map<std::string, SharedController> shared;
  SharedController& entry = shared[path.string()];
  if (entry.doc == doc) {
    if (auto alive = entry.value.lock()) {
      // An unchanged document can still name a clip set that has since been loaded anew. Comparing
      // the pointers notices this, and the controller is then parsed again.
      const auto clips = doc->find("clips");
      if (clips != doc->end() && clips->is_string() &&
          alive->clips == loadClipSet(assets, clips->get<std::string>()))
        return alive;
    }
  }
  auto controller = parseController(assets, *doc, name);
  // Replaced only after parsing succeeded: if parseController throws, the old entry stays and the
  // next call tries again. Holders of an older controller keep it alive through their own
  // shared_ptr.
  entry = {doc, controller};
  return controller;
}

}  // namespace engine
