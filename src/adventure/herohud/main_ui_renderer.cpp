// The main bar's layout and its bar colours.
#include "adventure/herohud/main_ui_renderer.h"

#include "adventure/character/character_status.h"
#include "engine/gui.h"

namespace adventure {

namespace {
// Draws the hero's main bar inside one GUI group and works out how wide its gauges are. Draw hands
// HP, SP and EXP in turn to bar, which paints a dark backing and lays over it a fill as wide as
// barFill says. The panel buttons flip flags through pointers the caller passes in, so nothing
// here knows the panels themselves.
const engine::Color kBackground{0.0f, 0.0f, 0.0f, 0.8f};
const engine::Color kExp{0.3f, 0.3f, 0.3f, 0.5f};
const engine::Color kHp{0.3f, 1.0f, 0.1f, 1.0f};
const engine::Color kSp{0.0f, 0.5f, 0.9f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void bar(engine::Gui& gui, engine::GuiRect r, const std::string& bg, const std::string& fill,
         engine::Color color, int value, int max) {
  gui.setColor(kBackground);
  gui.drawTexture(r, bg);
  const float w = barFill(r.w, value, max);
  if (w > 0.0f) {
    gui.setColor(color);
    gui.drawTexture({r.x, r.y, w, r.h}, fill);
  }
  // The tint stays set in the GUI, so without this reset the labels and buttons that follow would
  // take the bar's colour.
  gui.setColor(kWhite);
}

// With a null flag the button is still drawn, but pressing it changes nothing.
void toggleButton(engine::Gui& gui, engine::GuiRect r, const char* text, bool* flag) {
  if (gui.button(r, text) && flag) *flag = !*flag;
}
}  // namespace

// Works in floats, as whole-number division would lose the fraction: 50 of 200 on a 255 wide bar
// gives 63.75. The guard also keeps a zero max from dividing.
float barFill(float full, int value, int max) {
  if (max <= 0 || value <= 0) return 0.0f;
  return full / static_cast<float>(max) * static_cast<float>(value);
}

void MainUIRenderer::Draw(engine::Gui& gui, const CharacterStatus& s, PanelToggles panels) {
  if (!Show) return;
  gui.beginGroup({Position.x, Position.y, 400, 120});
  gui.box({0, 0, 400, 120}, "");
  if (s.ThumbnailImage.empty()) {
    gui.box({5, 10, 100, 100}, "");  // no portrait: an empty frame, not a white square
  } else {
    gui.drawTexture({5, 10, 100, 100}, s.ThumbnailImage);
  }
  gui.label({115, 4, 280, 20}, s.Name + "  Level." + std::to_string(s.LEVEL));
  bar(gui, {115, 26, 255, 20}, bg_bar, hp_bar, kHp, s.HP, s.HPmax);
  bar(gui, {115, 48, 255, 10}, bg_bar, sp_bar, kSp, s.SP, s.SPmax);
  bar(gui, {115, 60, 255, 13}, bg_bar, exp_bar, kExp, s.EXP, s.EXPmax);
  gui.label({120, 26, 250, 20}, std::to_string(s.HP) + " / " + std::to_string(s.HPmax));
  gui.label({120, 57, 250, 18}, "Exp " + std::to_string(s.EXP) + " / " + std::to_string(s.EXPmax));
  toggleButton(gui, {115, 80, 60, 30}, "Status", panels.status);
  toggleButton(gui, {180, 80, 60, 30}, "Skill", panels.skill);
  toggleButton(gui, {245, 80, 60, 30}, "Item", panels.item);
  toggleButton(gui, {310, 80, 65, 30}, "Quests", panels.quests);
  gui.endGroup();
}

}  // namespace adventure
