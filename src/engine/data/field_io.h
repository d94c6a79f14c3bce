// Reading component fields from scene data and writing them back in the same form: one
// readField/writeField pair per field type the game uses.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/gui.h"
#include "engine/object_ref.h"

namespace engine {

class Component;
class Engine;
class GameObject;
struct BoundCall;

/// A field value that does not fit its field; the loader adds file, object and field.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Where "@path" references are resolved once every object of a file exists.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Records a reference ("@/HUD/Gold", "@./Child", "@../Sibling") to resolve once the whole
  /// file is built. `assign` receives the target object and returns false when the target
  /// lacks what is wanted (`wanted` names it for the error message).
  virtual void defer(std::string reference, std::string wanted,
                     std::function<bool(GameObject&)> assign) = 0;
  /// The engine the objects are built for (fields that check assets use it); may be null.
  virtual Engine* engine() const { return nullptr; }
};

void readField(const nlohmann::json& j, bool& out, LoadContext&);
void readField(const nlohmann::json& j, int& out, LoadContext&);
void readField(const nlohmann::json& j, float& out, LoadContext&);
void readField(const nlohmann::json& j, double& out, LoadContext&);
void readField(const nlohmann::json& j, std::string& out, LoadContext&);
void readField(const nlohmann::json& j, glm::vec2& out, LoadContext&);
void readField(const nlohmann::json& j, glm::vec3& out, LoadContext&);
void readField(const nlohmann::json& j, glm::vec4& out, LoadContext&);
void readField(const nlohmann::json& j, Color& out, LoadContext&);
/// A GUI rectangle is written [x, y, width, height].
void readField(const nlohmann::json& j, GuiRect& out, LoadContext&);
void readField(const nlohmann::json& j, ObjectRef& out, LoadContext&);
void readField(const nlohmann::json& j, BoundCall& out, LoadContext&);
/// The registered name of a component type (or its C++ name when unregistered).
std::string componentTypeLabel(std::type_index type);
/// The path of a "@path" reference, or nullopt for null (an empty reference).
std::optional<std::string> readReference(const nlohmann::json& j);
/// Elements of an array field, one by one.
std::size_t jsonArraySize(const nlohmann::json& j, const char* what);
const nlohmann::json& jsonArrayAt(const nlohmann::json& j, std::size_t i);

/// Writers: each produces exactly the form its reader accepts, so that writing a field and
/// reading the result back gives the same value (floats in their shortest exact form,
/// references as "@/Path" from the scene root, or null when empty or gone).
void writeField(const bool& v, nlohmann::json& out);
void writeField(const int& v, nlohmann::json& out);
void writeField(const float& v, nlohmann::json& out);
void writeField(const double& v, nlohmann::json& out);
void writeField(const std::string& v, nlohmann::json& out);
void writeField(const glm::vec2& v, nlohmann::json& out);
void writeField(const glm::vec3& v, nlohmann::json& out);
void writeField(const glm::vec4& v, nlohmann::json& out);
void writeField(const Color& v, nlohmann::json& out);
void writeField(const GuiRect& v, nlohmann::json& out);
void writeField(const ObjectRef& v, nlohmann::json& out);
void writeField(const BoundCall& v, nlohmann::json& out);
/// "@/Path/To/Object" for a live object, null for none.
void writeReference(const GameObject* target, nlohmann::json& out);
/// Makes `out` an empty array / appends a null element to it and returns that element.
void jsonMakeArray(nlohmann::json& out);
nlohmann::json& jsonArrayAppend(nlohmann::json& out);

template <class C>
void writeField(const Ref<C>& v, nlohmann::json& out) {
  writeReference(v.get() ? v.object().get() : nullptr, out);
}

template <class T>
void writeField(const std::vector<T>& v, nlohmann::json& out) {
  jsonMakeArray(out);
  for (const T& e : v) writeField(e, jsonArrayAppend(out));
}

template <class C>
void readField(const nlohmann::json& j, Ref<C>& out, LoadContext& ctx) {
  out = Ref<C>();
  auto path = readReference(j);
  if (!path) return;
  ctx.defer(*path, "a " + componentTypeLabel(typeid(C)) + " component", [&out](GameObject& target) {
    C* c = target.template getComponent<C>();
    if (!c) return false;
    out = Ref<C>(c);
    return true;
  });
}

template <class T>
void readField(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
  std::size_t n = jsonArraySize(j, "a list");
  out.clear();
  out.resize(n);  // sized once: deferred references point into stable elements
  for (std::size_t i = 0; i < n; ++i) readField(jsonArrayAt(j, i), out[i], ctx);
}

}  // namespace engine
