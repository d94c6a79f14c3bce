// The quest panel's list and quest pages.
#include "adventure/panels/quest_renderer.h"

#include "adventure/quests/quest_manager.h"
#include "engine/gui.h"

namespace adventure {

// Draws either the list of quests or one quest's page, with `step` and currentQuestShowing
// carrying the choice from one call to the next. The page offers accepting, completing or
// abandoning, depending on the keeper and the quest, and each of these closes the panel.
bool QuestRenderer::Draw(engine::Gui& gui, const std::string& title, std::vector<QuestBase*> quests,
                         QuestRenderMode mode, QuestKeeper* keeper, glm::vec2 pointer) {
  if (!Show) return false;
  PanelScope panel(*this, gui, title, pointer, {300, 380});
  const float x = PanelScope::kPanelLeft, top = PanelScope::kPanelTop, y = top + 45;
  // Clearing the page as well makes the next opening start on the list; the false result lets
  // callers write `return close()`.
  auto close = [this] {
    Show = false;
    step = 0;
    currentQuestShowing = nullptr;
    return false;
  };
  // If the shown quest no longer resolves, the panel returns to the list instead of drawing a page
  // without a quest.
  QuestBase* open = currentQuestShowing.get();
  if (step == 0 || !open) {
    step = 0;
    float row = 0;
    for (QuestBase* quest : quests) {
      if (!quest) continue;
      quest->Info();
      const std::string& text =
          mode == QuestRenderMode::NonActive ? quest->QuestName : quest->QuestDisplay;
      if (gui.button({x + 10, y + row, 275, 35}, text)) {
        // The page appears at the next call; the rest of the list is still drawn in this one.
        currentQuestShowing = quest;
        step = 1;
      }
      row += 40;
    }
  } else {
    gui.label({x + 10, y, 280, 30}, "Quest " + open->QuestName);
    // Without a keeper this is false, so the branches for accepted quests can use `keeper`
    // unchecked, and "Accept" needs its own test.
    const bool accepted = keeper && keeper->QuestHavedCheck(*open);
    if (!accepted) {
      gui.label({x + 10, y + 35, 280, 120}, open->Description);
      if (keeper && gui.button({x + 10, y + 200, 130, 35}, "Accept")) {
        keeper->AddQuest(*open);
        return close();
      }
    } else if (open->IsSuccess) {
      gui.label({x + 10, y + 35, 280, 120}, open->FinishText);
      if (gui.button({x + 10, y + 200, 130, 35}, "Complete")) {
        keeper->QuestCompleteCheck(*open);
        return close();
      }
    } else {
      gui.label({x + 10, y + 35, 280, 120}, open->Description);
      if (gui.button({x + 10, y + 200, 130, 35}, "Abandoned")) {
        keeper->RemoveQuest(*open);
        return close();
      }
    }
  }
  if (gui.button({x + 160, top + 335, 130, 35}, "Close")) return close();
  return true;
}

}  // namespace adventure
