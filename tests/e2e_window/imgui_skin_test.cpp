// How the window maps the game's GUI onto ImGui (no display needed): the colours a style
// pushes, one title colour for focused and unfocused windows, which style a name picks, and a
// button's press surviving what else the frames draw.
#include "app/desktop/imgui_skin.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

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

/// ImGui frames without a display: the pointer at (x, y), the left button down or up.
class ImGuiFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {1280, 720};
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // ImGui's own font, built
  }
  void TearDown() override { ImGui::DestroyContext(); }

  /// One frame of the GUI pass; `draw` lays out the controls, the button's result is returned.
  bool frame(float x, float y, bool down, const std::function<bool(ImGuiGui&)>& draw) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {x, y};
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    gui.beginPass(1280, 720);
    const bool pressed = draw(gui);
    gui.endPass();
    ImGui::Render();
    return pressed;
  }

  UiFonts fonts;  // not loaded: ImGui's own font
  ImGuiGui gui{fonts};
};

TEST_F(ImGuiFrames, APressLandsThoughControlsAppearAheadOfTheButtonBetweenDownAndUp) {
  // What appears ahead of the button in the frame it comes up: a radar blip, a label, another
  // button, a box — each drawn before it in that frame only.
  const std::vector<std::pair<const char*, std::function<void(ImGuiGui&)>>> ahead = {
      {"a picture",
       [](ImGuiGui& g) {
         g.drawTexture({900, 600, 8, 8}, "");
       }},
      {"a label",
       [](ImGuiGui& g) {
         g.label({900, 560, 80, 20}, "Wolf");
       }},
      {"another button",
       [](ImGuiGui& g) {
         g.button({900, 500, 80, 30}, "Close");
       }},
      {"a box",
       [](ImGuiGui& g) {
         g.box({900, 400, 80, 60}, "Radar");
       }},
  };
  for (const auto& [what, extra] : ahead) {
    bool appearing = false;
    const auto draw = [&, extra = extra](ImGuiGui& g) {
      if (appearing) extra(g);
      return g.button({100, 100, 160, 40}, "Iron Sword");
    };
    EXPECT_FALSE(frame(180, 120, false, draw)) << what;  // the pointer over it
    EXPECT_FALSE(frame(180, 120, true, draw)) << what;   // down
    appearing = true;
    EXPECT_TRUE(frame(180, 120, false, draw)) << what << " drawn ahead lost the press";
    EXPECT_FALSE(frame(180, 120, false, draw)) << what;  // once
  }
}

TEST_F(ImGuiFrames, TwoButtonsWithOneCaptionEachTakeTheirOwnPress) {
  int which = -1;
  const auto draw = [&](ImGuiGui& g) {
    if (g.button({100, 100, 100, 30}, "Remove")) which = 0;
    if (g.button({100, 200, 100, 30}, "Remove")) which = 1;
    return which >= 0;
  };
  frame(150, 215, false, draw);
  frame(150, 215, true, draw);
  frame(150, 215, false, draw);
  EXPECT_EQ(which, 1);
}

}  // namespace
}  // namespace app::desktop
