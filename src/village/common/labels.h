// Small helpers the buildings use to fill their labels and bars and show or hide their
// objects; each is a no-op when the object or label is not set in the scene.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace village {

/// Sets a label's text (3D label or screen text); untouched when it already reads so.
template <class Label>
void showText(const engine::Ref<Label>& label, std::string_view text) {
  if (Label* l = label.get()) {
    if (l->text != text) l->text = text;
  }
}

/// "Level " followed by the level, as every building's level label reads.
inline std::string levelText(int nivel) {
  return "Level " + std::to_string(nivel);
}

/// Shows or hides a scene object.
inline void setShown(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* o = object.get()) {
    if (o->activeSelf() != shown) o->setActive(shown);
  }
}

/// Shows or hides the object a component (a label, an image) sits on.
template <class C>
void setShown(const engine::Ref<C>& component, bool shown) {
  setShown(component.object(), shown);
}

/// Fills a bar (slider) to `value` of `maximum`.
inline void showBar(const engine::Ref<engine::UiSlider>& bar, float maximum, float value) {
  if (engine::UiSlider* s = bar.get()) {
    s->maxValue = maximum;
    s->value = value;
  }
}

}  // namespace village
