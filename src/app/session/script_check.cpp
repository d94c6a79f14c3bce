// Evaluating `check` lines: the value read back through the field's writer, compared with the
// line's value by the kinds of both.
#include "app/session/script_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/session/script_targets.h"
#include "engine/data/registry.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "platform/prefs/prefs_store.h"

namespace app {

namespace {

using nlohmann::json;

/// Floats keep about seven digits, and a value computed in the game may differ from the one
/// written in the script in the last of them.
bool nearlyEqual(double a, double b) {
  return std::fabs(a - b) <= 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

/// The line's value as JSON: text when quoted, else a number, true, false, null, a list or
/// an object when it reads as one, else text.
json expectedJson(const ScriptAction::Expected& e) {
  if (e.quoted) return e.text;
  if (e.text == "true") return true;
  if (e.text == "false") return false;
  if (e.text == "null") return nullptr;
  if (auto d = checkNumber(e.text)) {
    std::int64_t i = 0;
    std::string_view v = e.text;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
    if (ec == std::errc() && p == v.data() + v.size()) return i;
    return *d;
  }
  if (!e.text.empty() && (e.text.front() == '[' || e.text.front() == '{')) {
    json j = json::parse(e.text, nullptr, false);
    if (!j.is_discarded()) return j;
  }
  return e.text;
}

/// Equal as values: numbers with the float tolerance, lists and objects element by element.
bool sameValue(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) {
    if (a.is_number_integer() && b.is_number_integer()) {
      return a.get<std::int64_t>() == b.get<std::int64_t>();
    }
    return nearlyEqual(a.get<double>(), b.get<double>());
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!sameValue(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key()) || !sameValue(it.value(), b[it.key()])) return false;
    }
    return true;
  }
  return a == b;
}

const char* kindOf(const json& j) {
  if (j.is_number()) return "a number";
  if (j.is_boolean()) return "true or false";
  if (j.is_string()) return "text";
  if (j.is_null()) return "an empty reference";
  if (j.is_array()) return "a list";
  return "an object";
}

/// Whether `actual op expected` holds; nullopt (with `problem`) when the two cannot be
/// compared that way.
std::optional<bool> compare(const json& actual, const std::string& op,
                            const ScriptAction::Expected& written, std::string& problem) {
  json expected = expectedJson(written);
  // A text or a reference compares with the value as written, whatever it looks like.
  if ((actual.is_string() || actual.is_null()) && !expected.is_null()) expected = written.text;
  const bool equality = op == "==" || op == "!=";
  if (actual.is_number()) {
    if (!expected.is_number()) {
      problem = fmt::format("the value is a number and '{}' is not", written.text);
      return std::nullopt;
    }
    if (equality) return sameValue(actual, expected) == (op == "==");
    const double a = actual.get<double>(), b = expected.get<double>();
    const bool eq = sameValue(actual, expected);
    if (op == "<") return a < b && !eq;
    if (op == "<=") return a < b || eq;
    if (op == ">") return a > b && !eq;
    return a > b || eq;
  }
  if (!equality) {
    problem = fmt::format("the value is {}, which compares with == and != only", kindOf(actual));
    return std::nullopt;
  }
  if (actual.is_boolean() && !expected.is_boolean()) {
    problem = fmt::format("the value is true or false, not '{}'", written.text);
    return std::nullopt;
  }
  return sameValue(actual, expected) == (op == "==");
}

/// A saved key's value; a key never written reads as the store reads it: 0 or "" (by the
/// kind of the value it is compared with).
json prefValue(platform::PrefsStore& prefs, const ScriptAction& a) {
  platform::PrefKey k = prefs.key(a.field);
  switch (prefs.type(k)) {
    case platform::PrefType::Int:
      return prefs.getInt(k);
    case platform::PrefType::Float:
      return static_cast<double>(prefs.getFloat(k));
    case platform::PrefType::String:
      return prefs.getString(k);
    case platform::PrefType::None:
      break;
  }
  if (!a.expected.quoted && checkNumber(a.expected.text)) return 0;
  return "";
}

}  // namespace

std::optional<double> checkNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double d = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(d)) {
    return std::nullopt;
  }
  return d;
}

std::string runScriptCheck(engine::Scene& scene, platform::PrefsStore& prefs,
                           const ScriptAction& a) {
  json actual;
  std::string what;
  using CheckOf = ScriptAction::CheckOf;
  if (a.checkOf == CheckOf::Pref) {
    actual = prefValue(prefs, a);
    what = "pref " + a.field;
  } else {
    std::string problem;
    engine::GameObject* o = findScriptTarget(scene, a, problem);
    if (!o) return problem;
    if (a.checkOf == CheckOf::Active) {
      actual = o->activeSelf();
      what = fmt::format("\"{}\" active", a.target);
    } else {
      // Found as a `call` line finds its component.
      engine::Component* c = o->getComponentInChildren(a.component);
      if (!c) return fmt::format("no {} component on the object or its children", a.component);
      const engine::FieldInfo* f = c->type() ? c->type()->field(a.field) : nullptr;
      if (!f) return fmt::format("{} has no field '{}'", a.component, a.field);
      actual = f->write(*c);
      what = fmt::format("\"{}\" {}.{}", a.target, a.component, a.field);
      if (a.axis >= 0) {
        what += std::string(".") + "xyzw"[a.axis];
        const auto i = static_cast<std::size_t>(a.axis);
        if (!actual.is_array() || actual.size() <= i) return what + ": the field has no such axis";
        actual = json(actual[i]);
      }
    }
  }
  std::string problem;
  std::optional<bool> holds = compare(actual, a.op, a.expected, problem);
  if (!holds) return fmt::format("{}: {}", what, problem);
  if (!*holds) {
    throw CheckFailed(fmt::format(
        "script line {}: check failed: {} is {}, expected {} {}", a.line, what, actual.dump(), a.op,
        a.expected.quoted ? json(a.expected.text).dump() : a.expected.text));
  }
  return {};
}

}  // namespace app
