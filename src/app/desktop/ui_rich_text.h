// Coloured runs of text on an ImGui draw list: wrapped at the box's width, bottom-anchored.
#pragma once

#include <vector>

#include "engine/text_markup.h"

struct ImDrawList;
struct ImFont;

namespace app::desktop {

/// Draws the runs left-aligned in the box (x, y, w, h), wrapped at its width, the last line at
/// the bottom; lines above the top are left out (the newest stay in view). Each run in its
/// own colour, its alpha scaled by `alpha`, with a dark shadow.
void drawRunsBottomLeft(ImDrawList& list, ImFont* font, float size, float x, float y, float w,
                        float h, const std::vector<engine::TextRun>& runs, float alpha);

}  // namespace app::desktop
