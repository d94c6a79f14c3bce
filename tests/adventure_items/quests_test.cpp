// Quests and the town's people: accepting once, counting only after acceptance, the potion
// quest following the bag, handing in for the reward, the quest panel's pages and an NPC's
// menu, shop and sale, on the shipped item table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "adventure/character/floating_text.h"
#include "adventure/items/character_inventory.h"
#include "adventure/panels/item_renderer.h"
#include "adventure/panels/npc.h"
#include "adventure/quests/quest_manager.h"
#include "engine/camera.h"
#include "engine/gui.h"
#include "support/game_harness.h"

namespace {

using adventure::NPC;
using adventure::PlayerQuestManager;
using adventure::TestQuest1;
using adventure::TestQuest2;
using testing_support::GameHarness;

/// A market square: the shipped item table, a camera, the hero (local player with a bag and a
/// quest manager) and an elder offering both quests and selling a sword, a potion and an
/// index the table does not hold.
class Quests : public testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    loadJson(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [40, 1, 40]}},
      {"prefab": "items/item_manager", "name": "Item Manager"},
      {"name": "Camera", "tag": "MainCamera", "position": [0, 6, -8], "rotation": [30, 0, 0],
       "camera": {}},
      {"name": "Hero", "tag": "Player", "position": [0, 0, 0], "components": [
        {"type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "CharacterSystem", "IsHero": true}, {"type": "CharacterAttack"},
        {"type": "CharacterMotor"}, {"type": "CharacterStatus", "EXPmax": 1000},
        {"type": "CharacterInventory", "Money": 50}, {"type": "PlayerManager"},
        {"type": "PlayerQuestManager", "TextFloating": "heroes/damage_text"}]},
      {"name": "Elder", "position": [0, 0, 2], "components": [
        {"type": "NPC", "Text": "Elder", "ItemShopIndex": [1, 4, 99],
         "Quest": ["@/Elder/Zombies", "@/Elder/Potions"]}],
       "children": [{"name": "Zombies", "components": [{"type": "TestQuest1"}]},
                    {"name": "Potions", "components": [{"type": "TestQuest2"}]}]}
    ]})");
    frame();
  }
  /// One frame with the screen pass drawn into the scripted GUI.
  void frame() { engine.tick(kFrame, &gui); }
  PlayerQuestManager& quests() { return component<PlayerQuestManager>("Hero"); }
  TestQuest1& zombies() { return component<TestQuest1>("/Elder/Zombies"); }
  TestQuest2& potions() { return component<TestQuest2>("/Elder/Potions"); }
  adventure::CharacterInventory& bag() { return component<adventure::CharacterInventory>("Hero"); }
  NPC& elder() { return component<NPC>("Elder"); }
  int texts(const std::string& text) {
    int n = 0;
    for (engine::GameObject* o : engine.scene().objectsInOrder())
      if (auto* t = o->getComponentInChildren<adventure::FloatingText>(true))
        if (t->Text == text && o->name() == "Damage Text") ++n;
    return n;
  }
  /// One frame in which the GUI presses the button labelled `text`.
  void press(const std::string& text) {
    gui.pressNext(text);
    frame();
  }
  engine::ScriptedGui gui;
};

TEST_F(Quests, AcceptingTwiceTakesTheQuestOnOnceWithOneAcceptedText) {
  quests().AddQuest(zombies());
  quests().AddQuest(zombies());
  frame();
  EXPECT_EQ(quests().Quests.size(), 1u);
  EXPECT_EQ(texts("Quest Kill the Zombies Accepted"), 1);
  EXPECT_EQ(zombies().QuestDisplay, "Kill the Zombies (0/10)");
}

TEST_F(Quests, KillsCountOnlyAfterAcceptingAndTheTenthMakesItASuccess) {
  quests().ReadEventMessage("zombie1killed");  // not accepted yet
  quests().AddQuest(zombies());
  for (int kill = 0; kill < 9; ++kill) quests().ReadEventMessage("zombie1killed");
  quests().ReadEventMessage("something else");
  frame();
  EXPECT_EQ(zombies().QuestDisplay, "Kill the Zombies (9/10)");
  EXPECT_FALSE(zombies().IsSuccess);
  quests().ReadEventMessage("zombie1killed");
  frame();
  EXPECT_EQ(zombies().QuestDisplay, "Kill the Zombies Success");
  // The list on screen: the title and the line in the hero's progress colours.
  EXPECT_TRUE(gui.drew("label", "Quests"));
  EXPECT_TRUE(gui.drew("label", "Kill the Zombies Success"));
}

TEST_F(Quests, HandingInPaysMoneyAndExperienceOnceAndOnlyWhenDone) {
  quests().AddQuest(zombies());
  quests().QuestCompleteCheck(zombies());  // not done: left alone
  EXPECT_EQ(quests().Quests.size(), 1u);
  for (int kill = 0; kill < 10; ++kill) quests().ReadEventMessage("zombie1killed");
  frame();
  const int exp = component<adventure::CharacterStatus>("Hero").EXP;
  quests().QuestCompleteCheck(zombies());
  quests().QuestCompleteCheck(zombies());
  EXPECT_EQ(bag().Money, 150);
  EXPECT_EQ(component<adventure::CharacterStatus>("Hero").EXP, exp + 300);
  EXPECT_TRUE(quests().Quests.empty());
  frame();
  EXPECT_EQ(texts("Quest Complete"), 1);
}

TEST_F(Quests, ThePotionQuestFollowsTheBag) {
  quests().AddQuest(potions());
  bag().AddItem(4, 3);
  frame();
  EXPECT_EQ(potions().QuestDisplay, "Collect Potion (3/5)");
  bag().AddItem(4, 2);
  frame();
  EXPECT_TRUE(potions().IsSuccess);
  bag().RemoveItem(4, 1);  // one drunk after success
  frame();
  EXPECT_FALSE(potions().IsSuccess);
  bag().AddItem(4, 1);
  frame();
  quests().QuestCompleteCheck(potions());
  EXPECT_EQ(bag().Money, 350);
  EXPECT_EQ(bag().GetItemNum(4), 5) << "the potions stay in the bag";
}

TEST_F(Quests, TheElderOffersTheQuestsThroughItsMenuAndThePanelsPages) {
  // Its name button, then the menu, then the quest list.
  frame();
  ASSERT_TRUE(gui.drew("button", "Elder"));
  press("Elder");
  EXPECT_EQ(elder().npcState, 1);
  frame();
  EXPECT_TRUE(gui.drew("button", "Shop"));
  EXPECT_TRUE(gui.drew("button", "Bye"));
  press("Quest");
  EXPECT_EQ(elder().npcState, 4);
  frame();
  ASSERT_TRUE(gui.drew("button", "Kill the Zombies"));
  EXPECT_TRUE(gui.drew("button", "Collect Potion"));
  press("Kill the Zombies");
  frame();
  EXPECT_TRUE(gui.drew("label", "Kill 10 zombies and get $100 and 300 EXP"));
  press("Accept");
  EXPECT_TRUE(quests().QuestHavedCheck(zombies()));
  EXPECT_EQ(elder().npcState, 0) << "accepting closes the panel";
  // Accepted but not done: the page offers to abandon it.
  press("Elder");
  press("Quest");
  press("Kill the Zombies");
  frame();
  EXPECT_TRUE(gui.drew("button", "Abandoned"));
  for (int kill = 0; kill < 10; ++kill) quests().ReadEventMessage("zombie1killed");
  frame();
  EXPECT_TRUE(gui.drew("button", "Complete"));
  EXPECT_TRUE(gui.drew("label", "Well Done!! get your $100 and 300 EXP"));
  press("Complete");
  EXPECT_EQ(bag().Money, 150);
  EXPECT_FALSE(quests().QuestHavedCheck(zombies()));
}

TEST_F(Quests, TheShopListsTheGoodsTheTableHoldsAndSellsForMoney) {
  ASSERT_EQ(elder().itemshopList.size(), 2u) << "index 99 is not in the table";
  press("Elder");
  press("Shop");
  frame();
  EXPECT_TRUE(gui.drew("label", "Healing Potion"));
  EXPECT_TRUE(gui.drew("label", "$ 50"));
  press("- 10$");  // the potion
  EXPECT_EQ(bag().GetItemNum(4), 1);
  EXPECT_EQ(bag().Money, 40);
  press("Close");
  EXPECT_EQ(elder().npcState, 0);
  press("Elder");
  press("Sell");
  press("+ 10$");
  EXPECT_EQ(bag().GetItemNum(4), 0);
  EXPECT_EQ(bag().Money, 50);
}

TEST_F(Quests, WalkingAwayClosesTheMenu) {
  press("Elder");
  ASSERT_EQ(elder().npcState, 1);
  get("Hero").transform().setPosition({0, 0, -5});
  frame();
  EXPECT_EQ(elder().npcState, 0);
}

TEST(Money, HasThousandsSeparators) {
  EXPECT_EQ(adventure::withThousands(0), "0");
  EXPECT_EQ(adventure::withThousands(999), "999");
  EXPECT_EQ(adventure::withThousands(1234567), "1,234,567");
  EXPECT_EQ(adventure::withThousands(-4500), "-4,500");
}

}  // namespace
