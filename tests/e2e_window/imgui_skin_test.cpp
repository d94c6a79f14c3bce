// How the window maps the game's GUI styles onto ImGui (no display needed): the colours a
// style pushes, one title colour for focused and unfocused windows, and which style a name picks.
#include "app/desktop/imgui_skin.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <map>

#include "app/desktop/imgui_gui.h"
#include "app/desktop/ui_fonts.h"

namespace app::desktop {
namespace {

std::map<ImGuiCol, ImVec4> asMap(const std::vector<std::pair<ImGuiCol, ImVec4>>& v) {
  return {v.begin(), v.end()};
}

void expectColour(const ImVec4& got, const engine::Color& want, const char* what) {
  EXPECT_FLOAT_EQ(got.x, want.r) << what;
  EXPECT_FLOAT_EQ(got.y, want.g) << what;
  EXPECT_FLOAT_EQ(got.z, want.b) << what;
  EXPECT_FLOAT_EQ(got.w, want.a) << what;
}

TEST(ImGuiSkin, AStylesColoursGoToTheirImGuiSlotsWithTheTintOnTheButtons) {
  engine::GuiSkin s;
  s.text = {0.9f, 0.9f, 0.8f, 1};
  s.buttonText = {1, 1, 1, 1};
  s.panel = {0.1f, 0.1f, 0.2f, 0.9f};
  s.title = {0.2f, 0.3f, 0.4f, 1};
  s.button = {0.2f, 0.4f, 0.8f, 1};
  s.buttonHover = {0.3f, 0.5f, 0.9f, 1};
  s.buttonActive = {0.1f, 0.3f, 0.6f, 1};
  const auto c = asMap(skinColours(s, {0.5f, 1, 1, 0.5f}));
  expectColour(c.at(ImGuiCol_WindowBg), s.panel, "window face");
  expectColour(c.at(ImGuiCol_Text), s.buttonText, "captions");
  expectColour(c.at(ImGuiCol_Button), {0.1f, 0.4f, 0.8f, 0.5f}, "button under the tint");
  expectColour(c.at(ImGuiCol_ButtonHovered), {0.15f, 0.5f, 0.9f, 0.5f}, "hovered");
  expectColour(c.at(ImGuiCol_ButtonActive), {0.05f, 0.3f, 0.6f, 0.5f}, "held");
  // A window's title does not dim when another window takes the focus.
  for (ImGuiCol t : {ImGuiCol_TitleBg, ImGuiCol_TitleBgActive, ImGuiCol_TitleBgCollapsed})
    expectColour(c.at(t), s.title, "title");
}

TEST(ImGuiSkin, ImGuisOwnLookKeepsOneTitleColourAndTintsButtons) {
  ImGui::CreateContext();
  ImGui::StyleColorsDark();
  const ImGuiStyle& style = ImGui::GetStyle();
  const auto c = asMap(plainColours({1, 0, 1, 1}));
  const ImVec4 active = style.Colors[ImGuiCol_TitleBgActive];
  for (ImGuiCol t : {ImGuiCol_TitleBg, ImGuiCol_TitleBgCollapsed}) {
    EXPECT_EQ(c.at(t).x, active.x);
    EXPECT_EQ(c.at(t).z, active.z);
  }
  EXPECT_EQ(c.at(ImGuiCol_Button).y, 0.0f) << "the tint's green is 0";
  EXPECT_GE(c.at(ImGuiCol_Button).w, 0.85f) << "buttons stay readable over the world";
  ImGui::DestroyContext();
}

TEST(ImGuiSkin, SetSkinPicksTheNamedStyleAndAnUnknownNameIsTheOwnLook) {
  UiFonts fonts;  // not loaded: no display is needed to pick styles
  ImGuiGui gui(fonts);
  engine::GuiSkins skins;
  engine::GuiSkin hero;
  hero.fontSize = 18;
  skins.add("hero", hero);
  gui.setSkins(skins);
  EXPECT_EQ(gui.skin(), nullptr);
  gui.setSkin("hero");
  ASSERT_NE(gui.skin(), nullptr);
  EXPECT_EQ(gui.skin()->fontSize, 18.0f);
  for (const char* other : {"", "Hero", "menu"}) {
    gui.setSkin("hero");
    gui.setSkin(other);
    EXPECT_EQ(gui.skin(), nullptr) << other;
  }
  gui.setSkin("hero");
  gui.beginPass(1280, 720);
  EXPECT_EQ(gui.skin(), nullptr) << "each pass starts from the own look";
}

}  // namespace
}  // namespace app::desktop
