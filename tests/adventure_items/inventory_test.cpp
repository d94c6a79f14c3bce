// The bag and the purse: stacking, removing, using, the queries, buying and selling, and the
// starter kit.
#include <gtest/gtest.h>

#include <limits>

#include "adventure/items/character_starter_item.h"
#include "adventure/items/item_manager.h"
#include "item_fixture.h"

namespace {

using adventure::ItemSlot;
using adventure_test::ItemScene;
using namespace adventure_test;

class Bag : public ItemScene {
 protected:
  void SetUp() override {
    world(hero("Hero", 0, 0));
    step();
  }
  std::vector<ItemSlot> bag() { return inv().ItemSlots; }
};

TEST_F(Bag, StacksByItemInTheOrderOfFirstAcquisition) {
  struct Add {
    int index, num;
  };
  struct Case {
    std::vector<Add> adds;
    std::vector<ItemSlot> bag;
  };
  const Case cases[] = {
      {{{Key, 1}, {Key, 2}}, {{Key, 3, true}}},
      {{{Potion, 1}, {Key, 1}, {Potion, 5}}, {{Potion, 6, true}, {Key, 1, true}}},
      {{{Ring, 999}, {Ring, 1}}, {{Ring, 1000, true}}},  // no limit of its own
      {{{Key, std::numeric_limits<int>::max() - 1}, {Key, 5}},
       {{Key, std::numeric_limits<int>::max(), true}}},      // stops at the largest count
      {{{-1, 1}, {99, 2}}, {{-1, 1, true}, {99, 2, true}}},  // not items: kept, never used
  };
  for (const Case& c : cases) {
    inv().RemoveAllItem();
    for (const Add& a : c.adds) inv().AddItem(a.index, a.num);
    EXPECT_EQ(bag(), c.bag);
  }
}

TEST_F(Bag, RemovingTakesFromTheFirstStackAndDropsAnEmptyOne) {
  struct Case {
    int start;   // pieces of the potion in the bag
    int remove;  // pieces removed by item index
    int left;    // 0: the stack is gone
  };
  for (const Case c : {Case{3, 1, 2}, Case{3, 3, 0}, Case{3, 5, 0}, Case{1, 1, 0}}) {
    inv().RemoveAllItem();
    inv().AddItem(Key, 1);
    inv().AddItem(Potion, c.start);
    inv().RemoveItem(Potion, c.remove);
    EXPECT_EQ(inv().GetItemNum(Potion), c.left) << c.start << "-" << c.remove;
    EXPECT_EQ(bag().size(), c.left > 0 ? 2u : 1u);
    EXPECT_EQ(bag()[0].Index, Key);
  }
  inv().RemoveItem(Axe, 1);  // not in the bag: nothing
  EXPECT_EQ(bag().size(), 1u);
}

TEST_F(Bag, RemovingFromAStackNeedsThatManyPieces) {
  inv().AddItem(Potion, 2);
  inv().RemoveItem(inv().ItemSlots[0], 3);  // more than there are: count unchanged
  EXPECT_EQ(inv().GetItemNum(Potion), 2);
  inv().RemoveItem(inv().ItemSlots[0], 2);
  EXPECT_TRUE(bag().empty());
}

TEST_F(Bag, QueriesReadTheFirstStackOfAnItem) {
  inv().AddItem(Key, 2);
  inv().AddItem(Potion, 1);
  inv().ItemSlots.push_back({Ring, 0, true});  // an emptied stack, as a save may hold
  EXPECT_EQ(inv().GetItemNum(Potion), 1);
  EXPECT_EQ(inv().FindNumberFromItem(Key), 2);
  EXPECT_EQ(inv().GetItemNum(Axe), 0);
  EXPECT_EQ(inv().FindSlotIndexFromItem(Potion), 1);
  EXPECT_EQ(inv().FindSlotIndexFromItem(Ring), -1);
  EXPECT_EQ(inv().FindSlotIndexFromItem(Axe), -1);
  EXPECT_TRUE(inv().IsExist(Key));
  EXPECT_FALSE(inv().IsExist(Ring));
  ASSERT_NE(inv().GetItemFromSlot(1), nullptr);
  EXPECT_EQ(inv().GetItemFromSlot(1)->Name, "Potion");
  EXPECT_EQ(inv().GetItemFromSlot(2), nullptr);  // empty stack
  EXPECT_EQ(inv().GetItemFromSlot(3), nullptr);  // past the bag
  EXPECT_EQ(inv().GetItemFromSlot(-1), nullptr);
  step();
  EXPECT_EQ(inv().ItemCount, 3);
}

TEST_F(Bag, UsingAPotionHealsAndTheLastOneLeavesTheBag) {
  status().HP = 5;
  inv().AddItem(Potion, 2);
  inv().UseItem(inv().ItemSlots[0]);
  EXPECT_EQ(inv().GetItemNum(Potion), 1);
  step();
  EXPECT_EQ(status().HP, 15);  // HPheal 10 (regeneration waits a second)
  ASSERT_NE(find("Healing"), nullptr);
  EXPECT_EQ(find("Healing")->parent(), &get("Hero"));
  inv().UseItem(inv().ItemSlots[0]);
  EXPECT_FALSE(inv().IsExist(Potion));
  EXPECT_TRUE(bag().empty());
  step();
  // 15 + 10 is clipped to HPmax (20) at the end of the frame.
  EXPECT_EQ(status().HP, status().HPmax);
  run(3.1);
  EXPECT_EQ(find("Healing"), nullptr);  // the effects remove themselves after 3 s
}

TEST_F(Bag, UsingNeedsAPieceAndAPrefab) {
  ItemSlot none{Potion, 0, true};
  inv().UseItem(none);
  inv().AddItem(Key, 1);  // no prefab: cannot be used
  inv().UseItem(inv().ItemSlots[0]);
  step();
  EXPECT_EQ(find("Healing"), nullptr);
  EXPECT_EQ(inv().GetItemNum(Key), 1);
}

TEST_F(Bag, BuyingNeedsThePriceInThePurse) {
  struct Case {
    int money;
    bool bought;
    int left;
  };
  for (const Case c : {Case{10, true, 0}, Case{9, false, 9}, Case{25, true, 15}}) {
    inv().RemoveAllItem();
    inv().Money = c.money;
    EXPECT_EQ(inv().BuyItem(Potion), c.bought) << c.money;
    EXPECT_EQ(inv().Money, c.left);
    EXPECT_EQ(inv().GetItemNum(Potion), c.bought ? 1 : 0);
  }
  inv().Money = 100;
  EXPECT_FALSE(inv().BuyItem(42));  // not in the table
  EXPECT_EQ(inv().Money, 100);
  EXPECT_EQ(adventure::buyLabel(30), "- 30$");
  EXPECT_EQ(adventure::sellLabel(30), "+ 30$");
}

TEST_F(Bag, SellingPaysTheFullPricePerPiece) {
  inv().Money = 0;
  inv().AddItem(Key, 1);
  inv().AddItem(Potion, 2);
  EXPECT_TRUE(inv().SellItem(1));
  EXPECT_EQ(inv().Money, 10);
  EXPECT_EQ(inv().GetItemNum(Potion), 1);
  EXPECT_TRUE(inv().SellItem(1));
  EXPECT_EQ(inv().Money, 20);
  EXPECT_EQ(bag().size(), 1u);
  EXPECT_FALSE(inv().SellItem(1));  // no such bag position any more
  inv().ItemSlots.push_back({Ring, 0, true});
  EXPECT_FALSE(inv().SellItem(1));  // an empty stack sells nothing
  inv().ItemSlots.push_back({-1, 1, true});
  EXPECT_FALSE(inv().SellItem(2));  // not an item
  EXPECT_EQ(inv().Money, 20);
}

class Kit : public ItemScene {};

TEST_F(Kit, ReplacesTheBagWithOnePieceOfEachItemAndWearsTheWearables) {
  world(
      hero("Hero", 0, 0, true, "{}", R"({"ItemSlots": [{"Index": 3, "Num": 4, "Active": true}]})"));
  get("Hero").addComponent<adventure::CharacterStarterItem>().StarterItem = {Sword, Potion, -1};
  step();
  EXPECT_EQ(inv().ItemSlots,
            (std::vector<ItemSlot>{{Sword, 1, true}, {Potion, 1, true}, {-1, 1, true}}));
  EXPECT_EQ(wornAt("Hero", "Hand"), "Sword");
}

TEST_F(Kit, SwitchedOffLeavesTheBagAlone) {
  world(
      hero("Hero", 0, 0, true, "{}", R"({"ItemSlots": [{"Index": 3, "Num": 4, "Active": true}]})"));
  auto& kit = get("Hero").addComponent<adventure::CharacterStarterItem>();
  kit.StarterItem = {Sword};
  kit.Active = false;  // a hero whose save was loaded
  step();
  EXPECT_EQ(inv().ItemSlots, (std::vector<ItemSlot>{{Key, 4, true}}));
}

}  // namespace
