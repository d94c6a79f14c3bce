// The retained screen UI model: rectangles, texts, images with fill, sliders, buttons with
// bound calls, drop-down lists, and 3D text labels. The desktop client draws them; headless
// runs and tests read and press them directly.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"

namespace engine {

/// A screen rectangle anchored in its parent UI rectangle (or the screen). Coordinates have
/// the origin at the top left; `anchor` and `pivot` are fractions (0,0 top left, 1,1 bottom
/// right); `position` is the pivot's offset from the anchor point in pixels.
class UiRect : public Component {
 public:
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f, 30.0f};

  struct ScreenRect {
    float x, y, w, h;
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  };
  /// The rectangle on a screen of the given size (top-left origin).
  ScreenRect screenRect(float screenWidth, float screenHeight) const;
};

class UiText : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 18.0f;
  std::string align = "center";  ///< "left", "center" or "right"
};

class UiImage : public Component {
 public:
  Color color{1, 1, 1, 1};
  /// 0..1: how much of the image is drawn (bars); 1 = all.
  float fillAmount = 1.0f;
  std::string sprite;  ///< a name the client may map to an icon; empty = plain colour
};

class UiSlider : public Component {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  Color color{0.3f, 0.8f, 0.3f, 1.0f};
};

/// One call a button makes when pressed: an operation of the first component of type
/// `component` on `target` (or in its children, depth first), with an optional argument.
struct BoundCall {
  ObjectRef target;
  std::string component;
  std::string method;
  std::optional<std::string> argument;
};

class UiButton : public Component {
 public:
  bool interactable = true;
  std::vector<BoundCall> onClick;
  std::string label;  ///< text drawn on the button when it has no UiText child
  Color color{0.25f, 0.35f, 0.6f, 1.0f};

  /// Runs the bound calls in order (nothing when not interactable or not active).
  /// Returns false when the button could not be pressed.
  bool press();
  /// press() for bound calls and scripts.
  void click() { press(); }
};

class UiDropdown : public Component {
 public:
  std::vector<std::string> options;
  int value = 0;
  std::vector<BoundCall> onValueChanged;  ///< called with the new index as the argument (it
                                          ///< replaces the argument the data gives)
  void select(int index);
};

/// A text label in the 3D world (building titles, level labels, timers).
class TextMesh : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float characterSize = 1.0f;
};

/// Runs one bound call through the component registry. Logs and returns false when the
/// target is gone or has no such component or operation.
bool invokeBoundCall(const BoundCall& call);

}  // namespace engine
