// The quests a hero has accepted: taking them on, passing game events to them, the progress
// list on screen and handing them in for the reward. The hero carries PlayerQuestManager; a
// scene-wide QuestManager does the same with an info window per quest.
#pragma once

#include <string>
#include <vector>

#include "adventure/quests/quest_base.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/gui.h"

namespace adventure {

/// What both quest managers do.
class QuestKeeper : public engine::Component {
 public:
  std::string TextFloating;  ///< prefab of the floating texts ("" = none)
  std::vector<engine::ComponentRef<QuestBase>> Quests;  ///< accepted, in order of acceptance

  void update() override;

  /// Accepts the quest once: "Quest NAME Accepted" over the hero, counters reset.
  void AddQuest(QuestBase& quest);
  void RemoveQuest(QuestBase& quest);
  /// The quest is accepted.
  bool QuestHavedCheck(const QuestBase& quest) const;
  /// Passes a game event to every accepted quest.
  void ReadEventMessage(const std::string& message);
  /// Hands an accepted, successful quest in: reward, "Quest Complete", and it leaves the list.
  void QuestCompleteCheck(QuestBase& quest);
  /// A floating text over the hero.
  void addText(const std::string& text);
  /// The progress list: the title and one line per accepted quest at (x, 140 + 30 i).
  void DrawQuestList(engine::Gui& gui, float x);
  /// One progress line: green when done, yellow otherwise.
  void DrawQuest(engine::Gui& gui, QuestBase& quest, engine::GuiRect where);

 protected:
  template <class T>
  static void reflectBase(engine::Reflect<T>& r);
  /// The hero the quests are for (the manager's object).
  engine::GameObject* hero() { return &gameObject(); }
  /// Drops accepted quests whose component is gone.
  void prune();
};

/// On the player's hero: the accepted quests and their list at the right of the screen.
class PlayerQuestManager : public QuestKeeper {
 public:
  std::string skin;

  void onGui(engine::Gui& gui) override;

  static void reflect(engine::Reflect<PlayerQuestManager>& r);
};

/// A scene-level twin: the list at the left, with an info window per quest ("Abaddon" drops it).
class QuestManager : public QuestKeeper {
 public:
  bool showQuest = false;
  engine::ComponentRef<QuestBase> currentQuestShowing;

  void onGui(engine::Gui& gui) override;

  static void reflect(engine::Reflect<QuestManager>& r);
};

}  // namespace adventure
