// Small steps the village's HUD components share: show or hide an optional object, set an
// optional text, play an animation clip on an optional object.
#pragma once

#include <optional>
#include <string>

#include "engine/data/registry.h"
#include "engine/ui.h"
#include "village/common/labels.h"

namespace village::hud {

/// Shows or hides the object; nothing when the reference is empty or gone.
inline void show(const engine::ObjectRef& object, bool visible) {
  setShown(object, visible);
}

/// Sets the text of an optional label.
inline void setText(const engine::Ref<engine::UiText>& label, const std::string& text) {
  showText(label, text);
}

/// Calls `operation` of the component named `typeName` on the object, when the object has
/// one and the operation takes the given kind of argument. Clips are played through the
/// registry so that a scene decides which component plays them.
inline bool callIfPresent(const engine::ObjectRef& object, const char* typeName,
                          const char* operation, const std::optional<std::string>& argument) {
  engine::GameObject* o = object.get();
  if (!o) return false;
  engine::Component* c =
      engine::findCallTarget(*o, typeName, operation, engine::CallSearch::Object);
  if (!c || !c->type()) return false;
  const engine::MethodInfo* m = c->type()->method(operation);
  if (!m) return false;
  bool wantsArgument = m->arg != engine::MethodInfo::Arg::None;
  if (wantsArgument != argument.has_value()) return false;
  m->invoke(*c, argument);
  return true;
}

/// Plays a named animation clip on an object (its Animation). Returns false when the
/// object has no clip player that could play it.
inline bool playClip(const engine::ObjectRef& object, const std::string& clip) {
  return callIfPresent(object, "Animation", "play", clip);
}

}  // namespace village::hud
