// Dragging panels by their titles.
#include "adventure/panels/frame.h"

#include "engine/gui.h"
#include "engine/input.h"

namespace adventure {

void Frame::OnDraging(glm::vec2 pointer) {
  OnDrag = !OnDrag;
  if (OnDrag) tempPosition = Position - pointer;
}

void Frame::follow(glm::vec2 pointer) {
  if (OnDrag) Position = pointer + tempPosition;
}

void Frame::titleButton(engine::Gui& gui, std::string_view title, glm::vec2 pointer, float width) {
  if (gui.button({Position.x - 5, Position.y - 2, width, 40}, title)) OnDraging(pointer);
}

glm::vec2 pointerOnScreen(const engine::Input& input, float screenHeight) {
  return {input.mousePosition.x, screenHeight - input.mousePosition.y};
}

}  // namespace adventure
