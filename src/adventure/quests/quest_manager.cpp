// Accepting, counting, listing and handing in quests.
#include "adventure/quests/quest_manager.h"

#include <algorithm>

#include "adventure/character/floating_text.h"
#include "engine/gui.h"
#include "engine/scene.h"

namespace adventure {

// Holds the quests a hero has accepted and draws them. AddQuest lists a quest, ReadEventMessage
// feeds it events, update refreshes its flag and text, and QuestCompleteCheck pays it and removes
// it. The list stores references to components that can disappear, so prune runs before the list
// is updated, drawn or sent an event, and loops still test each pointer. Drawing shows
// QuestDisplay and IsSuccess as the last refresh left them.
QUILL_COMPONENT(PlayerQuestManager);
QUILL_COMPONENT(QuestManager);

namespace {
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kDone{0.3f, 1.0f, 0.3f, 1.0f};
const engine::Color kOpen{1.0f, 0.92f, 0.2f, 1.0f};
}  // namespace

template <class T>
void QuestKeeper::reflectBase(engine::Reflect<T>& r) {
  r.field("TextFloating", static_cast<std::string T::*>(&QuestKeeper::TextFloating))
      .method("ReadEventMessage",
              static_cast<void (T::*)(const std::string&)>(&QuestKeeper::ReadEventMessage))
      .method("addText", static_cast<void (T::*)(const std::string&)>(&QuestKeeper::addText));
}

void PlayerQuestManager::reflect(engine::Reflect<PlayerQuestManager>& r) {
  reflectBase(r);
  r.field("skin", &PlayerQuestManager::skin);
}

void QuestManager::reflect(engine::Reflect<QuestManager>& r) {
  reflectBase(r);
  r.field("showQuest", &QuestManager::showQuest);
}

void QuestKeeper::prune() {
  std::erase_if(Quests, [](const engine::ComponentRef<QuestBase>& q) { return !q; });
}

bool QuestKeeper::QuestHavedCheck(const QuestBase& quest) const {
  return std::any_of(Quests.begin(), Quests.end(),
                     [&](const engine::ComponentRef<QuestBase>& q) { return q.get() == &quest; });
}

// A quest already listed is left alone, so accepting it twice does not reset its count. Info must
// run before addText, which needs QuestName for the message.
void QuestKeeper::AddQuest(QuestBase& quest) {
  if (QuestHavedCheck(quest)) return;
  quest.Info();
  addText("Quest " + quest.QuestName + " Accepted");
  quest.Initialize(hero());
  Quests.emplace_back(&quest);
}

void QuestKeeper::RemoveQuest(QuestBase& quest) {
  std::erase_if(Quests,
                [&](const engine::ComponentRef<QuestBase>& q) { return q.get() == &quest; });
}

void QuestKeeper::ReadEventMessage(const std::string& message) {
  prune();
  // A copy: a quest may react by changing the list.
  const auto accepted = Quests;
  for (const auto& q : accepted)
    if (QuestBase* quest = q.get()) quest->ActioneMessage(message);
}

// Relies on IsSuccess from the latest refresh and does not recompute it. Since a paid quest leaves
// the list, a second call stops at the first test and cannot pay again.
void QuestKeeper::QuestCompleteCheck(QuestBase& quest) {
  if (!QuestHavedCheck(quest) || !quest.IsSuccess) return;
  quest.Rewarded();
  addText("Quest Complete");
  RemoveQuest(quest);
}

void QuestKeeper::addText(const std::string& text) {
  // With no prefab named, messages are silently dropped; accepting and completing quests work the
  // same.
  if (TextFloating.empty()) return;
  const glm::vec3 over = transform().position() + glm::vec3(0.0f, 2.2f, 0.0f);
  engine::GameObject* label = scene().instantiate(TextFloating, over);
  if (!label) return;
  if (auto* ft = label->getComponent<FloatingText>()) ft->Text = text;
}

void QuestKeeper::update() {
  prune();
  for (const auto& q : Quests)
    if (QuestBase* quest = q.get()) quest->refresh();
}

void QuestKeeper::DrawQuest(engine::Gui& gui, QuestBase& quest, engine::GuiRect where) {
  gui.setColor(quest.IsSuccess ? kDone : kOpen);
  gui.label(where, quest.QuestDisplay);
  // Puts white back so the line's tint does not carry over to whatever is drawn next.
  gui.setColor(kWhite);
}

void QuestKeeper::DrawQuestList(engine::Gui& gui, float x) {
  prune();
  if (Quests.empty()) return;
  gui.setColor(kWhite);
  gui.label({x, 110, 300, 30}, "Quests");
  float y = 140;
  for (const auto& q : Quests) {
    if (QuestBase* quest = q.get()) DrawQuest(gui, *quest, {x, y, 300, 30});
    y += 30;
  }
}

void PlayerQuestManager::onGui(engine::Gui& gui) {
  gui.setSkin(skin);
  DrawQuestList(gui, gui.screenWidth() - 350);
}

void QuestManager::onGui(engine::Gui& gui) {
  DrawQuestList(gui, 50);
  // Starts and steps like the rows in DrawQuestList, so each button sits beside its quest: the
  // third is at 140 + 2 * 30 = 200. The labels end at 50 + 300 = 350, just left of the buttons at
  // 360.
  float y = 140;
  for (const auto& q : std::vector(Quests)) {
    QuestBase* quest = q.get();
    if (quest && gui.button({360, y, 60, 30}, "Info")) {
      currentQuestShowing = quest;
      showQuest = true;
    }
    y += 30;
  }
  QuestBase* shown = currentQuestShowing.get();
  // Both are needed: the flag can be set from scene data with no quest chosen, and the chosen
  // quest's component can be gone while the flag is still true.
  if (!showQuest || !shown) return;
  const engine::GuiRect window{gui.screenWidth() / 2 - 150, gui.screenHeight() / 2 - 100, 300, 200};
  gui.beginWindow("quest info", window, "Quest " + shown->QuestName);
  gui.label({10, 30, 280, 100}, shown->Description);
  if (gui.button({10, 150, 130, 35}, "Abaddon")) {
    // Only the list entry goes. The quest component stays, and accepting it again starts it over
    // through Initialize.
    RemoveQuest(*shown);
    showQuest = false;
  }
  if (gui.button({160, 150, 130, 35}, "Close")) showQuest = false;
  gui.endWindow();
}

}  // namespace adventure
