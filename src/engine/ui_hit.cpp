// The retained UI's hit rule, shared by headless runs and the window.
#include "engine/ui_hit.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace engine {

namespace {

// Answers whether a press at a point belongs to the UI by walking the scene's objects until an
// active one has an enabled rectangle covering the point and a widget that takes the pointer. Text
// alone is no such widget.
bool takesPointer(const GameObject& o) {
  // An image at alpha 0.02 or below only falls through, so a button under it on the same object
  // still counts.
  if (auto* image = o.getComponent<UiImage>(); image && image->enabled() && image->color.a > 0.02f)
    return true;
  if (auto* button = o.getComponent<UiButton>(); button && button->enabled()) return true;
  if (auto* slider = o.getComponent<UiSlider>(); slider && slider->enabled()) return true;
  if (auto* dropdown = o.getComponent<UiDropdown>(); dropdown && dropdown->enabled()) return true;
  return false;
}

}  // namespace

// With a height of 600, a y of 100 from the bottom is tested as 500 from the top.
bool uiTakesPoint(const Scene& scene, glm::vec2 point, float screenWidth, float screenHeight) {
  // Rectangles use the top-left origin.
  const glm::vec2 p(point.x, screenHeight - point.y);
  for (const GameObject* o : scene.objectsInOrder()) {
    if (!o->activeInHierarchy()) continue;
    const auto* rect = o->getComponent<UiRect>();
    if (!rect || !rect->enabled() || !takesPointer(*o)) continue;
    if (rect->screenRect(screenWidth, screenHeight).contains(p)) return true;
  }
  return false;
}

}  // namespace engine
