// Which screen points the retained UI takes: a press there belongs to the UI, not the world.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Scene;

/// True when a shown widget that takes the pointer covers `point` (pixels, bottom-left
/// origin, as touches and the pointer are): an enabled `UiRect` with a visible `UiImage`
/// background (alpha above 0.02), a `UiButton`, a `UiSlider` or a `UiDropdown`. The same
/// rule the window applies, so headless runs and tests see what a player would.
bool uiTakesPoint(const Scene& scene, glm::vec2 point, float screenWidth, float screenHeight);

}  // namespace engine
