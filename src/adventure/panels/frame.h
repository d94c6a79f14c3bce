// The base of the adventure's movable panels: a corner on screen, shown or hidden, dragged by
// its title button.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui.h"

namespace engine {
class Input;
}  // namespace engine

namespace adventure {

/// A panel: plain object owned by the screen that draws it.
class Frame {
 public:
  virtual ~Frame() = default;

  glm::vec2 Position{0.0f};      ///< top-left corner, screen pixels from the top left
  glm::vec2 tempPosition{0.0f};  ///< corner minus pointer while dragging
  bool Show = false;
  bool OnDrag = false;

  /// Places the panel (its home: where it opens when the spot is free).
  void Inz(glm::vec2 position) {
    Position = home_ = position;
    cascaded_ = false;
  }
  /// Starts or stops dragging with the pointer at `pointer` (top-left origin).
  void OnDraging(glm::vec2 pointer);
  /// Called as the panel opens while `shown` are open: one moved aside to make room goes back
  /// home first; then, while another has its corner where this one's is, it steps down and to
  /// the left (kCascadeStep) so that the titles of those under it stay in view.
  void openAmong(const std::vector<const Frame*>& shown);
  /// The name of the panel's window on the screen (for its stacking).
  std::string windowId() const;

  static constexpr glm::vec2 kCascadeStep{-30.0f, 40.0f};
  /// While dragging the corner follows the pointer (top-left origin).
  void follow(glm::vec2 pointer);
  /// The title button (`width` wide) at the corner; pressing it toggles dragging.
  void titleButton(engine::Gui& gui, std::string_view title, glm::vec2 pointer,
                   float width = 310.0f);

 private:
  glm::vec2 home_{0.0f};
  bool cascaded_ = false;  ///< moved aside by openAmong, not by the player
};

/// A panel's box and title button drawn as one group that stays open while the scope lives:
/// the controls that follow use panel coordinates (the box's corner is kPanelLeft, kPanelTop),
/// and they stack over the box in drawing order. The whole is one window of the screen: the
/// newest opened is on top of the others, its box opaque.
class PanelScope {
 public:
  static constexpr float kPanelLeft = 5.0f;  ///< the box's corner in the group
  static constexpr float kPanelTop = 2.0f;

  PanelScope(Frame& frame, engine::Gui& gui, std::string_view title, glm::vec2 pointer,
             glm::vec2 size, float titleWidth = 310.0f);
  ~PanelScope();
  PanelScope(const PanelScope&) = delete;
  PanelScope& operator=(const PanelScope&) = delete;

 private:
  engine::Gui& gui_;
};

/// Where the picture of a 50 x 50 icon button at (x, y) goes: inset, so the button's rim and
/// its hover colour show around it.
inline engine::GuiRect iconRect(float x, float y) {
  return {x + 3.0f, y + 3.0f, 44.0f, 44.0f};
}

/// The pointer in the panels' coordinates: the input's bottom-left origin mirrored.
glm::vec2 pointerOnScreen(const engine::Input& input, float screenHeight);

}  // namespace adventure
