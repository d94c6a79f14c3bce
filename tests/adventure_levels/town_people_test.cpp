// The shipped town's people: one at each of the town's places with its name, shop list and
// quests, standing on the ground; and the quest giver's quest taken on through its name button
// and menu by the hero the town's game manager brings in; the names stay under the screen's
// windows.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <vector>

#include "adventure/controllers/markers.h"
#include "adventure/game/game_manager.h"
#include "adventure/herohud/player_character_ui.h"
#include "adventure/items/item_manager.h"
#include "adventure/panels/npc.h"
#include "adventure/quests/quest_manager.h"
#include "engine/gui.h"
#include "support/game_harness.h"

namespace {

using adventure::ItemType;
using testing_support::GameHarness;

/// Each place's person, and the kinds of goods it may sell (empty: sells nothing).
struct Person {
  std::string place, name;
  std::vector<ItemType> sells;
};

// The tests pick people by position, so the order is fixed: 0 is the merchant, 1 the blacksmith
// and 2 the quest giver. New entries belong at the end.
const std::vector<Person> kPeople = {
    {"NPC Merchant", "Merchant", {ItemType::Edible, ItemType::Misc}},
    {"NPC Blacksmith", "Blacksmith", {ItemType::Weapon}},
    {"NPC Quest Giver", "Quest Giver", {}},
    {"NPC Innkeeper", "Innkeeper", {ItemType::Edible}},
    {"NPC Priest", "Priest", {ItemType::Edible}},
};

class TownPeople : public testing::Test {
 protected:
  // The multiplayer object is loaded on top of the town, in offline mode, and one step runs before
  // any test body. The tests that need a hero ask the game manager for one themselves; the others
  // look only at the people.
  void SetUp() override {
    ASSERT_TRUE(g.load("adventure_town"));
    g.loadJson(R"({"objects": [{"name": "Multiplayer", "components": [
        {"type": "MultiplayerManager", "OfflineMode": true}]}]})");
    g.step();
  }
  // The person is a child of its place, so the merchant is looked up as "/NPC Merchant/Merchant".
  // A renamed place or person in the level has to be renamed in kPeople too.
  adventure::NPC& person(const Person& p) {
    return g.component<adventure::NPC>("/" + p.place + "/" + p.name);
  }
  GameHarness g;
};

TEST_F(TownPeople, EachPlaceHasItsPersonWithItsNameAndGoodsOfItsTrade) {
  const auto* table = g.engine.scene().findFirst<adventure::ItemManager>();
  ASSERT_NE(table, nullptr);
  for (const Person& p : kPeople) {
    SCOPED_TRACE(p.name);
    adventure::NPC& npc = person(p);
    EXPECT_EQ(npc.Text, p.name);
    EXPECT_EQ(npc.itemshopList.size(), npc.ItemShopIndex.size()) << "every good is in the table";
    // Both directions count: a person without a trade must have no goods, and one with a trade
    // must have some. Without this, the loop below would pass on an empty list and check nothing.
    EXPECT_EQ(npc.itemshopList.empty(), p.sells.empty());
    for (const adventure::ItemSlot& slot : npc.itemshopList) {
      const auto* item = table->item(slot.Index);
      ASSERT_NE(item, nullptr);
      EXPECT_NE(std::find(p.sells.begin(), p.sells.end(), item->ItemType), p.sells.end())
          << item->Name;
    }
  }
  // The merchant has the potion (index 4) the potion quest asks for; the smith arms and armour.
  const std::vector<int>& merchant = person(kPeople[0]).ItemShopIndex;
  EXPECT_NE(std::find(merchant.begin(), merchant.end(), 4), merchant.end());
  EXPECT_GE(person(kPeople[1]).itemshopList.size(), 6u);
}

TEST_F(TownPeople, TheQuestGiverOffersTheTwoQuestsAndTheOthersNone) {
  for (const Person& p : kPeople) {
    adventure::NPC& npc = person(p);
    std::vector<std::string> names;
    for (const auto& q : npc.questList) {
      ASSERT_NE(q.get(), nullptr);
      // Info() runs before the name is read, so the comparison below sees the name as it stands
      // after that call.
      q->Info();
      names.push_back(q->QuestName);
    }
    if (p.name == "Quest Giver") {
      // Comparing whole vectors fixes the order as well as the names, which the two index lookups
      // below rely on.
      EXPECT_EQ(names, (std::vector<std::string>{"Kill the Zombies", "Collect Potion"}));
      EXPECT_NE(npc.questList[0]->gameObject().getComponent<adventure::TestQuest1>(), nullptr);
      EXPECT_NE(npc.questList[1]->gameObject().getComponent<adventure::TestQuest2>(), nullptr);
    } else {
      EXPECT_TRUE(names.empty()) << p.name;
    }
  }
}

TEST_F(TownPeople, TheHeroNextToTheQuestGiverAcceptsKillTheZombiesThroughItsMenu) {
  g.component<adventure::GameManager>("/Game Manager").RespawnPlayer();
  g.step(3);
  auto* pm = g.engine.scene().findFirst<adventure::PlayerManager>();
  ASSERT_NE(pm, nullptr);
  engine::GameObject& hero = pm->gameObject();
  auto* keeper = hero.getComponent<adventure::PlayerQuestManager>();
  ASSERT_NE(keeper, nullptr) << "heroes carry their quest manager";
  const Person& giver = kPeople[2];
  const glm::vec3 at = g.get("/" + giver.place).transform().position();
  // South of the quest giver, the game camera behind the hero looking at both.
  hero.transform().setPosition(at + glm::vec3(0, 0, -2));
  g.step(10);

  engine::ScriptedGui gui;
  // The press is queued before the tick because the screen pass inside that tick is what uses it
  // up. An empty string draws a frame without pressing anything.
  auto frame = [&](const std::string& press) {
    if (!press.empty()) gui.pressNext(press);
    g.engine.tick(GameHarness::kFrame, &gui);
  };
  frame("");
  ASSERT_TRUE(gui.drew("button", "Quest Giver"));
  // These are the steps from the name button to the accepted quest, in order. Each takes two
  // frames: the first draws the page the last press opened, so the button can be checked, and the
  // second presses it.
  for (const char* b : {"Quest Giver", "Quest", "Kill the Zombies", "Accept"}) {
    frame("");
    ASSERT_TRUE(gui.drew("button", b)) << b;
    frame(b);
  }
  ASSERT_EQ(keeper->Quests.size(), 1u);
  EXPECT_EQ(keeper->Quests[0]->QuestName, "Kill the Zombies");
  EXPECT_EQ(person(giver).npcState, 0) << "accepting closes the panel";
  // The message is handed straight to the hero's quest manager, so no monster has to die. One such
  // message moves the count from 0 to 1 of 10, and the step lets the display text catch up.
  keeper->ReadEventMessage("zombie1killed");
  g.step();
  EXPECT_EQ(keeper->Quests[0]->QuestDisplay, "Kill the Zombies (1/10)");
}

TEST_F(TownPeople, ANameOverAPersonLiesUnderAnOpenWindowWhichTakesThePress) {
  g.component<adventure::GameManager>("/Game Manager").RespawnPlayer();
  g.step(3);
  auto* pm = g.engine.scene().findFirst<adventure::PlayerManager>();
  ASSERT_NE(pm, nullptr);
  const glm::vec3 at = g.get("/" + kPeople[2].place).transform().position();
  pm->gameObject().transform().setPosition(at + glm::vec3(0, 0, -2));
  g.step(10);
  engine::ScriptedGui gui;
  g.engine.tick(GameHarness::kFrame, &gui);
  const engine::ScriptedGui::Item* name = nullptr;
  for (const auto& i : gui.items())
    if (i.kind == "button" && i.text == kPeople[2].name) name = &i;
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->band, engine::GuiBand::World);
  // The centre is copied out here because the item belongs to this frame's drawing, while the
  // point is still needed after the next ticks. A button at x 600 and 80 wide gives 640.
  const glm::vec2 centre{name->rect.x + name->rect.w / 2, name->rect.y + name->rect.h / 2};
  ASSERT_NE(gui.pressedAt(centre), nullptr);
  EXPECT_EQ(gui.pressedAt(centre)->text, kPeople[2].name) << "nothing over it yet";
  // The hero's skills panel, opened and put over the name.
  auto* ui = pm->gameObject().getComponent<adventure::PlayerCharacterUI>();
  ASSERT_NE(ui, nullptr);
  ui->skillRenderer.Show = true;
  // The window goes 100 pixels left of and above the name's centre, so that the centre falls
  // inside it: for a centre of (640, 300) it is put at (540, 200).
  ui->skillRenderer.Inz(centre - glm::vec2(100, 100));
  g.engine.tick(GameHarness::kFrame, &gui);
  g.engine.tick(GameHarness::kFrame, &gui);
  ASSERT_TRUE(gui.drew("button", kPeople[2].name)) << "still drawn, under the window";
  const engine::ScriptedGui::Item* top = gui.pressedAt(centre);
  ASSERT_NE(top, nullptr);
  // The layer is compared with the panel's window id, so whichever item of the panel lies at that
  // point will do.
  EXPECT_EQ(top->layer, ui->skillRenderer.windowId());
}

}  // namespace
