// The component registry: every component type by name, with its fields and operations,
// so that scene data can create and configure it and buttons and scripts can call it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/data/field_io.h"

namespace engine {

/// What a field is for; a field may serve several (combine with |).
enum class FieldUsage : unsigned {
  Scene = 1,  ///< scene and prefab files set it
  Save = 2,   ///< saved games keep it
  Net = 4,    ///< replicated to peers
  Edit = 8,   ///< shown and changed by tools
};
constexpr FieldUsage operator|(FieldUsage a, FieldUsage b) {
  return static_cast<FieldUsage>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasUsage(FieldUsage set, FieldUsage one) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}
/// Fields without explicit flags: set by scene data and shown to tools.
inline constexpr FieldUsage kDefaultFieldUsage = FieldUsage::Scene | FieldUsage::Edit;

/// A field of a component type: scene data may set it and anyone may read it back.
struct FieldInfo {
  std::string name;
  /// Sets the field from its scene-data form (throws FieldError).
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  /// Puts the field's value into `out` in the form `read` accepts.
  std::function<void(const Component&, nlohmann::json& out)> writeInto;
  FieldUsage usage = kDefaultFieldUsage;

  /// The field's value in the form `read` accepts (std::logic_error without a writer).
  nlohmann::json write(const Component& c) const;
  bool has(FieldUsage u) const { return hasUsage(usage, u); }
};

/// An operation of a component type that buttons and scripts may call, with at most one
/// simple argument (int, float, bool or string) given as text.
struct MethodInfo {
  enum class Arg { None, Int, Float, Bool, String };
  std::string name;
  Arg arg = Arg::None;
  std::function<void(Component&, const std::optional<std::string>&)> invoke;
};

/// Thrown when an operation's argument is missing or not of its type.
struct CallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  LifecycleMask lifecycle;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  /// An object-level key of scene data that is shorthand for this component ("shape").
  std::string objectKey;

  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
};

/// Builder handed to a component's static reflect(): binds fields and operations.
template <class T>
class Reflect {
 public:
  explicit Reflect(ComponentType& type) : type_(type) {}

  /// Binds a public field; readField/writeField overloads for its type convert it.
  template <class F>
  Reflect& field(const char* name, F T::*member, FieldUsage usage = kDefaultFieldUsage) {
    type_.fields.push_back({name,
                            [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                              readField(j, static_cast<T&>(c).*member, ctx);
                            },
                            [member](const Component& c, nlohmann::json& out) {
                              writeField(static_cast<const T&>(c).*member, out);
                            },
                            usage});
    return *this;
  }
  Reflect& method(const char* name, void (T::*fn)()) {
    type_.methods.push_back(
        {name, MethodInfo::Arg::None,
         [fn](Component& c, const std::optional<std::string>&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  Reflect& method(const char* name, void (T::*fn)(int)) {
    return methodWith(name, MethodInfo::Arg::Int, fn);
  }
  Reflect& method(const char* name, void (T::*fn)(float)) {
    return methodWith(name, MethodInfo::Arg::Float, fn);
  }
  Reflect& method(const char* name, void (T::*fn)(bool)) {
    return methodWith(name, MethodInfo::Arg::Bool, fn);
  }
  Reflect& method(const char* name, void (T::*fn)(std::string)) {
    return methodWith(name, MethodInfo::Arg::String, fn);
  }
  Reflect& method(const char* name, void (T::*fn)(const std::string&)) {
    return methodWith(name, MethodInfo::Arg::String, fn);
  }
  /// Lets scene data write `"key": {...}` on an object instead of a components entry.
  Reflect& objectKey(const char* key) {
    type_.objectKey = key;
    return *this;
  }

 private:
  template <class A>
  Reflect& methodWith(const char* name, MethodInfo::Arg kind, void (T::*fn)(A)) {
    type_.methods.push_back(
        {name, kind, [fn, kind](Component& c, const std::optional<std::string>& a) {
           using Plain = std::remove_cvref_t<A>;
           (static_cast<T&>(c).*fn)(parseArg<Plain>(kind, a));
         }});
    return *this;
  }
  template <class P>
  static P parseArg(MethodInfo::Arg kind, const std::optional<std::string>& a);
  ComponentType& type_;
};

int parseIntArg(const std::optional<std::string>& a);
float parseFloatArg(const std::optional<std::string>& a);
bool parseBoolArg(const std::optional<std::string>& a);
std::string parseStringArg(const std::optional<std::string>& a);

template <class T>
template <class P>
P Reflect<T>::parseArg(MethodInfo::Arg, const std::optional<std::string>& a) {
  if constexpr (std::is_same_v<P, int>)
    return parseIntArg(a);
  else if constexpr (std::is_same_v<P, float>)
    return parseFloatArg(a);
  else if constexpr (std::is_same_v<P, bool>)
    return parseBoolArg(a);
  else
    return parseStringArg(a);
}

/// Every registered component type. Types register themselves at program start through
/// QUILL_COMPONENT (static registrars; game libraries are linked whole for that reason).
class ComponentRegistry {
 public:
  static ComponentRegistry& global();

  /// Registers a type whose fields are bound by its static `reflect`, if it has one.
  template <class T>
  ComponentType& add(std::string name) {
    return add<T>(std::move(name), [](Reflect<T>& r) {
      if constexpr (requires { T::reflect(r); }) T::reflect(r);
    });
  }
  /// Registers an engine type whose fields are bound by a free function.
  template <class T>
  ComponentType& add(std::string name, void (*reflectFn)(Reflect<T>&)) {
    ComponentType t;
    t.name = std::move(name);
    t.type = typeid(T);
    t.create = [] { return std::make_unique<T>(); };
    t.lifecycle = lifecycleOf<T>();
    Reflect<T> r(t);
    reflectFn(r);
    return insert(std::move(t));
  }

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  const ComponentType* findByObjectKey(std::string_view key) const;
  std::vector<std::string> names() const;
  /// Creates a component by type name with its type information attached (nullptr if unknown).
  std::unique_ptr<Component> create(std::string_view name) const;

 private:
  ComponentType& insert(ComponentType t);
  std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

/// Invokes a named operation on a component. Throws CallError for an unknown operation or
/// a bad argument.
void invokeMethod(Component& component, std::string_view method,
                  const std::optional<std::string>& argument);

/// Where a call by type name looks for its component.
enum class CallSearch {
  Object,             ///< the first component of that type on the object
  ObjectAndChildren,  ///< that, else the first in its children depth first
};

/// The component that a call by registered type name (a button's bound call, a script's
/// `call`, game code playing a clip or a sound) reaches on `object`, or nullptr. Every such
/// look-up goes through here: a type name that nobody registered is logged, once per name
/// ("call to unregistered component type 'ClipPlayer' (operation 'play')"), since such a
/// call can never reach anything.
Component* findCallTarget(const GameObject& object, std::string_view typeName,
                          std::string_view operation, CallSearch search);

template <class T>
struct Registrar {
  explicit Registrar(const char* name) { ComponentRegistry::global().add<T>(name); }
};

}  // namespace engine

/// Registers a component type under its class name: put it in the component's .cpp.
#define QUILL_COMPONENT(Type) static const ::engine::Registrar<Type> quill_registrar_##Type(#Type)
/// Registers a component type under another name (a second name of a shared design).
#define QUILL_COMPONENT_AS(Type, Name, Id) \
  static const ::engine::Registrar<Type> quill_registrar_##Id(Name)
