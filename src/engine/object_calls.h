// Calling an operation of a component by its registered type name, on an optional object: how
// game code plays a sound or an animation clip without depending on how the engine does it.
#pragma once

#include <optional>
#include <string>

#include "engine/data/registry.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"

namespace engine {

/// Calls `operation` of the first component named `typeName` on the object, when the object
/// has one and the operation takes the given kind of argument. False when nothing was called
/// (no object, no such component, no such operation or another argument kind).
inline bool callIfPresent(const ObjectRef& object, const char* typeName, const char* operation,
                          const std::optional<std::string>& argument = std::nullopt) {
  GameObject* o = object.get();
  if (!o) return false;
  // Through the one lookup that reports a type nobody registered.
  Component* c = findCallTarget(*o, typeName, operation, CallSearch::Object);
  if (!c || !c->type()) return false;
  const MethodInfo* m = c->type()->method(operation);
  if (!m) return false;
  const bool wantsArgument = m->arg != MethodInfo::Arg::None;
  if (wantsArgument != argument.has_value()) return false;
  m->invoke(*c, argument);
  return true;
}

/// Plays the sound of a sound object (its "AudioSource"). False when it has none.
inline bool playSoundOf(const ObjectRef& source) {
  return callIfPresent(source, "AudioSource", "play");
}

/// Plays a named clip on an object's clip player ("Animation"). False when it has none.
inline bool playClipOn(const ObjectRef& object, const std::string& clip) {
  return callIfPresent(object, "Animation", "play", clip);
}

}  // namespace engine
