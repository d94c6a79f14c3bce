// Draws the scene's retained screen widgets (UiRect with UiImage, UiText, UiSlider, UiButton,
// UiDropdown) with Dear ImGui, and turns clicks into the widgets' own operations.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui.h"

struct ImDrawList;

namespace engine {
class Scene;
}

namespace app::desktop {

class UiFonts;

class RetainedUi {
 public:
  explicit RetainedUi(const UiFonts& fonts) : fonts_(fonts) {}

  /// Draws every widget of active objects in scene order (later ones on top) on a screen of
  /// the given size, inside the current ImGui frame. Widgets that take input get an ImGui
  /// window of their own, so ImGui knows when the pointer is over the UI. Buttons clicked in
  /// this frame are pressed at the end, through UiButton::press().
  void draw(engine::Scene& scene, float screenWidth, float screenHeight);
  /// True when the point (top-left origin) was on an input-taking widget at the last draw.
  bool blocks(glm::vec2 point) const;

 private:
  void drawImage(const engine::UiImage& image, const engine::UiRect::ScreenRect& r);
  void drawSlider(engine::UiSlider& slider, const engine::UiRect::ScreenRect& r);
  void drawButton(engine::UiButton& button, const engine::UiRect::ScreenRect& r);
  void drawDropdown(engine::UiDropdown& dropdown, const engine::UiRect::ScreenRect& r);
  void drawText(const engine::UiText& text, const engine::UiRect::ScreenRect& r);
  /// Opens the input window of one widget; false when it is empty (nothing to do).
  bool beginHitWindow(const engine::GameObject& o, const engine::UiRect::ScreenRect& r);
  void endHitWindow();

  const UiFonts& fonts_;
  ImDrawList* list_ = nullptr;  // the draw list of the UI layer this frame
  std::vector<engine::UiRect::ScreenRect> blocking_;
  std::vector<engine::ObjectRef> pressed_;
  struct Selection {
    engine::ObjectRef object;
    int index;
  };
  std::vector<Selection> selected_;
};

}  // namespace app::desktop
