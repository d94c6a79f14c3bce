// Draws the GUI's named pictures of the texture table (discs, the radar's screen, the compass)
// with ImGui, turned by the GUI's turn.
#pragma once

#include "engine/color.h"
#include "engine/gui.h"
#include "engine/gui_textures.h"

struct ImDrawList;

namespace app::desktop {

class UiFonts;

/// Draws `picture` filling the screen rectangle `r`, turned by `degrees` about its centre
/// (clockwise on screen) and tinted by `tint`.
void drawGuiPicture(ImDrawList& list, const UiFonts& fonts, const engine::GuiTexture& picture,
                    engine::GuiRect r, float degrees, engine::Color tint);

}  // namespace app::desktop
