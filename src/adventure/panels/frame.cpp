// Dragging panels by their titles.
#include "adventure/panels/frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/gui.h"
#include "engine/input.h"

namespace adventure {

void Frame::OnDraging(glm::vec2 pointer) {
  OnDrag = !OnDrag;
  cascaded_ = false;  // where the player puts it, it stays
  if (OnDrag) tempPosition = Position - pointer;
}

void Frame::openAmong(const std::vector<const Frame*>& shown) {
  if (cascaded_) Position = home_;
  cascaded_ = false;
  auto occupied = [&] {
    return std::any_of(shown.begin(), shown.end(), [&](const Frame* f) {
      return f != this && std::abs(f->Position.x - Position.x) < 4.0f &&
             std::abs(f->Position.y - Position.y) < 4.0f;
    });
  };
  // A few steps at most: four panels share the right-hand spot.
  for (int step = 0; step < 4 && occupied(); ++step) {
    Position += kCascadeStep;
    cascaded_ = true;
  }
}

std::string Frame::windowId() const {
  return "panel" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

void Frame::follow(glm::vec2 pointer) {
  if (OnDrag) Position = pointer + tempPosition;
}

void Frame::titleButton(engine::Gui& gui, std::string_view title, glm::vec2 pointer, float width) {
  if (gui.button({Position.x - 5, Position.y - 2, width, 40}, title)) OnDraging(pointer);
}

PanelScope::PanelScope(Frame& frame, engine::Gui& gui, std::string_view title, glm::vec2 pointer,
                       glm::vec2 size, float titleWidth)
    : gui_(gui) {
  gui.beginLayer(engine::GuiBand::Window, frame.windowId());
  // The group starts at the title's corner (5 left of and 2 above the box's) so that one
  // group holds both; the box comes first so that the title and the controls sit on it.
  gui.beginGroup({frame.Position.x - kPanelLeft, frame.Position.y - kPanelTop,
                  std::max(titleWidth, size.x + kPanelLeft), size.y + kPanelTop});
  gui.box({kPanelLeft, kPanelTop, size.x, size.y}, "");
  if (gui.button({0, 0, titleWidth, 40}, title)) frame.OnDraging(pointer);
}

PanelScope::~PanelScope() {
  gui_.endGroup();
  gui_.endLayer();
}

glm::vec2 pointerOnScreen(const engine::Input& input, float screenHeight) {
  return {input.mousePosition.x, screenHeight - input.mousePosition.y};
}

}  // namespace adventure
