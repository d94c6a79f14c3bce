// The game's colours as ImGui's packed 32-bit colours, for everything drawn through ImGui.
#pragma once

#include <imgui.h>

#include "engine/color.h"

namespace app::desktop {

/// `c` packed for ImGui's draw lists, its alpha scaled by `alphaScale`.
inline ImU32 packed(const engine::Color& c, float alphaScale = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alphaScale));
}

}  // namespace app::desktop
