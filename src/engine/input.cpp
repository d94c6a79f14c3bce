// Turns raw pointer, finger and key events into each frame's input state.
#include "engine/input.h"

#include <algorithm>

namespace engine {

// Collects raw events between frames and publishes them as one state that holds still for the
// whole frame. The feed functions write pending fields, the finger list and the fed axes;
// beginFrame turns these into what the getters read, then clears the edges and the scroll but
// keeps what is still held. An event fed after beginFrame therefore shows one frame later. With
// mouseAsTouch the left button also feeds finger -1, so mouse and fingers share the touch code.
bool Input::getKey(std::string_view key) const {
  return keysHeld_.count(key) != 0;
}
bool Input::getKeyDown(std::string_view key) const {
  return keysDown_.count(key) != 0;
}
bool Input::getKeyUp(std::string_view key) const {
  return keysUp_.count(key) != 0;
}

float Input::getAxis(std::string_view axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::feedPointerMove(glm::vec2 position) {
  pendingPointer_ = position;
  if (mouseAsTouch && pendingHeld_[0]) feedFingerMove(-1, position);
}

void Input::feedMouseButton(int button, bool pressed) {
  if (!valid(button)) return;
  // An edge is flagged only when the held state changes, so a repeated press report gives no
  // second down. Press and release can both be flagged in one frame.
  if (pressed && !pendingHeld_[button]) pendingPressed_[button] = true;
  if (!pressed && pendingHeld_[button]) pendingReleased_[button] = true;
  pendingHeld_[button] = pressed;
  if (mouseAsTouch && button == 0) {
    if (pressed) {
      feedFingerDown(-1, pendingPointer_);
    } else {
      feedFingerUp(-1, pendingPointer_);
    }
  }
}

void Input::feedScroll(float delta) {
  pendingScroll_ += delta;
}

Input::Finger* Input::finger(int id) {
  for (Finger& f : fingers_) {
    // Released fingers stay in the list until beginFrame has reported them; skipping them here
    // gives an id pressed again meanwhile its own new entry.
    if (f.id == id && !f.released) return &f;
  }
  return nullptr;
}

void Input::feedFingerDown(int fingerId, glm::vec2 position) {
  if (Finger* f = finger(fingerId)) {
    f->position = position;
    return;
  }
  fingers_.push_back({fingerId, position, true, true, false});
}

void Input::feedFingerMove(int fingerId, glm::vec2 position) {
  if (Finger* f = finger(fingerId)) f->position = position;
}

void Input::feedFingerUp(int fingerId, glm::vec2 position) {
  if (Finger* f = finger(fingerId)) {
    f->position = position;
    f->down = false;
    f->released = true;
  }
}

void Input::feedKey(std::string_view key, bool pressed) {
  std::string k(key);
  if (pressed) {
    if (!pendingKeysHeld_.count(k)) pendingKeysPressed_.insert(k);
    pendingKeysHeld_.insert(k);
  } else {
    if (pendingKeysHeld_.count(k)) pendingKeysReleased_.insert(k);
    pendingKeysHeld_.erase(k);
  }
}

void Input::feedAxis(std::string_view axis, float value) {
  fedAxes_[std::string(axis)] = value;
}

void Input::beginFrame(float deltaTime) {
  for (int b = 0; b < 3; ++b) {
    down_[b] = pendingPressed_[b];
    up_[b] = pendingReleased_[b];
    // A click that began and ended between two frames has pendingHeld_ false; adding the press
    // makes it read as held in the frame that reports it down.
    held_[b] = pendingHeld_[b] || pendingPressed_[b];
    pendingPressed_[b] = pendingReleased_[b] = false;
  }
  glm::vec2 pointerDelta = pendingPointer_ - lastPointer_;
  mousePosition = pendingPointer_;
  lastPointer_ = pendingPointer_;
  mouseScrollDelta = {0.0f, pendingScroll_};
  pointerOverUi = pendingOverUi_;

  keysDown_ = std::move(pendingKeysPressed_);
  keysUp_ = std::move(pendingKeysReleased_);
  keysHeld_ = pendingKeysHeld_;
  // A key tapped between two frames likewise counts as held for this one frame.
  for (const auto& k : keysDown_) keysHeld_.insert(k);
  // A moved-from set has unspecified contents, so both are cleared before new edges are collected.
  pendingKeysPressed_.clear();
  pendingKeysReleased_.clear();

  // Touches: one per finger seen since the last frame. The mouse is finger -1 internally and
  // reported as finger 0, as a phone reports its first finger.
  touches_.clear();
  for (Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id < 0 ? 0 : f.id;
    t.position = f.position;
    auto last = lastTouchPos_.find(f.id);
    // A new finger has nothing to compare with and reports 0. One last seen at (10, 5) and now at
    // (13, 5) reports (3, 0).
    t.deltaPosition =
        (f.isNew || last == lastTouchPos_.end()) ? glm::vec2(0.0f) : f.position - last->second;
    t.deltaTime = deltaTime;
    if (f.isNew) {
      t.phase = TouchPhase::Began;
    } else if (f.released) {
      t.phase = TouchPhase::Ended;
    } else if (t.deltaPosition != glm::vec2(0.0f)) {
      t.phase = TouchPhase::Moved;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    lastTouchPos_[f.id] = f.position;
    touches_.push_back(t);
  }
  // A finger pressed and released between two frames shows Began now and Ended next frame.
  std::vector<Finger> still;
  for (Finger& f : fingers_) {
    if (f.isNew && f.released) {
      still.push_back({f.id, f.position, false, false, true});
    } else if (!f.released) {
      f.isNew = false;
      still.push_back(f);
    } else {
      lastTouchPos_.erase(f.id);
    }
  }
  fingers_ = std::move(still);

  // Rewritten in place: the names are the same every frame, so a frame makes no map nodes.
  // An axis fed before but not now reads 0, as one never fed does.
  for (auto& [name, value] : axes_) value = 0.0f;
  for (const auto& [name, value] : fedAxes_) setAxisValue(name, value);
  // Written after the fed axes, so these three replace fed values of the same names.
  setAxisValue("Mouse X", pointerDelta.x);
  setAxisValue("Mouse Y", pointerDelta.y);
  setAxisValue("Mouse ScrollWheel", pendingScroll_);
  float h = 0, v = 0;
  auto held = [&](const char* k) { return keysHeld_.count(k) != 0; };
  // Two keys for one direction count once, and opposite directions cancel: right and left together
  // give 1 - 1 = 0.
  if (held("right") || held("d")) h += 1;
  if (held("left") || held("a")) h -= 1;
  if (held("up") || held("w")) v += 1;
  if (held("down") || held("s")) v -= 1;
  // A fed value wins over the keys, which count only while no producer has set the axis.
  if (!fedAxes_.count("Horizontal")) setAxisValue("Horizontal", h);
  if (!fedAxes_.count("Vertical")) setAxisValue("Vertical", v);
  // Cleared last, because mouseScrollDelta and the wheel axis both read the sum above.
  pendingScroll_ = 0.0f;
}

void Input::setAxisValue(std::string_view axis, float value) {
  auto it = axes_.find(axis);
  if (it == axes_.end()) {
    axes_.emplace(std::string(axis), value);
  } else {
    it->second = value;
  }
}

}  // namespace engine
