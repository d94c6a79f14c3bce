// Status rows and spending status points.
#include "adventure/herohud/status_renderer.h"

#include <string>

#include "adventure/character/character_status.h"
#include "engine/gui.h"

namespace adventure {

namespace {
// Shows the hero's numbers as label rows and turns "+" clicks into spent status points. Draw reads
// the status afresh on each call, writes a click straight back into it and then tells the peers.
// Show gates the whole call, and the Close button clears it.
void row(engine::Gui& gui, float x, float y, const char* name, const std::string& value) {
  gui.label({x + 10, y, 90, 24}, name);
  gui.label({x + 100, y, 100, 24}, value);
}

std::string ofMax(int value, int max) {
  return std::to_string(value) + " / " + std::to_string(max);
}
}  // namespace

void StatusRenderer::Draw(engine::Gui& gui, CharacterStatus& s, glm::vec2 pointer) {
  if (!Show) return;
  PanelScope panel(*this, gui, "Status", pointer, {250, 350}, 260.0f);
  const float x = PanelScope::kPanelLeft, y = PanelScope::kPanelTop;
  // Pointers let one loop both print an attribute and raise it in place; the names must keep the
  // same order.
  int* attributes[] = {&s.STR, &s.AGI, &s.INT};
  const char* names[] = {"STR", "AGI", "INT"};
  for (int i = 0; i < 3; ++i) {
    const float ry = y + 45 + 30.0f * static_cast<float>(i);
    row(gui, x, ry, names[i], std::to_string(*attributes[i]));
    // Tested again for every row, so one call cannot take StatusPoint below 0.
    if (s.StatusPoint > 0 && gui.button({x + 190, ry, 40, 24}, "+")) {
      *attributes[i] += 1;
      s.StatusPoint -= 1;
      s.UpdateCharacterStatus(1);  // to every peer, buffered for late joiners
    }
  }
  row(gui, x, y + 135, "Point", std::to_string(s.StatusPoint));
  row(gui, x, y + 165, "HP", ofMax(s.HP, s.HPmax));
  row(gui, x, y + 195, "SP", ofMax(s.SP, s.SPmax));
  row(gui, x, y + 225, "Damage", std::to_string(s.Damage));
  row(gui, x, y + 255, "Defend", std::to_string(s.Defend));
  if (gui.button({x + 110, y + 305, 130, 35}, "Close")) Show = false;
}

}  // namespace adventure
