// The quest base and the town's two quests.
#include "adventure/quests/quest_base.h"

#include <nlohmann/json.hpp>

#include "adventure/character/character_status.h"
#include "adventure/items/character_inventory.h"
#include "adventure/items/item_manager.h"
#include "engine/data/field_io.h"

namespace adventure {

// Keeps quests whose success flag and progress line are recomputed from a count. Info and
// Initialize prepare a quest when it is accepted; after that refresh runs Checking first, which
// sets IsSuccess, and then showProgress, which reads that flag to choose the text. One quest adds
// up messages given to ActioneMessage, the other recounts the hero's bag at each check. Rewarded
// pays through Player without testing IsSuccess or clearing anything, so the caller must check
// success first and take the quest off its list afterwards.
void readField(const nlohmann::json& j, QuestRenderMode& out, engine::LoadContext&) {
  if (j == "NonActive" || j == 0) {
    out = QuestRenderMode::NonActive;
  } else if (j == "Active" || j == 1) {
    out = QuestRenderMode::Active;
  } else {
    throw engine::FieldError("a quest list is shown \"NonActive\" or \"Active\"");
  }
}

void writeField(const QuestRenderMode& v, nlohmann::json& out) {
  out = v == QuestRenderMode::Active ? "Active" : "NonActive";
}

QUILL_COMPONENT(QuestBase);
QUILL_COMPONENT(TestQuest1);
QUILL_COMPONENT(TestQuest2);

// Casting each base member pointer to a member of T lets a derived quest register the inherited
// fields through its own Reflect.
template <class T>
void QuestBase::reflectBase(engine::Reflect<T>& r) {
  using B = QuestBase;
  r.field("IsSuccess", static_cast<bool T::*>(&B::IsSuccess))
      .field("QuestName", static_cast<std::string T::*>(&B::QuestName))
      .field("Description", static_cast<std::string T::*>(&B::Description))
      .field("FinishText", static_cast<std::string T::*>(&B::FinishText))
      .field("QuestDisplay", static_cast<std::string T::*>(&B::QuestDisplay))
      .field("Player", static_cast<engine::ObjectRef T::*>(&B::Player));
}

void QuestBase::reflect(engine::Reflect<QuestBase>& r) {
  reflectBase(r);
}

void QuestBase::showProgress(int count, int goal) {
  QuestDisplay = IsSuccess
                     ? QuestName + " Success"
                     : QuestName + " (" + std::to_string(count) + "/" + std::to_string(goal) + ")";
}

namespace {

CharacterInventory* inventoryOf(const engine::ObjectRef& player) {
  engine::GameObject* o = player.get();
  return o ? o->getComponent<CharacterInventory>() : nullptr;
}

}  // namespace

// ---- Kill the Zombies ---------------------------------------------------------------------

void TestQuest1::reflect(engine::Reflect<TestQuest1>& r) {
  reflectBase(r);
  r.field("killzombienum", &TestQuest1::killzombienum);
}

void TestQuest1::Info() {
  QuestName = "Kill the Zombies";
  Description = "Kill 10 zombies and get $100 and 300 EXP";
  FinishText = "Well Done!! get your $100 and 300 EXP";
}

// Resetting the count and the flag discards progress left from an earlier acceptance of the same
// quest object.
void TestQuest1::Initialize(engine::GameObject* player) {
  QuestBase::Initialize(player);
  Info();
  IsSuccess = false;
  killzombienum = 0;
}

void TestQuest1::ActioneMessage(const std::string& message) {
  if (message == "zombie1killed") killzombienum += 1;
}

void TestQuest1::Checking() {
  // The tenth kill completes it: 9 gives false and the line "Kill the Zombies (9/10)", 10 gives
  // true. Keep this limit in step with the goal passed to showProgress.
  IsSuccess = killzombienum > 9;
}

void TestQuest1::refresh() {
  Checking();
  showProgress(killzombienum, 10);
}

void TestQuest1::Rewarded() {
  engine::GameObject* hero = Player.get();
  // Without a hero nothing is paid. Past this point the money and the experience are independent,
  // so a hero lacking one component still gets the other part.
  if (!hero) return;
  if (CharacterInventory* bag = inventoryOf(Player)) bag->Money += 100;
  if (auto* status = hero->getComponent<CharacterStatus>()) status->ApplayEXP(300);
}

// ---- Collect Potion -----------------------------------------------------------------------

void TestQuest2::reflect(engine::Reflect<TestQuest2>& r) {
  reflectBase(r);
  r.field("itemNum", &TestQuest2::itemNum);
}

void TestQuest2::Info() {
  QuestName = "Collect Potion";
  Description = "Collected 5 potion and get $300";
  FinishText = "Well Done!! get your reward $300";
}

void TestQuest2::Initialize(engine::GameObject* player) {
  QuestBase::Initialize(player);
  Info();
  IsSuccess = false;
  itemNum = 0;
}

void TestQuest2::Checking() {
  // Follows the bag: drinking potions after success makes the quest unfinished again.
  const CharacterInventory* bag = inventoryOf(Player);
  // A missing hero or bag counts as 0 potions, so the quest reads as unfinished instead of keeping
  // an old count.
  itemNum = bag ? bag->GetItemNum(kPotionItemIndex) : 0;
  IsSuccess = itemNum > 4;
}

void TestQuest2::refresh() {
  Checking();
  showProgress(itemNum, 5);
}

void TestQuest2::Rewarded() {
  if (CharacterInventory* bag = inventoryOf(Player)) bag->Money += 300;
}

}  // namespace adventure
