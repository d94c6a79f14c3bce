// Text layout shared by the screen UI and the 3D labels: wrapping, alignment, a soft shadow.
#pragma once

#include <string_view>

struct ImDrawList;
struct ImFont;

namespace app::desktop {

enum class TextAlign { Left, Center, Right };
TextAlign textAlignFromName(std::string_view name);

/// Draws `text` inside the box (x, y, w, h), wrapped at the box's width and centred
/// vertically, with a dark shadow so it reads over the 3D scene. `rgba` is ImGui's packed
/// colour.
void drawTextInBox(ImDrawList& list, ImFont* font, float size, float x, float y, float w, float h,
                   std::string_view text, unsigned rgba, TextAlign align, bool shadow = true);

}  // namespace app::desktop
