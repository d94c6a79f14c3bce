// Quests: a goal with a name, a description, a finishing text and a live progress line, given
// by the town's people. "Kill the Zombies" counts the monsters killed after it was accepted;
// "Collect Potion" follows the potions in the hero's bag.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace engine {
class LoadContext;
}

namespace adventure {

/// How a list of quests is shown: an offer (names) or the hero's accepted ones (progress).
enum class QuestRenderMode { NonActive = 0, Active = 1 };
void readField(const nlohmann::json& j, QuestRenderMode& out, engine::LoadContext&);
void writeField(const QuestRenderMode& v, nlohmann::json& out);

/// The base of every quest; its own update refreshes the progress line.
class QuestBase : public engine::Component {
 public:
  bool IsSuccess = false;
  std::string QuestName;
  std::string Description;
  std::string FinishText;
  std::string QuestDisplay;  ///< the progress line
  engine::ObjectRef Player;  ///< the hero that accepted it

  void update() override { refresh(); }

  /// Recomputes IsSuccess.
  virtual void Checking() {}
  /// Fills the name, description and finishing text.
  virtual void Info() {}
  virtual void Abandoned() {}
  /// Reacts to a game event ("zombie1killed").
  virtual void ActioneMessage(const std::string& /*message*/) {}
  /// Pays the reward to the hero.
  virtual void Rewarded() {}
  /// Refreshes QuestDisplay (every frame, and when the quest manager asks).
  virtual void refresh() {}
  /// Accepted by `player`.
  virtual void Initialize(engine::GameObject* player) { Player = player; }

  static void reflect(engine::Reflect<QuestBase>& r);

 protected:
  template <class T>
  static void reflectBase(engine::Reflect<T>& r);
  /// "Name Success" when done, else "Name (count/goal)".
  void showProgress(int count, int goal);
};

/// "Kill the Zombies": ten monsters killed after accepting it pay $100 and 300 experience.
class TestQuest1 : public QuestBase {
 public:
  int killzombienum = 0;

  void Checking() override;
  void Info() override;
  void ActioneMessage(const std::string& message) override;
  void Rewarded() override;
  void refresh() override;
  void Initialize(engine::GameObject* player) override;

  static void reflect(engine::Reflect<TestQuest1>& r);
};

/// "Collect Potion": five potions in the bag pay $300 (the potions stay in the bag).
class TestQuest2 : public QuestBase {
 public:
  int itemNum = 0;

  void Checking() override;
  void Info() override;
  void Rewarded() override;
  void refresh() override;
  void Initialize(engine::GameObject* player) override;

  static void reflect(engine::Reflect<TestQuest2>& r);
};

}  // namespace adventure
