// Small steps the village's HUD components share: show or hide an optional object, set an
// optional text, play an animation clip on an optional object.
#pragma once

#include <optional>
#include <string>

#include "engine/data/registry.h"
#include "engine/object_calls.h"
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

/// Calls `operation` of the component named `typeName` on the object, when it has one (see
/// engine::callIfPresent). Clips are played through the registry so that a scene decides
/// which component plays them.
inline bool callIfPresent(const engine::ObjectRef& object, const char* typeName,
                          const char* operation, const std::optional<std::string>& argument) {
  return engine::callIfPresent(object, typeName, operation, argument);
}

/// Plays a named animation clip on an object (its Animation). Returns false when the
/// object has no clip player that could play it.
inline bool playClip(const engine::ObjectRef& object, const std::string& clip) {
  return engine::playClipOn(object, clip);
}

}  // namespace village::hud
