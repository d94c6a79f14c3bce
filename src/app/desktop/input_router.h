// One way in for every input of the window client: SDL events and scripted actions both
// become the engine's input feed and the pointer ImGui sees, so a scripted click reaches a
// button exactly as a real one does.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>

union SDL_Event;

namespace engine {
class Input;
}

namespace app::desktop {

class InputRouter {
 public:
  explicit InputRouter(engine::Input& input) : input_(input) {}

  void setScreenHeight(float height) { screenHeight_ = height; }

  // ---- positions in window pixels, origin at the top left ----
  void pointerMove(glm::vec2 topLeft);
  void pointerButton(int button, bool down);
  void scroll(float steps);
  void key(const std::string& name, bool down);
  /// A finger of a touch screen by its device id; the engine numbers fingers from 0 as they
  /// go down. `number` fixes the engine's number (a script's "finger N").
  void fingerDown(long long finger, glm::vec2 topLeft, int number = -1);
  void fingerMove(long long finger, glm::vec2 topLeft);
  void fingerUp(long long finger, glm::vec2 topLeft);

  /// Feeds mouse, wheel, finger and key events; window events are the client's.
  void handle(const SDL_Event& event, float windowWidth, float windowHeight);

  /// After ImGui_ImplSDL2_NewFrame(): gives ImGui this frame's pointer (position, buttons,
  /// wheel), including presses and releases that came and went since the last frame.
  void applyToImGui();
  /// Tells the engine whether the pointer is over the UI this frame (from ImGui).
  void setPointerOverUi(bool over);

  glm::vec2 pointer() const { return pointer_; }

 private:
  glm::vec2 bottomLeft(glm::vec2 topLeft) const { return {topLeft.x, screenHeight_ - topLeft.y}; }
  int fingerNumber(long long finger, bool create);

  engine::Input& input_;
  float screenHeight_ = 720;
  glm::vec2 pointer_{-1e6f, -1e6f};
  bool held_[3] = {false, false, false};
  bool pressedSince_[3] = {false, false, false};   // went down since ImGui last looked
  bool releasedSince_[3] = {false, false, false};  // went up since ImGui last looked
  float wheel_ = 0.0f;
  std::unordered_map<long long, int> fingers_;  // device finger id -> engine finger number
};

/// The engine's name of an SDL key ("a", "space", "left shift", "escape").
std::string engineKeyName(int sdlKeycode);

}  // namespace app::desktop
