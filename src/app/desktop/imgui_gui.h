// The immediate-mode GUI pass (engine::Gui) drawn with Dear ImGui.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gui.h"
#include "engine/gui_skin.h"
#include "engine/gui_textures.h"

struct ImGuiWindow;

namespace app::desktop {

class UiFonts;

/// Controls outside a window each get a small ImGui window of their own, so that ImGui
/// knows exactly where the pointer is over the GUI; inside beginWindow()/endWindow() they
/// are laid out at their rectangles relative to the window. Those small windows are stacked
/// in the order the controls are drawn, so a panel's box never covers its own title.
class ImGuiGui : public engine::Gui {
 public:
  /// A picture's texture for ImGui by name (null: none, a coloured tile stands in).
  using TextureLookup = std::function<void*(std::string_view)>;

  explicit ImGuiGui(const UiFonts& fonts) : fonts_(fonts) {}

  /// The styles setSkin() picks from (none: ImGui's own look).
  void setSkins(engine::GuiSkins skins) { skins_ = std::move(skins); }
  /// Where drawTexture() finds pictures.
  void setTextures(TextureLookup lookup) { textures_ = std::move(lookup); }

  /// Before the engine's tick, inside an ImGui frame.
  void beginPass(float screenWidth, float screenHeight);
  /// After the tick: closes what a component left open.
  void endPass();

  float screenWidth() const override { return width_; }
  float screenHeight() const override { return height_; }
  void label(engine::GuiRect r, std::string_view text) override;
  void markupLabel(engine::GuiRect r, std::string_view text) override;
  void box(engine::GuiRect r, std::string_view text) override;
  bool button(engine::GuiRect r, std::string_view text) override;
  bool repeatButton(engine::GuiRect r, std::string_view text) override;
  std::string textField(engine::GuiRect r, std::string_view text, int maxLength = -1) override;
  void focusNextField(std::string_view name) override { focusName_ = name; }
  bool toggle(engine::GuiRect r, bool value, std::string_view text) override;
  float horizontalSlider(engine::GuiRect r, float value, float min, float max) override;
  void drawTexture(engine::GuiRect r, std::string_view texture) override;
  void beginGroup(engine::GuiRect r) override;
  void endGroup() override;
  glm::vec2 beginScrollView(engine::GuiRect r, glm::vec2 scroll, engine::GuiRect content) override;
  void endScrollView() override;
  void beginWindow(std::string_view id, engine::GuiRect r, std::string_view title) override;
  void endWindow() override;
  void beginLayer(engine::GuiBand band, std::string_view id = {}) override;
  void endLayer() override;
  void setColor(engine::Color c) override { tint_ = c; }
  void setLabelStyle(float size, bool centred) override {
    labelSize_ = size;
    labelCentred_ = centred;
  }
  /// An unknown name (or "") is ImGui's own look.
  void setSkin(std::string_view skin) override { skin_ = skins_.find(skin); }
  const engine::GuiSkin* skin() const { return skin_; }
  void rotateAroundPivot(float degrees, glm::vec2 pivot) override { turn_.rotate(degrees, pivot); }
  /// The game's named pictures drawn by shape (radar blips, its screen, the compass).
  void setPictures(engine::GuiTextures pictures) { pictures_ = std::move(pictures); }

 private:
  enum class Frame { Group, Window, Scroll };
  struct Open {
    Frame kind;
    float x, y;  // origin of the controls inside, in screen pixels
    std::string id;
  };
  /// The rectangle in screen pixels.
  engine::GuiRect place(engine::GuiRect r) const;
  bool insideImGuiWindow() const;
  /// Starts a control: its own window when outside a window, else the cursor at its place.
  void beginControl(const engine::GuiRect& screen, bool takesInput);
  void endControl();
  std::string nextId(std::string_view text);
  bool buttonImpl(engine::GuiRect r, std::string_view text, bool repeat);
  /// Size of the labels and captions that follow: the style's unless a component set one.
  float fontSize() const;
  /// Size of button captions, box texts and window titles: the style's (labels' sizes aside).
  float captionSize() const;
  engine::Color textColour() const;
  /// Notes the ImGui window just begun for the stacking at the end of the pass.
  void stack(ImGuiWindow* window);
  /// The current layer's band and window ("" outside one).
  engine::GuiBand band() const;

  const UiFonts& fonts_;
  float width_ = 0, height_ = 0;
  int counter_ = 0;
  bool ownWindow_ = false;
  engine::Color tint_{1, 1, 1, 1};
  float labelSize_ = 16.0f;
  bool labelCentred_ = false;
  std::vector<Open> open_;
  std::string focusName_;      ///< the next text field holds the keyboard focus
  std::string activeFocused_;  ///< the focused field that was being typed in last pass
  std::unordered_map<std::string, glm::vec2> lastScroll_;
  engine::GuiSkins skins_;
  const engine::GuiSkin* skin_ = nullptr;
  TextureLookup textures_;
  engine::GuiTextures pictures_;
  engine::GuiTurn turn_;
  struct Stacked {
    ImGuiWindow* window;
    engine::GuiBand band;
    std::string layer;
    int rank;  ///< the window's place among the screen's windows (GuiBand::Window)
  };
  std::vector<std::pair<engine::GuiBand, std::string>> layers_;
  std::vector<Stacked> stacked_;  ///< this pass's windows in drawing order
  engine::GuiWindowStack windows_;
};

}  // namespace app::desktop
