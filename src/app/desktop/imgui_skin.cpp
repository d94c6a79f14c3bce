// Mapping the game's GUI styles onto ImGui's style colours and variables.
#include "app/desktop/imgui_skin.h"

#include <algorithm>

namespace app::desktop {

namespace {

// Turns a skin, or ImGui's current style when there is none, into a list of colour overrides that
// a scope object pushes onto ImGui's style stacks for its lifetime. The constructor picks the list
// and counts what it pushed, and the destructor pops those counts. The stacks are last in, first
// out, so anything pushed inside a scope must be popped before the scope ends.
ImVec4 vec(const engine::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// Multiplies channel by channel, alpha included, so a tint of {1, 1, 1, 0.6} keeps the hue and
// only fades: alpha 0.5 becomes 0.3.
ImVec4 tinted(const engine::Color& c, const engine::Color& tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace

std::vector<std::pair<ImGuiCol, ImVec4>> skinColours(const engine::GuiSkin& s,
                                                     const engine::Color& tint) {
  const ImVec4 title = vec(s.title);
  return {
      {ImGuiCol_Text, vec(s.buttonText)},
      {ImGuiCol_WindowBg, vec(s.panel)},
      {ImGuiCol_ChildBg, {0, 0, 0, 0}},
      {ImGuiCol_Border, vec(s.panelBorder)},
      {ImGuiCol_TitleBg, title},
      {ImGuiCol_TitleBgActive, title},
      {ImGuiCol_TitleBgCollapsed, title},
      {ImGuiCol_Button, tinted(s.button, tint)},
      {ImGuiCol_ButtonHovered, tinted(s.buttonHover, tint)},
      {ImGuiCol_ButtonActive, tinted(s.buttonActive, tint)},
      {ImGuiCol_FrameBg, vec(s.field)},
      {ImGuiCol_FrameBgHovered, tinted(s.buttonHover, {1, 1, 1, 0.6f})},
      {ImGuiCol_FrameBgActive, tinted(s.buttonActive, {1, 1, 1, 0.8f})},
      {ImGuiCol_CheckMark, vec(s.buttonText)},
      {ImGuiCol_SliderGrab, vec(s.button)},
      {ImGuiCol_SliderGrabActive, vec(s.buttonActive)},
      {ImGuiCol_ScrollbarBg, {0, 0, 0, 0.25f}},
      {ImGuiCol_ScrollbarGrab, vec(s.button)},
      {ImGuiCol_ScrollbarGrabHovered, vec(s.buttonHover)},
      {ImGuiCol_ScrollbarGrabActive, vec(s.buttonActive)},
  };
}

std::vector<std::pair<ImGuiCol, ImVec4>> plainColours(const engine::Color& tint) {
  // This is the live style, pushed colours included, so a call inside another scope would tint an
  // already tinted button again.
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec4 title = style.Colors[ImGuiCol_TitleBgActive];
  const ImVec4 base = style.Colors[ImGuiCol_Button];
  // Buttons keep ImGui's colour under the tint, a little more opaque so they read over the
  // world.
  return {{ImGuiCol_TitleBg, title},
          {ImGuiCol_TitleBgCollapsed, title},
          {ImGuiCol_Button,
           {base.x * tint.r, base.y * tint.g, base.z * tint.b, std::max(base.w, 0.85f)}}};
}

ImGuiSkinScope::ImGuiSkinScope(const engine::GuiSkin* skin, const engine::Color& tint) {
  const auto colours = skin ? skinColours(*skin, tint) : plainColours(tint);
  for (const auto& [which, colour] : colours) ImGui::PushStyleColor(which, colour);
  // 20 entries with a skin, 3 without; the destructor relies on this count.
  colours_ = static_cast<int>(colours.size());
  if (skin) {
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, skin->rounding);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, skin->buttonBorderSize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, skin->rounding);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, skin->rounding);
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarRounding, skin->rounding);
    // Must equal the number of PushStyleVar calls above, or the pop unbalances ImGui's stack.
    // Without a skin it stays 0.
    vars_ = 5;
  }
}

ImGuiSkinScope::~ImGuiSkinScope() {
  ImGui::PopStyleVar(vars_);
  ImGui::PopStyleColor(colours_);
}

}  // namespace app::desktop
