// The immediate-mode GUI pass: components draw and handle their controls in onGui(Gui&).
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"

namespace engine {

/// A rectangle in GUI coordinates: pixels, origin at the top left of the screen.
struct GuiRect {
  float x = 0, y = 0, w = 0, h = 0;
};

/// Where controls stack on the screen, bottom to top: names and bars over the world's things,
/// the screen's fixed parts (drawing order), the movable windows (see GuiWindowStack), and the
/// few controls that must stay over every window (the pause button, the pop-up).
enum class GuiBand { World, Screen, Window, Top };

/// The stacking of the windows over passes: a window that appears (was not drawn in the pass
/// before) comes to the front of those already shown, several new ones in drawing order; the
/// others keep their order; a window that is not drawn in a pass leaves the stack.
class GuiWindowStack {
 public:
  /// A window drawn in this pass (again or for the first time).
  void drawn(std::string_view id);
  /// The window's place this pass, 0 at the bottom (-1: not drawn).
  int rank(std::string_view id) const;
  /// Ends the pass: the stack becomes this pass's order.
  void endPass();

 private:
  std::vector<std::string> order() const;
  std::vector<std::string> stack_, seen_;
};

/// What a component can draw in the GUI pass. Buttons return true in the pass in which they
/// are pressed. The desktop client implements it with Dear ImGui; tests use ScriptedGui.
class Gui {
 public:
  virtual ~Gui() = default;
  virtual float screenWidth() const = 0;
  virtual float screenHeight() const = 0;

  virtual void label(GuiRect r, std::string_view text) = 0;
  /// Text with colour tags (engine/text_markup.h) in the label style, the tint as its base
  /// colour, left-aligned with its last line at the bottom of the box: the lines that do not
  /// fit leave at the top. Without coloured text it is the label of the plain text.
  virtual void markupLabel(GuiRect r, std::string_view text);
  virtual void box(GuiRect r, std::string_view text) = 0;
  virtual bool button(GuiRect r, std::string_view text) = 0;
  virtual bool repeatButton(GuiRect r, std::string_view text) { return button(r, text); }
  /// Returns the (possibly edited) text.
  virtual std::string textField(GuiRect r, std::string_view text, int maxLength = -1) = 0;
  /// The next text field is named `name` and holds the keyboard focus (typing goes to it
  /// without a click); call it before that field in every pass it should keep the focus.
  virtual void focusNextField(std::string_view /*name*/) {}
  virtual bool toggle(GuiRect r, bool value, std::string_view text) = 0;
  virtual float horizontalSlider(GuiRect r, float value, float min, float max) = 0;
  /// Draws a named texture (icons of items, skills, portraits) or a plain box if unknown.
  virtual void drawTexture(GuiRect r, std::string_view texture) = 0;
  /// Offsets the controls that follow by the group's origin until endGroup().
  virtual void beginGroup(GuiRect r) = 0;
  virtual void endGroup() = 0;
  /// A scrolled area; returns the new scroll position.
  virtual glm::vec2 beginScrollView(GuiRect r, glm::vec2 scroll, GuiRect content) = 0;
  virtual void endScrollView() = 0;
  virtual void beginWindow(std::string_view id, GuiRect r, std::string_view title) = 0;
  virtual void endWindow() = 0;
  /// The controls that follow, until endLayer(), stack in `band`; in GuiBand::Window they
  /// make the window `id` (its boxes are opaque: it hides what lies under it). Outside any
  /// layer controls are in GuiBand::Screen. Layers nest.
  virtual void beginLayer(GuiBand /*band*/, std::string_view /*id*/ = {}) {}
  virtual void endLayer() {}
  /// Tint of the controls that follow.
  virtual void setColor(Color c) = 0;
  /// Named style set of the controls that follow ("" = default).
  virtual void setSkin(std::string_view skin) = 0;
  /// Font size (pixels) and centring of the labels that follow; (16, false) is the default.
  virtual void setLabelStyle(float /*size*/, bool /*centred*/) {}
  /// Turns the controls that follow about a screen point by `degrees` (clockwise on screen),
  /// on top of the turn already in effect; the pass starts unturned. Textures turn with it
  /// (about their turned centre); other controls are not turned.
  virtual void rotateAroundPivot(float /*degrees*/, glm::vec2 /*pivot*/) {}
};

/// The turn of the GUI: screen points about pivots, composed in order.
class GuiTurn {
 public:
  /// Adds a turn by `degrees` about `pivot`.
  void rotate(float degrees, glm::vec2 pivot);
  /// Where a point of the unturned screen lands.
  glm::vec2 apply(glm::vec2 p) const;
  /// The whole turn in degrees.
  float degrees() const { return degrees_; }
  bool turned() const { return degrees_ != 0.0f || offset_ != glm::vec2(0.0f); }
  void reset() { *this = GuiTurn{}; }

 private:
  float degrees_ = 0.0f;
  glm::vec2 offset_{0.0f};
};

/// A Gui that draws nothing but records every control, and presses buttons on request.
class ScriptedGui : public Gui {
 public:
  struct Item {
    // "label", "markupLabel", "box", "button", "textField", "focus", "toggle", "slider",
    // "texture", "window"
    std::string kind;
    GuiRect rect;
    std::string text;
    float angle = 0.0f;  ///< the GUI's turn when it was drawn (degrees)
    GuiBand band = GuiBand::Screen;
    std::string layer;  ///< the window it belongs to ("" outside one)
  };

  explicit ScriptedGui(float width = 1280, float height = 720) : width_(width), height_(height) {}

  /// The next button with exactly this text returns true in the next pass (once).
  void pressNext(std::string text) { pressQueue_.push_back(std::move(text)); }
  /// The next text field drawn returns this text instead of its own (once).
  void typeNext(std::string text) { typeQueue_.push_back(std::move(text)); }
  /// Called by the engine before each pass: clears the record of the previous pass.
  void beginPass();
  const std::vector<Item>& items() const { return items_; }
  /// The control a press at `p` lands on this pass: the top one under it of those that take
  /// presses (not labels and pictures), by band, window stacking and drawing order; or null.
  const Item* pressedAt(glm::vec2 p) const;
  bool drew(std::string_view kind, std::string_view text) const;

  float screenWidth() const override { return width_; }
  float screenHeight() const override { return height_; }
  void label(GuiRect r, std::string_view text) override;
  /// Recorded as kind "markupLabel" with the text as given (tags and all).
  void markupLabel(GuiRect r, std::string_view text) override;
  void box(GuiRect r, std::string_view text) override;
  bool button(GuiRect r, std::string_view text) override;
  std::string textField(GuiRect r, std::string_view text, int maxLength = -1) override;
  /// Recorded as kind "focus" with the name.
  void focusNextField(std::string_view name) override;
  bool toggle(GuiRect r, bool value, std::string_view text) override;
  float horizontalSlider(GuiRect r, float value, float min, float max) override;
  void drawTexture(GuiRect r, std::string_view texture) override;
  void beginGroup(GuiRect r) override;
  void endGroup() override;
  glm::vec2 beginScrollView(GuiRect r, glm::vec2 scroll, GuiRect content) override;
  void endScrollView() override;
  void beginWindow(std::string_view id, GuiRect r, std::string_view title) override;
  void endWindow() override;
  void beginLayer(GuiBand band, std::string_view id = {}) override;
  void endLayer() override;
  void setColor(Color) override {}
  void setSkin(std::string_view) override {}
  void rotateAroundPivot(float degrees, glm::vec2 pivot) override { turn_.rotate(degrees, pivot); }

 private:
  GuiRect offset(GuiRect r) const;
  void record(std::string kind, GuiRect r, std::string text, float angle = 0.0f);
  float width_, height_;
  std::vector<std::pair<GuiBand, std::string>> layers_;
  GuiWindowStack windows_;
  std::vector<Item> items_;
  std::vector<std::string> pressQueue_, activePresses_;
  std::vector<std::string> typeQueue_;
  std::vector<glm::vec2> groupStack_;
  GuiTurn turn_;
};

}  // namespace engine
