// The component registry and calls of registered operations by name.
#include "engine/data/registry.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

// global() calls both of these while it creates the registry, so the engine's types are in place
// before a registrar adds others.
void registerBuiltinComponents(ComponentRegistry& registry);  // builtin_components.cpp
void registerAudioComponents(ComponentRegistry& registry);    // audio/audio_source.cpp

// The pointer leads into the `fields` vector, so it holds as long as that vector is left
// unchanged.
const FieldInfo* ComponentType::field(std::string_view n) const {
  for (const auto& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

// A FieldInfo may be made without a writer, and calling an empty std::function would throw a less
// telling error.
nlohmann::json FieldInfo::write(const Component& c) const {
  if (!writeInto) throw std::logic_error("field '" + name + "' has no writer");
  nlohmann::json out;
  writeInto(c, out);
  return out;
}

const MethodInfo* ComponentType::method(std::string_view n) const {
  for (const auto& m : methods) {
    if (m.name == n) return &m;
  }
  return nullptr;
}

// Created on first use, so static registrars in different source files can run in whatever order
// the program starts them.
ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry* registry = [] {
    auto* r = new ComponentRegistry();  // never destroyed: registrars run at static init
    // Both functions must work on the registry passed in; calling global() from them would
    // re-enter the initialisation of this static.
    registerBuiltinComponents(*r);
    registerAudioComponents(*r);
    return r;
  }();
  return *registry;
}

// The duplicate check comes before either map is touched. Thrown from a static registrar, the
// error ends the program at start.
ComponentType& ComponentRegistry::insert(ComponentType t) {
  if (byName_.count(t.name)) {
    throw std::logic_error("component type '" + t.name + "' is registered twice");
  }
  auto owned = std::make_unique<ComponentType>(std::move(t));
  // Taken before `owned` is moved into the map; the move hands over the pointer and leaves the
  // ComponentType at its address, which byType_ and created components rely on.
  ComponentType& ref = *owned;
  byType_.emplace(ref.type, &ref);  // a class registered under two names keeps its first
  byName_.emplace(ref.name, std::move(owned));
  return ref;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// Types without shorthand have an empty objectKey and are skipped, so an empty `key` finds
// nothing. The scan has no fixed order, so object keys need to be distinct.
const ComponentType* ComponentRegistry::findByObjectKey(std::string_view key) const {
  for (const auto& [name, t] : byName_) {
    if (!t->objectKey.empty() && t->objectKey == key) return t.get();
  }
  return nullptr;
}

// Sorted because the order of an unordered map is not specified.
std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, t] : byName_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  const ComponentType* t = find(name);
  if (!t) return nullptr;
  auto c = t->create();
  // The factory only constructs the object; its registry entry and lifecycle mask are attached
  // here, which is why components should be made through this method.
  c->type_ = t;
  c->lifecycle_ = t->lifecycle;
  return c;
}

// The whole text must be a number that fits an int: "12" gives 12, while "", " 12", "+12", "12a"
// and "99999999999" throw.
int parseIntArg(const std::optional<std::string>& a) {
  if (!a) throw CallError("this operation needs a whole-number argument");
  int v = 0;
  auto [ptr, ec] = std::from_chars(a->data(), a->data() + a->size(), v);
  if (ec != std::errc() || ptr != a->data() + a->size()) {
    throw CallError("'" + *a + "' is not a whole number");
  }
  return v;
}

float parseFloatArg(const std::optional<std::string>& a) {
  // Empty text needs its own test: strtof would stop at the start, which is also the end, and the
  // check below would accept it as 0.
  if (!a || a->empty()) throw CallError("this operation needs a number argument");
  char* end = nullptr;
  float v = std::strtof(a->c_str(), &end);
  if (end != a->c_str() + a->size()) throw CallError("'" + *a + "' is not a number");
  return v;
}

// Spelling is exact, so "True" and "yes" throw.
bool parseBoolArg(const std::optional<std::string>& a) {
  if (!a) throw CallError("this operation needs a true/false argument");
  if (*a == "true" || *a == "1") return true;
  if (*a == "false" || *a == "0") return false;
  throw CallError("'" + *a + "' is not true or false");
}

// Empty text is a valid argument; just a missing one throws.
std::string parseStringArg(const std::optional<std::string>& a) {
  if (!a) throw CallError("this operation needs a text argument");
  return *a;
}

void invokeMethod(Component& component, std::string_view method,
                  const std::optional<std::string>& argument) {
  const ComponentType* t = component.type();
  if (!t) throw CallError("this component has no registered operations");
  const MethodInfo* m = t->method(method);
  if (!m) throw CallError(t->name + " has no operation '" + std::string(method) + "'");
  // Refuses a surplus argument. A missing one is caught later, by the parse functions that
  // `invoke` runs for operations that take one.
  if (m->arg == MethodInfo::Arg::None && argument) {
    throw CallError(t->name + "." + m->name + " takes no argument");
  }
  m->invoke(component, argument);
}

// A nullptr has two meanings: the type name is unknown, which is logged, or the type is known but
// the object has no such component, which stays silent here.
Component* findCallTarget(const GameObject& object, std::string_view typeName,
                          std::string_view operation, CallSearch search) {
  if (!ComponentRegistry::global().find(typeName)) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    bool first = false;
    {
      // Guards the set shared by all callers and is released before logging, so the log call does
      // not run under the lock.
      std::lock_guard lock(mutex);
      first = reported.emplace(typeName).second;
    }
    if (first) {
      log("call to unregistered component type '" + std::string(typeName) + "' (operation '" +
          std::string(operation) + "')");
    }
    return nullptr;
  }
  return search == CallSearch::Object ? object.getComponent(typeName)
                                      : object.getComponentInChildren(typeName);
}

}  // namespace engine
