// Conversions between scene-data values and component field types, with precise errors.
#include "engine/data/field_io.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/data/registry.h"
#include "engine/ui.h"

namespace engine {
namespace {

// Reads component fields from JSON values after checking their shape, with writers that mirror the
// readers. A value of the wrong shape goes to wrong(), which throws a FieldError quoting a
// shortened copy of it. References take two steps: readField checks the text and hands ctx.defer a
// callback, and the field stays empty until the context runs that callback. The array helpers near
// the end serve the vector templates in the header, where json is only forward-declared.
std::string shown(const nlohmann::json& j) {
  std::string s = j.dump();
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

[[noreturn]] void wrong(const char* expected, const nlohmann::json& j) {
  throw FieldError(std::string("expected ") + expected + ", got " + shown(j));
}

float number(const nlohmann::json& j, const char* expected) {
  if (!j.is_number()) wrong(expected, j);
  return j.get<float>();
}

template <int N, class V>
void readVector(const nlohmann::json& j, V& out, const char* expected) {
  // The length must match exactly: [1, 2, 3] is refused for a vec2 rather than cut short.
  if (!j.is_array() || j.size() != N) wrong(expected, j);
  for (int i = 0; i < N; ++i) out[i] = number(j[i], expected);
}

/// The double that prints as the float's shortest exact form (0.1f is written 0.1, not
/// 0.100000001490116), so that saves stay readable and read back to the same float.
double shortest(float v) {
  if (!std::isfinite(v)) return static_cast<double>(v);
  char buf[32];
  // to_chars writes no terminator, so one byte of buf is held back for the one strtod needs.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
  if (ec != std::errc()) return static_cast<double>(v);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

template <int N, class V>
void writeVector(const V& v, nlohmann::json& out) {
  out = nlohmann::json::array();
  for (int i = 0; i < N; ++i) out.push_back(shortest(v[i]));
}

/// The 0..255 value of a channel when it is exactly k/255 (what "#rrggbb" stands for).
std::optional<int> byteOf(float channel) {
  for (int k = 0; k <= 255; ++k) {
    // The comparison is exact: 0.5f falls between 127/255 and 128/255 and gives nullopt, so a
    // colour is not rounded to a nearby byte.
    if (static_cast<float>(k) / 255.0f == channel) return k;
  }
  return std::nullopt;
}

}  // namespace

void readField(const nlohmann::json& j, bool& out, LoadContext&) {
  if (!j.is_boolean()) wrong("true or false", j);
  out = j.get<bool>();
}

void readField(const nlohmann::json& j, int& out, LoadContext&) {
  if (!j.is_number_integer()) wrong("a whole number", j);
  auto v = j.get<std::int64_t>();
  // Checked while still 64 bits wide, so 2147483648 is refused instead of wrapping in the cast.
  if (v < INT32_MIN || v > INT32_MAX) wrong("a 32-bit whole number", j);
  out = static_cast<int>(v);
}

void readField(const nlohmann::json& j, float& out, LoadContext&) {
  out = number(j, "a number");
}

void readField(const nlohmann::json& j, double& out, LoadContext&) {
  if (!j.is_number()) wrong("a number", j);
  out = j.get<double>();
}

void readField(const nlohmann::json& j, std::string& out, LoadContext&) {
  if (!j.is_string()) wrong("a string", j);
  out = j.get<std::string>();
}

void readField(const nlohmann::json& j, glm::vec2& out, LoadContext&) {
  readVector<2>(j, out, "[x, y]");
}
void readField(const nlohmann::json& j, glm::vec3& out, LoadContext&) {
  readVector<3>(j, out, "[x, y, z]");
}
void readField(const nlohmann::json& j, glm::vec4& out, LoadContext&) {
  readVector<4>(j, out, "[x, y, z, w]");
}

void readField(const nlohmann::json& j, GuiRect& out, LoadContext&) {
  glm::vec4 v;
  readVector<4>(j, v, "[x, y, width, height]");
  out = {v.x, v.y, v.z, v.w};
}

void readField(const nlohmann::json& j, Color& out, LoadContext&) {
  const char* expected = "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)])";
  if (j.is_string()) {
    auto c = Color::parseHex(j.get<std::string>());
    if (!c) wrong(expected, j);
    out = *c;
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) wrong(expected, j);
  out = Color{number(j[0], expected), number(j[1], expected), number(j[2], expected),
              j.size() == 4 ? number(j[3], expected) : 1.0f};
}

std::optional<std::string> readReference(const nlohmann::json& j) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) wrong("a reference like \"@/Path/To/Object\" or null", j);
  std::string s = j.get<std::string>();
  // A lone "@" is too short to name anything; "@/HUD/Gold" returns "/HUD/Gold".
  if (s.size() < 2 || s[0] != '@') wrong("a reference like \"@/Path/To/Object\" or null", j);
  return s.substr(1);
}

void readField(const nlohmann::json& j, ObjectRef& out, LoadContext& ctx) {
  out = ObjectRef();
  auto path = readReference(j);
  if (!path) return;
  // The callback writes through a reference to out, so the field must stay at the same address
  // until the reference is resolved. It returns true for every target, since any object will do.
  ctx.defer(*path, "an object", [&out](GameObject& target) {
    out = ObjectRef(&target);
    return true;
  });
}

void readField(const nlohmann::json& j, BoundCall& out, LoadContext& ctx) {
  if (!j.is_object())
    wrong("a call {\"target\": \"@/Path\", \"component\", \"method\"[, \"arg\"]}", j);
  // An unknown key is an error, so a slip such as "args" is reported instead of being ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
        it.key() != "arg") {
      throw FieldError("a call has no key '" + it.key() + "' (target, component, method, arg)");
    }
  }
  if (!j.contains("target") || !j.contains("component") || !j.contains("method")) {
    throw FieldError("a call needs \"target\", \"component\" and \"method\": " + shown(j));
  }
  readField(j["component"], out.component, ctx);
  readField(j["method"], out.method, ctx);
  // The component type must already be in the registry when the call is read, as both the method
  // and its argument rule are looked up there.
  const ComponentType* type = ComponentRegistry::global().find(out.component);
  if (!type) throw FieldError("a call names the unknown component type '" + out.component + "'");
  const MethodInfo* m = type->method(out.method);
  if (!m)
    throw FieldError("a call names '" + out.component + "." + out.method +
                     "', which is not an operation");
  // Without this, an argument from an earlier read would survive a call that has no "arg".
  out.argument.reset();
  if (j.contains("arg")) {
    const auto& a = j["arg"];
    if (a.is_string()) {
      out.argument = a.get<std::string>();
    } else if (a.is_number() || a.is_boolean()) {
      // Arguments are kept as text: 5 becomes "5" and true becomes "true". A string is copied
      // above without dump(), which would add quotes.
      out.argument = a.dump();
    } else {
      wrong("a simple argument (number, bool or string)", a);
    }
  }
  if (m->arg != MethodInfo::Arg::None && !out.argument) {
    throw FieldError("'" + out.component + "." + out.method + "' needs an argument");
  }
  if (m->arg == MethodInfo::Arg::None && out.argument) {
    throw FieldError("'" + out.component + "." + out.method + "' takes no argument");
  }
  readField(j["target"], out.target, ctx);
  // readField lets null through as an empty reference, which a call may not have.
  if (j["target"].is_null()) throw FieldError("a call needs a target object");
}

void writeField(const bool& v, nlohmann::json& out) {
  out = v;
}
void writeField(const int& v, nlohmann::json& out) {
  out = v;
}
void writeField(const float& v, nlohmann::json& out) {
  out = shortest(v);
}
void writeField(const double& v, nlohmann::json& out) {
  out = v;
}
void writeField(const std::string& v, nlohmann::json& out) {
  out = v;
}
void writeField(const glm::vec2& v, nlohmann::json& out) {
  writeVector<2>(v, out);
}
void writeField(const glm::vec3& v, nlohmann::json& out) {
  writeVector<3>(v, out);
}
void writeField(const glm::vec4& v, nlohmann::json& out) {
  writeVector<4>(v, out);
}

void writeField(const GuiRect& v, nlohmann::json& out) {
  writeVector<4>(glm::vec4(v.x, v.y, v.w, v.h), out);
}

void writeField(const Color& v, nlohmann::json& out) {
  // "#rrggbb(aa)" when every channel is a whole byte (as hex colours read), else the list.
  auto r = byteOf(v.r), g = byteOf(v.g), b = byteOf(v.b), a = byteOf(v.a);
  // One channel off the byte grid sends the whole colour to the list form. The channels (1,
  // 128/255, 0, 1) give "#ff8000", as full alpha is left out; with alpha 0 the text is
  // "#ff800000".
  if (r && g && b && a) {
    // The '#', eight hex digits and the terminator fill all 10 bytes.
    char buf[10];
    if (*a == 255) {
      std::snprintf(buf, sizeof buf, "#%02x%02x%02x", *r, *g, *b);
    } else {
      std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", *r, *g, *b, *a);
    }
    out = buf;
    return;
  }
  out = nlohmann::json::array({shortest(v.r), shortest(v.g), shortest(v.b), shortest(v.a)});
}

void writeReference(const GameObject* target, nlohmann::json& out) {
  if (!target) {
    out = nullptr;
    return;
  }
  out = "@" + target->path();
}

void writeField(const ObjectRef& v, nlohmann::json& out) {
  writeReference(v.get(), out);
}

void writeField(const BoundCall& v, nlohmann::json& out) {
  // A call whose target is gone writes a null target, which no call reads back: such a
  // call can do nothing anyway, and saying so beats pointing it at another object.
  out = nlohmann::json::object();
  writeReference(v.target.get(), out["target"]);
  out["component"] = v.component;
  out["method"] = v.method;
  // The argument goes out as a string even if it was read from a number; reading "5" back gives
  // the same stored text.
  if (v.argument) out["arg"] = *v.argument;
}

void jsonMakeArray(nlohmann::json& out) {
  out = nlohmann::json::array();
}

// The returned reference holds only until the next append, which may move the elements; the vector
// writer fills each element before adding another.
nlohmann::json& jsonArrayAppend(nlohmann::json& out) {
  out.push_back(nullptr);
  return out.back();
}

std::size_t jsonArraySize(const nlohmann::json& j, const char* what) {
  if (!j.is_array()) wrong(what, j);
  return j.size();
}

// There is no bounds check: i must be below the size from jsonArraySize, which has also proved
// that j is an array.
const nlohmann::json& jsonArrayAt(const nlohmann::json& j, std::size_t i) {
  return j[i];
}

std::string componentTypeLabel(std::type_index type) {
  if (const ComponentType* t = ComponentRegistry::global().find(type)) return t->name;
  return type.name();
}

}  // namespace engine
