// A GUI style (engine::GuiSkin) as ImGui's colours and sizes, pushed around the controls.
#pragma once

#include <imgui.h>

#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/gui_skin.h"

namespace app::desktop {

/// ImGui's colours for a style, with the GUI tint applied to the button colours. A window's
/// title has one colour whether or not it holds the focus: the game's windows stand side by
/// side and none of them is the "inactive" one.
std::vector<std::pair<ImGuiCol, ImVec4>> skinColours(const engine::GuiSkin& skin,
                                                     const engine::Color& tint);

/// ImGui's own look with the same title colour for focused and unfocused windows.
std::vector<std::pair<ImGuiCol, ImVec4>> plainColours(const engine::Color& tint);

/// Pushes a style's colours, corner rounding and borders for the controls drawn while it
/// lives (the built-in look when `skin` is null), and pops them again.
class ImGuiSkinScope {
 public:
  ImGuiSkinScope(const engine::GuiSkin* skin, const engine::Color& tint);
  ~ImGuiSkinScope();
  ImGuiSkinScope(const ImGuiSkinScope&) = delete;
  ImGuiSkinScope& operator=(const ImGuiSkinScope&) = delete;

 private:
  int colours_ = 0, vars_ = 0;
};

}  // namespace app::desktop
