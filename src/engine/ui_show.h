// Showing game state on screen objects: set a label's text, show or hide an object, fill a
// bar. Each is a no-op when the object or label is not set in the scene.
#pragma once

#include <string_view>

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace engine {

/// Sets a label's text (3D label or screen text); untouched when it already reads so.
template <class Label>
void showText(const Ref<Label>& label, std::string_view text) {
  if (Label* l = label.get()) {
    if (l->text != text) l->text = text;
  }
}

/// Shows or hides a scene object.
inline void setShown(const ObjectRef& object, bool shown) {
  if (GameObject* o = object.get()) {
    if (o->activeSelf() != shown) o->setActive(shown);
  }
}

/// Shows or hides the object a component (a label, an image) sits on.
template <class C>
void setShown(const Ref<C>& component, bool shown) {
  setShown(component.object(), shown);
}

/// Fills a bar (slider) to `value` of `maximum`.
inline void showBar(const Ref<UiSlider>& bar, float maximum, float value) {
  if (UiSlider* s = bar.get()) {
    s->maxValue = maximum;
    s->value = value;
  }
}

/// Fills an image (a bar drawn as a filled image) to `fraction` (0..1).
inline void showFill(const Ref<UiImage>& image, float fraction) {
  if (UiImage* i = image.get()) i->fillAmount = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
}

}  // namespace engine
