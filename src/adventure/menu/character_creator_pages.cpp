// The character screen's two pages: the hero list and the create page.
#include <algorithm>

#include "adventure/menu/character_creator.h"
#include "adventure/menu/menu_layout.h"
#include "engine/gui.h"

namespace adventure {

namespace {
// The screen's panel on the left; its controls are placed inside it.
constexpr float kPanelX = 24.0f, kPanelY = 20.0f, kPanelW = 380.0f, kEntry = 110.0f;
}  // namespace

// Pages are drawn and their presses handled in the same call. The page is chosen once per call, so
// a press that changes createMode, such as Cancel on the create page, shows the other page on the
// next call.
void CharacterCreator::onGui(engine::Gui& gui) {
  if (!Active || !CharacterStarter) return;
  gui.setSkin(skin);
  // One window holds the page, so its controls stay above its background.
  gui.beginWindow("Character Screen", {kPanelX, kPanelY, kPanelW, gui.screenHeight() - 40.0f}, "");
  if (createMode)
    drawCreate(gui);
  else
    drawList(gui);
  gui.endWindow();
}

void CharacterCreator::drawList(engine::Gui& gui) {
  const float h = gui.screenHeight() - 40.0f;  // the panel's height
  menu::title(gui, {10.0f, 28.0f, kPanelW - 20.0f, 44.0f}, "Character List");
  // Without a loaded hero this is empty. Listed heroes have non-empty names, so no row matches and
  // all are drawn dim.
  const std::string shown = characterLoaded ? previewName() : "";
  // These point into characterList, so they hold only while that list is left unchanged.
  std::vector<const CharacterSave*> heroes;
  for (const CharacterSave& e : characterList)
    if (!e.Name.empty() && e.Level > 0) heroes.push_back(&e);
  const engine::GuiRect view{10.0f, 82.0f, kPanelW - 20.0f, h - 320.0f};
  // The content is never shorter than the view. On a 720 pixel high screen the view is 360 high:
  // three heroes (330) fit, five (550) scroll.
  scrollPosition = gui.beginScrollView(
      view, scrollPosition, {0, 0, view.w - 20.0f, std::max(view.h, kEntry * heroes.size())});
  // The name is copied and acted on after the loop, so nothing the selection does to characterList
  // can leave the loop with dangling pointers.
  std::string picked;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const CharacterSave& e = *heroes[i];
    const float y = kEntry * static_cast<float>(i);
    const engine::GuiRect icon{0, y, 100, 100};
    if (gui.button(icon, e.Name)) picked = e.Name;
    const int cls = e.CharacterBaseIndex;
    // A class index outside the icon list gives an empty icon name instead of an out-of-range
    // read.
    const std::string iconName =
        cls >= 0 && cls < static_cast<int>(CharacterBaseIcon.size()) ? CharacterBaseIcon[cls] : "";
    gui.drawTexture({6, y + 6, 88, 88}, iconName);
    gui.setColor(e.Name == shown ? menu::kWhite : menu::kDim);
    gui.label({112, y + 22, 220, 28}, e.Name);
    gui.label({112, y + 52, 220, 28}, "Level " + std::to_string(e.Level));
    gui.setColor(menu::kWhite);
  }
  gui.endScrollView();
  if (!picked.empty()) SelectCharacter(picked);

  const float bx = 20.0f, bw = kPanelW - 40.0f;
  // Four rows of 44 stand 54 apart from here. With h = 680 they start at 460, 514, 568 and 622,
  // and the last ends at 666, inside the panel. A hidden button still keeps its row.
  float y = h - 220.0f;
  if (characterLoaded) {
    if (!removeConfirm) {
      if (gui.button({bx, y, bw, 44}, "Remove Character")) removeConfirm = true;
    } else {
      gui.label({bx, y - 28, bw, 24}, "Remove " + shown + "?");
      if (gui.button({bx, y, bw * 0.5f - 5, 44}, "Confirm"))
        RemoveSelected();
      else if (gui.button({bx + bw * 0.5f + 5, y, bw * 0.5f - 5, 44}, "Cancel"))
        removeConfirm = false;
    }
  }
  y += 54.0f;
  if (characterNum >= 1 && gui.button({bx, y, bw, 44}, "Start")) StartGame();
  y += 54.0f;
  if (gui.button({bx, y, bw, 44}, "Create Character")) createPage();
  y += 54.0f;
  // Clearing Active is all that is needed here: Mainmenu::update sees page 1 with a closed screen,
  // ends the game and returns to page 0.
  if (gui.button({bx, y, bw, 44}, "Main Menu")) Active = false;
}

void CharacterCreator::drawCreate(engine::Gui& gui) {
  const float h = gui.screenHeight() - 40.0f;  // the panel's height
  menu::title(gui, {10.0f, 28.0f, kPanelW - 20.0f, 44.0f}, "Create Character");
  const float bx = 20.0f, bw = kPanelW - 40.0f;
  gui.label({bx, 96, bw, 24}, "Name");
  newCharacterName = gui.textField({bx, 122, bw, 36}, newCharacterName, 24);
  if (!nameProblem.empty()) {
    gui.setColor(menu::kWarning);
    gui.label({bx, 164, bw, 26}, nameProblem);
    gui.setColor(menu::kWhite);
  }
  if (characterItemPreview) {
    gui.label({bx, 204, bw, 24}, "Class");
    for (int i = 0; i < 3; ++i) {
      // The highlight compares class indices, while ChooseClass takes the button's position; the
      // table links the two.
      const bool chosen = kHeroClassButtons[i].classIndex == indexModel;
      gui.setColor(chosen ? menu::kChosen : menu::kWhite);
      if (gui.button({bx, 234.0f + 58.0f * i, bw, 48}, kHeroClassButtons[i].label)) ChooseClass(i);
    }
    gui.setColor(menu::kWhite);
  }
  // The result is not needed here, because a refusal leaves its reason in nameProblem, which is
  // drawn above on the next pass.
  if (gui.button({bx, h - 80, bw * 0.5f - 5, 48}, "Accept")) {
    Accept(newCharacterName);
  } else if (gui.button({bx + bw * 0.5f + 5, h - 80, bw * 0.5f - 5, 48}, "Cancel")) {
    // The old message must go, or it would still stand there when the page is next opened. Reading
    // the list again also replaces the class preview with a saved hero.
    nameProblem.clear();
    createMode = false;
    loadCharacterList();
  }
}

}  // namespace adventure
