// Hero saves with the real swordsman and item table: creating, listing and removing heroes,
// the full round trip of a hero's numbers, bag and worn items, damaged saves, and spawning
// with "ResetEveryRound".
#include <gtest/gtest.h>

#include <algorithm>

#include "adventure/character/character_status.h"
#include "adventure/items/character_inventory.h"
#include "adventure/items/character_starter_item.h"
#include "adventure/saves/character_spawner.h"
#include "adventure/saves/player_save.h"
#include "engine/log.h"
#include "support/game_harness.h"

namespace {

using adventure::CharacterInventory;
using adventure::CharacterStatus;
using adventure::PlayerSave;

// Runs hero saves on heroes copied from one inactive template, with the harness's settings store
// holding the save. hero() makes a live copy with the starter kit, NewCharacter() writes its
// values under keys that end in its name, and Load() on another copy reads them back, so a round
// trip compares two separate objects. Damaged and incomplete saves are made by overwriting single
// keys between the two. The last test goes through the spawner instead, where two settings decide
// between kit and save.
class HeroSave : public testing::Test {
 protected:
  void SetUp() override {
    // The ground box is 1 high and centred at -0.5, so its top is at 0, the height at which the
    // heroes are placed.
    g.loadJson(R"({"objects": [{"prefab": "items/item_manager"},
        {"name": "Ground", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [40, 1, 40]}},
        {"prefab": "heroes/swordsman", "overrides": {"name": "Template", "active": false}},
        {"name": "Spawn", "position": [2, 0, 3], "components": [{"type": "CharacterSpawner"}]}]})");
    g.step();
  }
  /// A fresh swordsman from the template (its starter kit given at its start).
  engine::GameObject& hero(const std::string& name) {
    engine::GameObject* h = g.engine.scene().instantiate(g.get("/Template"), {0, 0, 0});
    h->setActive(true);
    h->setName(name);
    // The status name is the one that picks the save: the round trip below changes only this name
    // and then loads Ann's values.
    h->getComponent<CharacterStatus>()->Name = name;
    // The kit is given during this frame; without it a test would read or save a bag that does not
    // hold the kit yet.
    g.step();
    return *h;
  }
  static PlayerSave& save(engine::GameObject& h) { return *h.getComponent<PlayerSave>(); }
  static CharacterStatus& status(engine::GameObject& h) {
    return *h.getComponent<CharacterStatus>();
  }
  static CharacterInventory& bag(engine::GameObject& h) {
    return *h.getComponent<CharacterInventory>();
  }
  testing_support::GameHarness g;
};

TEST_F(HeroSave, CreatingAnnListsHerAndWritesEveryKeyWithTheStarterKit) {
  auto& ann = hero("Ann");
  ASSERT_TRUE(save(ann).NewCharacter("Ann"));
  EXPECT_EQ(g.s("GAME_CHARACTER"), "Ann|");
  EXPECT_FALSE(g.s("SAVEDATE_Ann").empty());
  for (const char* key :
       {"STR", "AGI", "INT", "LEVEL", "EXP", "EXPmax", "HP", "SP", "POINT", "MODELINDEX", "MONEY"})
    EXPECT_TRUE(g.prefs.has(std::string(key) + "_Ann")) << key;
  EXPECT_EQ(g.i("STR_Ann"), status(ann).STR);
  // Items 1 and 2, one of each. The two lists are matched by place, and every entry ends with a
  // comma, the last one too.
  EXPECT_EQ(g.s("ItemsIndex_Ann"), "1,2,") << "the swordsman's kit";
  EXPECT_EQ(g.s("ItemsNum_Ann"), "1,1,");
  // The percent sign divides the worn item indices from their True and False flags.
  EXPECT_NE(g.s("ItemsEqIndex_Ann").find("%"), std::string::npos);
}

TEST_F(HeroSave, ASecondAnnAnEmptyNameAndANameWithABarChangeNothing) {
  auto& ann = hero("Ann");
  ASSERT_TRUE(save(ann).NewCharacter("Ann"));
  const int str = g.i("STR_Ann");
  auto& other = hero("Other");
  // A strength that differs from the saved one, so a refused save that still wrote under Ann's
  // name would show in STR_Ann.
  status(other).STR = str + 5;
  EXPECT_FALSE(save(other).NewCharacter("Ann"));
  EXPECT_FALSE(save(other).NewCharacter(""));
  // The bar separates names in the hero list, so "Bo|b" would read back as two heroes, Bo and b.
  EXPECT_FALSE(save(other).NewCharacter("Bo|b"));
  EXPECT_EQ(g.s("GAME_CHARACTER"), "Ann|");
  EXPECT_EQ(g.i("STR_Ann"), str);
  EXPECT_EQ(status(other).Name, "Other");
}

TEST_F(HeroSave, RemovingBobUnlistsOnlyHimAndKeepsHisKeys) {
  for (const char* n : {"Ann", "Bob", "Cid"}) ASSERT_TRUE(save(hero(n)).NewCharacter(n));
  EXPECT_EQ(g.s("GAME_CHARACTER"), "Ann|Bob|Cid|");
  // A new copy, not the object that made the save: removal goes by the name.
  auto& bob = hero("Bob");
  EXPECT_TRUE(save(bob).RemoveCharacter());
  EXPECT_EQ(g.s("GAME_CHARACTER"), "Ann|Cid|");
  EXPECT_FALSE(g.s("SAVEDATE_Bob").empty());
  EXPECT_FALSE(save(bob).RemoveCharacter()) << "no longer listed";
}

TEST_F(HeroSave, AFullBagAndWornItemsComeBackExactly) {
  auto& ann = hero("Ann");
  auto& inv = bag(ann);
  for (int item : {3, 6, 0}) inv.AddItem(item, 1);  // helmet, armour, bow (replaces the sword)
  inv.AddItem(4, 3);                                // potions
  inv.AddItem(7, 2);                                // keys
  inv.AddItem(11, 5);                               // pelts
  inv.AddItem(1, 1);                                // a second sword in the sword's stack
  inv.Money = 123;
  status(ann).STR = 7;
  status(ann).LEVEL = 4;
  status(ann).EXP = 33;
  status(ann).EXPmax = 200;
  status(ann).StatusPoint = 2;
  g.step();
  // Slots and worn text are copied before saving and compared with the second hero afterwards, so
  // the check does not depend on what Ann does later.
  const auto slots = inv.ItemSlots;
  const std::string worn = inv.GetItemEquipCharData();
  ASSERT_TRUE(save(ann).NewCharacter("Ann"));

  // This hero starts with a kit of its own, which the load must replace and not add to; otherwise
  // the slots below would differ.
  auto& back = hero("Someone");
  status(back).Name = "Ann";
  ASSERT_TRUE(save(back).Load());
  g.step();
  EXPECT_EQ(bag(back).ItemSlots, slots);
  EXPECT_EQ(bag(back).GetItemEquipCharData(), worn);
  EXPECT_EQ(bag(back).Money, 123);
  EXPECT_EQ(status(back).STR, 7);
  EXPECT_EQ(status(back).LEVEL, 4);
  EXPECT_EQ(status(back).EXP, 33);
  EXPECT_EQ(status(back).EXPmax, 200);
  EXPECT_EQ(status(back).StatusPoint, 2);
  EXPECT_EQ(bag(back).GetItemNum(4), 3) << "three potions are one stack of three";
  // Counts slots, not pieces: the total of three above would also be reached by three slots of one
  // potion.
  EXPECT_EQ(std::count_if(slots.begin(), slots.end(), [](auto& s) { return s.Index == 4; }), 1);
  // The worn items are on the figure again: one copy on each point worn.
  int wornPoints = 0, shown = 0;
  for (std::size_t k = 0; k < bag(back).ItemEmbedSlot.size(); ++k) {
    wornPoints += bag(back).ItemsEquiped[k].Active;
    // A point counts as shown only with exactly one child, so an item put on twice fails the
    // comparison just as a missing one does.
    if (auto* point = bag(back).ItemEmbedSlot[k].get()) shown += point->children().size() == 1;
  }
  // Helmet, armour and bow make at least three. Without this check, a load that wore nothing would
  // pass as 0 equal to 0.
  EXPECT_GE(wornPoints, 3);
  EXPECT_EQ(shown, wornPoints);
  EXPECT_TRUE(bag(back).IsArmed);
}

TEST_F(HeroSave, WithoutTheWornKeyTheNumbersLoadAndTheTemplatesBagStays) {
  auto& ann = hero("Ann");
  bag(ann).AddItem(4, 3);
  status(ann).STR = 9;
  ASSERT_TRUE(save(ann).NewCharacter("Ann"));
  g.prefs.setString("ItemsEqIndex_Ann", "");  // as an older save that never wrote it
  auto& back = hero("Ann");
  // The kit has no potions but Ann's saved bag has three, so equal slots after the load prove that
  // the saved bag was left aside while STR still came through as 9.
  const auto kit = bag(back).ItemSlots;
  ASSERT_TRUE(save(back).Load());
  EXPECT_EQ(status(back).STR, 9);
  EXPECT_EQ(bag(back).ItemSlots, kit);
}

TEST_F(HeroSave, ADamagedSaveLoadsWhatItCanSaysSoOnceAndLeavesTheOthersAlone) {
  ASSERT_TRUE(save(hero("Ann")).NewCharacter("Ann"));
  auto& bob = hero("Bob");
  bag(bob).AddItem(4, 2);
  ASSERT_TRUE(save(bob).NewCharacter("Bob"));
  const std::string bobItems = g.s("ItemsIndex_Bob");
  // Only the first entry survives: 1 pairs with count 1, "zz" is no number and uses up the second
  // count, and 4 and 99 have no count left.
  g.prefs.setString("ItemsIndex_Ann", "1,zz,4,99,");
  g.prefs.setString("ItemsNum_Ann", "1,1,");
  g.prefs.setString("ItemsEqIndex_Ann", "1,x,%True,True,");
  // Capturing starts after both saves were made, so the lines counted below come from Ann's new
  // copy and her load.
  engine::LogCapture log;
  auto& ann = hero("Ann");
  ASSERT_TRUE(save(ann).Load());
  EXPECT_EQ(bag(ann).ItemSlots, (std::vector<adventure::ItemSlot>{{1, 1, true}}));
  // Several entries are bad, in the bag and in the worn text, yet they must be reported together
  // in a single line.
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.find("save of Ann") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(log.contains("damaged item entries skipped"));
  auto& bob2 = hero("Bob");
  ASSERT_TRUE(save(bob2).Load());
  EXPECT_EQ(bag(bob2).GetItemNum(4), 2);
  EXPECT_EQ(g.s("ItemsIndex_Bob"), bobItems);
}

TEST_F(HeroSave, AHeroWithoutASaveKeepsTheTemplatesValues) {
  auto& h = hero("Nobody");
  const int str = status(h).STR;
  g.prefs.setInt("STR_Nobody", 40);  // a stray key without SAVEDATE
  // A refused load must change nothing, so the stray 40 may not reach the hero.
  EXPECT_FALSE(save(h).Load());
  EXPECT_EQ(status(h).STR, str);
}

TEST_F(HeroSave, ResetEveryRoundGivesTheFirstSpawnTheKitAndLaterSpawnsTheSave) {
  auto& ann = hero("Ann");
  bag(ann).AddItem(4, 3);
  ASSERT_TRUE(save(ann).NewCharacter("Ann"));
  g.engine.scene().destroy(ann);
  g.step();
  auto& tmpl = g.get("/Template");
  // The spawned hero is a copy of the template, so naming the template Ann is what leads the copy
  // to Ann's save.
  tmpl.getComponent<CharacterStatus>()->Name = "Ann";
  auto& spawner = g.component<adventure::CharacterSpawner>("/Spawn");
  struct Case {
    const char* reset;
    const char* temp;
    bool fromSave;
  };
  // Only "True" with an empty PlayerTemp gives the kit. With "Ann" in PlayerTemp the round counts
  // as already begun for her, and "False" uses the save whatever the round.
  for (const Case& c :
       {Case{"True", "", false}, Case{"True", "Ann", true}, Case{"False", "", true}}) {
    g.prefs.setString("ResetEveryRound", c.reset);
    g.prefs.setString("PlayerTemp", c.temp);
    engine::GameObject* h = spawner.Spawn(&tmpl);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(spawner.Spawn(&tmpl), nullptr) << "one local player at a time";
    g.step();
    // Potions tell the two apart: the save holds three, the kit none.
    EXPECT_EQ(bag(*h).GetItemNum(4), c.fromSave ? 3 : 0) << c.reset << " '" << c.temp << "'";
    // The starter component has to be off when the save is used, or the kit would come on top of
    // the saved bag.
    EXPECT_EQ(h->getComponent<adventure::CharacterStarterItem>()->Active, !c.fromSave);
    EXPECT_EQ(status(*h).Name, "Ann");
    // The hero must be gone before the next row, since Spawn() returns nullptr while a local
    // player exists, as checked above.
    g.engine.scene().destroy(*h);
    g.step();
  }
}

}  // namespace
