// The input state of one frame: pointer, touches, keys and axes, filled by the client or a script.
#pragma once

#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are pixels with the origin at the bottom left.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  ///< movement since the previous frame
  float deltaTime = 0.0f;
  int tapCount = 1;
};

/// Input of the current frame.
///
/// Producers (the desktop client, a headless script, a test) report raw events between
/// frames with the feed functions; the engine calls beginFrame() at the start of each tick,
/// which turns them into this frame's state: button and key edges, touch phases, deltas.
/// Components only read. The mouse's left button also appears as touch 0 unless
/// `mouseAsTouch` is false (real multi-touch devices report fingers themselves).
class Input {
 public:
  // ---- what components read ----
  glm::vec2 mousePosition{0.0f};
  glm::vec2 mouseScrollDelta{0.0f};
  bool pointerOverUi = false;  ///< the pointer is over a screen UI element this frame

  bool getMouseButton(int button) const { return valid(button) && held_[button]; }
  bool getMouseButtonDown(int button) const { return valid(button) && down_[button]; }
  bool getMouseButtonUp(int button) const { return valid(button) && up_[button]; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }

  bool getKey(std::string_view key) const;
  bool getKeyDown(std::string_view key) const;
  bool getKeyUp(std::string_view key) const;
  /// True in the frame any key went down.
  bool anyKeyDown() const { return !keysDown_.empty(); }
  /// "Mouse X", "Mouse Y" (pointer movement this frame), "Mouse ScrollWheel", "Horizontal",
  /// "Vertical" (arrow keys / WASD) and any axis a producer sets.
  float getAxis(std::string_view axis) const;

  // ---- what producers call between frames ----
  bool mouseAsTouch = true;
  void feedPointerMove(glm::vec2 position);
  void feedMouseButton(int button, bool pressed);
  void feedScroll(float delta);
  void feedFingerDown(int fingerId, glm::vec2 position);
  void feedFingerMove(int fingerId, glm::vec2 position);
  void feedFingerUp(int fingerId, glm::vec2 position);
  void feedKey(std::string_view key, bool pressed);
  void feedAxis(std::string_view axis, float value);
  void feedPointerOverUi(bool over) { pendingOverUi_ = over; }

  /// Builds this frame's state from what was fed since the last frame.
  void beginFrame(float deltaTime);

 private:
  static bool valid(int b) { return b >= 0 && b < 3; }
  struct Finger {
    int id;
    glm::vec2 position;
    bool down;      // still pressed
    bool isNew;     // pressed since the last frame
    bool released;  // released since the last frame
  };
  Finger* finger(int id);

  bool held_[3] = {false, false, false};
  bool down_[3] = {false, false, false};
  bool up_[3] = {false, false, false};
  bool pendingHeld_[3] = {false, false, false};
  bool pendingPressed_[3] = {false, false, false};   // a press happened since last frame
  bool pendingReleased_[3] = {false, false, false};  // a release happened since last frame
  glm::vec2 pendingPointer_{0.0f};
  glm::vec2 lastPointer_{0.0f};
  float pendingScroll_ = 0.0f;
  bool pendingOverUi_ = false;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::unordered_map<int, glm::vec2> lastTouchPos_;
  std::set<std::string, std::less<>> keysHeld_, keysDown_, keysUp_, pendingKeysHeld_,
      pendingKeysPressed_, pendingKeysReleased_;
  struct AxisHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using AxisMap = std::unordered_map<std::string, float, AxisHash, std::equal_to<>>;
  /// Sets an axis of this frame, adding the name only the first time it is seen.
  void setAxisValue(std::string_view axis, float value);
  AxisMap axes_;
  std::unordered_map<std::string, float> fedAxes_;
};

}  // namespace engine
