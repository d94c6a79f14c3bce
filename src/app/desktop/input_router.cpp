// Routing SDL and scripted input to the engine and to ImGui.
#include "app/desktop/input_router.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>

#include "engine/input.h"

namespace app::desktop {

std::string engineKeyName(int sdlKeycode) {
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

void InputRouter::pointerMove(glm::vec2 p) {
  pointer_ = p;
  input_.feedPointerMove(bottomLeft(p));
}

void InputRouter::pointerButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  if (down && !held_[button]) pressedSince_[button] = true;
  if (!down && held_[button]) releasedSince_[button] = true;
  held_[button] = down;
  input_.feedMouseButton(button, down);
}

void InputRouter::scroll(float steps) {
  wheel_ += steps;
  input_.feedScroll(steps);
}

void InputRouter::key(const std::string& name, bool down) {
  input_.feedKey(name, down);
}

int InputRouter::fingerNumber(long long finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest number no finger on the screen uses, as touch screens number them.
  int n = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [n](auto& f) { return f.second == n; })) {
    ++n;
  }
  fingers_[finger] = n;
  return n;
}

void InputRouter::fingerDown(long long finger, glm::vec2 p, int number) {
  // A device with a touch screen reports its fingers itself: the mouse is then only the
  // pointer, not touch 0 as well.
  // (Scripted fingers come beside the pointer, as in a headless run.)
  if (number < 0) input_.mouseAsTouch = false;
  if (number >= 0) fingers_[finger] = number;
  input_.feedFingerDown(fingerNumber(finger, true), bottomLeft(p));
}

void InputRouter::fingerMove(long long finger, glm::vec2 p) {
  int n = fingerNumber(finger, false);
  if (n >= 0) input_.feedFingerMove(n, bottomLeft(p));
}

void InputRouter::fingerUp(long long finger, glm::vec2 p) {
  int n = fingerNumber(finger, false);
  if (n < 0) return;
  input_.feedFingerUp(n, bottomLeft(p));
  fingers_.erase(finger);
}

void InputRouter::handle(const SDL_Event& e, float width, float height) {
  auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      pointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointerMove({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      pointerButton(button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      scroll(static_cast<float>(e.wheel.y));
      break;
    case SDL_FINGERDOWN:
      fingerDown(static_cast<long long>(e.tfinger.fingerId),
                 {e.tfinger.x * width, e.tfinger.y * height});
      break;
    case SDL_FINGERMOTION:
      fingerMove(static_cast<long long>(e.tfinger.fingerId),
                 {e.tfinger.x * width, e.tfinger.y * height});
      break;
    case SDL_FINGERUP:
      fingerUp(static_cast<long long>(e.tfinger.fingerId),
               {e.tfinger.x * width, e.tfinger.y * height});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat == 0) key(engineKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
}

void InputRouter::applyToImGui() {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = {pointer_.x, pointer_.y};
  for (int b = 0; b < 3; ++b) {
    // A click that began and ended between two frames still counts as down for one frame.
    io.MouseDown[b] = held_[b] || (pressedSince_[b] && releasedSince_[b]);
    pressedSince_[b] = releasedSince_[b] = false;
  }
  io.MouseWheel = wheel_;
  wheel_ = 0.0f;
}

void InputRouter::setPointerOverUi(bool over) {
  input_.feedPointerOverUi(over);
}

}  // namespace app::desktop
