// Tinting a battle button by its mode: its picture and the face the button draws.
#pragma once

#include "engine/game_object.h"
#include "engine/ui.h"

namespace battle {

/// Gives `button`'s picture the colour `c` (keeping the picture's own opacity, so a clear
/// picture stays clear) and paints the button's face in it, so the mode shows on the face.
inline void tintButton(engine::GameObject* button, engine::Color c) {
  if (!button) return;
  if (auto* img = button->getComponent<engine::UiImage>())
    img->color = {c.r, c.g, c.b, img->color.a};
  if (auto* b = button->getComponent<engine::UiButton>()) b->color = c;
}

}  // namespace battle
