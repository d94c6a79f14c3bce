// Wearing: one item per attachment point, the models shown on the body, the bonuses added and
// removed every frame, the worn-items text peers mirror, and the missiles of ranged weapons.
#include <gtest/gtest.h>

#include "adventure/character/character_attack.h"
#include "adventure/character/missile_base.h"
#include "adventure/common/network_role.h"
#include "item_fixture.h"

namespace {

using adventure::ItemSlot;
using namespace adventure_test;

// Follows an item from the bag to the body and on to the hero's numbers. Adding, removing or
// mirroring items changes the inventory's entries, and the tests then step a frame before they
// look at the models under Hand and Offhand and at the bonuses in the status. The same entries are
// written out as a text, which another copy of the hero reads to wear the same things. The last
// test plugs in a network role that records what the owning peer sends.
class Wearing : public ItemScene {
 protected:
  void SetUp() override {
    // The later sums rest on these stats: base damage 1, base defence 1, and 2 points each of
    // strength and agility.
    world(hero("Hero", 0, 0, true, R"({"STR": 2, "AGI": 2, "BaseDamage": 1, "BaseDefend": 1})"));
    step();
  }
  // Point 0 is the hand and point 1 the offhand. The index is not checked, so point must be below
  // the size of ItemsEquiped.
  const ItemSlot& wornEntry(int point) {
    return inv().ItemsEquiped[static_cast<std::size_t>(point)];
  }
};

TEST_F(Wearing, OneEmptyEntryPerAttachmentPoint) {
  ASSERT_EQ(inv().ItemsEquiped.size(), 2u);
  // Index 0 is also the sword's index, so it is the false flag, not the index, that marks a point
  // as empty.
  EXPECT_EQ(wornEntry(0), (ItemSlot{0, 0, false}));
  EXPECT_EQ(inv().GetItemEquipCharData(), "0,0,|False,False,");
}

TEST_F(Wearing, TheFirstPieceIsPutOnAndShownAtItsPointWithItsOwnScale) {
  inv().AddItem(Sword, 1);
  inv().AddItem(Shield, 1);
  step();
  EXPECT_EQ(wornAt("Hero", "Hand"), "Sword");
  EXPECT_EQ(wornAt("Hero", "Offhand"), "Shield");
  engine::GameObject& sword = *get("Hero/Hand").children()[0];
  EXPECT_EQ(sword.transform().localScale(), glm::vec3(1, 2, 1));
  EXPECT_NEAR(glm::length(sword.transform().position() - get("Hero/Hand").transform().position()),
              0.0f, 1e-4f);
  EXPECT_EQ(inv().GetItemEquipCharData(), "0,1,|True,True,");
}

// Being put on automatically depends on the item being new to the bag. The axe is new and takes
// the hand; the second sword joins a stack already carried, so the axe stays.
TEST_F(Wearing, ANewItemReplacesWhatItsPointHeldButMorePiecesDoNot) {
  inv().AddItem(Sword, 1);
  inv().AddItem(Axe, 1);  // first axe: replaces the sword on the hand
  step();
  EXPECT_EQ(wornAt("Hero", "Hand"), "Axe");
  EXPECT_EQ(wornEntry(0).Index, Axe);
  EXPECT_TRUE(inv().CheckEquiped({Axe, 0, false}));  // by item, whatever the stack
  // The sword is still carried, and the slot passed in even has its flag set, but the answer comes
  // from what is worn.
  EXPECT_FALSE(inv().CheckEquiped({Sword, 1, true}));
  inv().AddItem(Sword, 1);  // a second sword only adds to the stack
  step();
  EXPECT_EQ(wornAt("Hero", "Hand"), "Axe");
  EXPECT_EQ(inv().GetItemNum(Sword), 2);
}

TEST_F(Wearing, ItemsThatCannotBeWornAreCarriedOnly) {
  for (int index : {int{Key}, int{Potion}, int{Ring}, int{BadSlot}, -1, 42})
    inv().AddItem(index, 1);
  step();
  // The bag takes all six, even -1 and 42, so bad indices have to be stopped at wearing, not at
  // adding.
  EXPECT_EQ(inv().ItemSlots.size(), 6u);
  EXPECT_EQ(wornAt("Hero", "Hand"), "");
  EXPECT_EQ(wornAt("Hero", "Offhand"), "");
  EXPECT_EQ(inv().GetItemEquipCharData(), "0,0,|False,False,");
  EXPECT_EQ(status().DefendInventory, 0);
}

TEST_F(Wearing, WornItemsAddTheirBonusesAndTheWeaponItsReachAndSpeed) {
  inv().AddItem(Sword, 1);
  inv().AddItem(Shield, 1);
  step();
  EXPECT_TRUE(inv().IsArmed);
  EXPECT_EQ(status().DamageInventory, 5);
  EXPECT_EQ(status().DefendInventory, 3);
  // Base 1, plus 2 for each of 2 strength points, plus 5 from the sword: 10.
  EXPECT_EQ(status().Damage, 1 + 2 * 2 + 5);  // in the same frame: the inventory ticks first
  EXPECT_EQ(status().Defend, 1 + 3);
  EXPECT_FLOAT_EQ(status().PrimaryWeaponDistance, 2.5f);
  EXPECT_FLOAT_EQ(status().AttackSpeedInventory, 1.2f);
  // The weapon's 1.2 plus 0.02 for each of 2 agility points.
  EXPECT_FLOAT_EQ(status().AttackSpeed, 1.24f);
  ASSERT_EQ(component<adventure::CharacterAttack>("Hero").SoundHit.size(), 1u);
  EXPECT_EQ(component<adventure::CharacterAttack>("Hero").SoundHit[0].get(),
            &get("Hero/Hand/Sword/Clang"));  // the worn copy's own sound
}

TEST_F(Wearing, TakingOffRemovesTheBonusesAndKeepsTheLastWeaponsReach) {
  inv().AddItem(Sword, 1);
  inv().AddItem(Shield, 1);
  step();
  inv().UnEquipItem({Sword, 1, true});
  step();
  EXPECT_EQ(wornAt("Hero", "Hand"), "");
  EXPECT_FALSE(inv().IsArmed);
  EXPECT_EQ(status().DamageInventory, 0);
  // The bonuses are totalled afresh from what is still worn, so the shield's 3 remains while the
  // sword's 5 is gone.
  EXPECT_EQ(status().DefendInventory, 3);
  EXPECT_FLOAT_EQ(status().PrimaryWeaponDistance, 2.5f);  // stays as it was
  EXPECT_FLOAT_EQ(status().AttackSpeedInventory, 1.0f);
  EXPECT_EQ(inv().GetItemNum(Sword), 1);  // still in the bag
  inv().UnEquipAll();
  step();
  EXPECT_EQ(wornAt("Hero", "Offhand"), "");
  EXPECT_EQ(status().DefendInventory, 0);
  // Taking off clears the flags but leaves the indices behind, so a reader must check the flag
  // before using an index.
  EXPECT_EQ(inv().GetItemEquipCharData(), "0,1,|False,False,");
}

TEST_F(Wearing, WithoutAWeaponTheAttackSpeedIsOnePlusAgility) {
  struct Case {
    int agi;
    float speed;
  };
  // Each agility point adds 0.02 to a speed of 1: 10 points give 1.2 and 25 give 1.5. With 40 the
  // sum would be 1.8, but it is held at 1.5.
  for (const Case c : {Case{2, 1.04f}, Case{10, 1.2f}, Case{25, 1.5f}, Case{40, 1.5f}}) {
    status().AGI = c.agi;
    step();
    EXPECT_FLOAT_EQ(status().AttackSpeedInventory, 1.0f);
    EXPECT_FLOAT_EQ(status().AttackSpeed, c.speed) << c.agi;
  }
}

// The second sword stays in the bag and is not put on in place of the one sold.
TEST_F(Wearing, SellingOrUsingOnePieceOfAWornStackTakesItOff) {
  inv().AddItem(Sword, 2);
  step();
  ASSERT_EQ(wornAt("Hero", "Hand"), "Sword");
  ASSERT_TRUE(inv().SellItem(0));
  step();
  EXPECT_EQ(inv().GetItemNum(Sword), 1);
  EXPECT_EQ(wornAt("Hero", "Hand"), "");
  EXPECT_EQ(status().DamageInventory, 0);
}

TEST_F(Wearing, RemovingEverythingTakesEverythingOff) {
  inv().AddItem(Sword, 1);
  inv().AddItem(Shield, 1);
  inv().AddItem(Potion, 3);
  inv().RemoveAllItem();
  step();
  EXPECT_TRUE(inv().ItemSlots.empty());
  // The joined names are empty only when both points are.
  EXPECT_EQ(wornAt("Hero", "Hand") + wornAt("Hero", "Offhand"), "");
  EXPECT_EQ(status().DamageInventory + status().DefendInventory, 0);
}

TEST_F(Wearing, AnotherCopyOfTheHeroWearsWhatTheTextSays) {
  loadJson("{\"objects\": [" + hero("Copy", 5, 0, false) + "]}");
  inv().AddItem(Axe, 1);
  inv().AddItem(Shield, 1);
  inv("Copy").AddItem(Sword, 1);
  step();
  // The text is handed over directly, with no network role in play. It replaces the sword the copy
  // had put on by itself.
  inv("Copy").ReadItemEquipCharData(inv().GetItemEquipCharData());
  step();
  EXPECT_EQ(wornAt("Copy", "Hand"), "Axe");
  EXPECT_EQ(wornAt("Copy", "Offhand"), "Shield");
  EXPECT_EQ(inv("Copy").GetItemEquipCharData(), "4,1,|True,True,");
  EXPECT_EQ(inv("Copy").GetItemNum(Sword), 1);  // bags are never mirrored
  // The axe's index is still there, but its false flag takes it off.
  inv("Copy").ReadItemEquipCharData("4,1,|False,True,");
  step();
  EXPECT_EQ(wornAt("Copy", "Hand"), "");
  // Indices and flags pair up by position. The first index is not a number, so the hand gets
  // nothing, and the third pair has no point to go to, so the list must not grow.
  inv("Copy").ReadItemEquipCharData("junk,7,9,|True,True,True,");  // bad index, 3rd point absent
  step();
  EXPECT_EQ(wornAt("Copy", "Hand"), "");
  EXPECT_EQ(inv("Copy").ItemsEquiped.size(), 2u);
}

TEST_F(Wearing, OfflineTheOwnerIgnoresInventoryUpdates) {
  inv().AddItem(Sword, 1);
  // If this were obeyed, the sword would come off and a shield would go on. The text is not even
  // kept, as the empty EquipCharDataTemp below shows.
  inv().InventoryUpdate("0,1,|False,True,");
  step();
  EXPECT_EQ(wornAt("Hero", "Hand"), "Sword");
  EXPECT_EQ(inv().EquipCharDataTemp, "");
}

TEST_F(Wearing, ARangedWeaponLaunchesItsMissileWithItsOwnDamage) {
  inv().AddItem(Bow, 1);
  step();
  EXPECT_TRUE(inv().IsArmed);
  EXPECT_EQ(status().PrimaryWeaponType, adventure::WeaponType::Ranged);
  // Launches directly, without an attack. No frame runs before the checks, so the arrow is still
  // at the hand it started from.
  inv().InventoryRangeOption();
  engine::GameObject* arrow = find("Arrow");
  ASSERT_NE(arrow, nullptr);
  auto& missile = *arrow->getComponent<adventure::MissileBase>();
  EXPECT_EQ(missile.Damage, 6);
  EXPECT_EQ(missile.Owner.get(), &get("Hero"));
  EXPECT_NEAR(glm::length(arrow->transform().position() - get("Hero/Hand").transform().position()),
              0.0f, 1e-4f);
}

}  // namespace

namespace {

/// A co-op game seen from the peer that owns "Hero": records what it sends.
class OwnerOfHero : public adventure::NetworkRole {
 public:
  bool networked() const override { return true; }
  // Ownership goes by name, so an object called "Copy" counts as belonging to another peer.
  bool owns(const engine::GameObject& o) const override { return o.name() == "Hero"; }
  void send(const engine::GameObject& o, std::string_view name, adventure::RpcMode mode,
            const adventure::RpcArgs& args) override {
    if (name != "InventoryUpdate") return;  // the characters' own calls are not ours
    // One line per call: object, call, mode and text. Any mode but Others is written as "?", which
    // makes the comparison in the test fail. The first argument must be a string, otherwise
    // std::get throws.
    sent.push_back(o.name() + " " + std::string(name) + " " +
                   (mode == adventure::RpcMode::Others ? "others " : "? ") +
                   std::get<std::string>(args.at(0)));
  }
  std::vector<std::string> sent;
};

TEST_F(Wearing, InACoopGameTheOwnerSendsItsWornItemsEveryFrameAndCopiesFollow) {
  OwnerOfHero role;
  engine.provide<adventure::NetworkRole>(role);
  loadJson("{\"objects\": [" + hero("Copy", 5, 0, false) + "]}");
  inv().AddItem(Sword, 1);
  // Two frames give exactly two sends. The copy is stepped as well but adds none, because this
  // peer does not own it.
  step(2);
  ASSERT_EQ(role.sent.size(), 2u);  // from the owned hero only, every frame
  EXPECT_EQ(role.sent[1], "Hero InventoryUpdate others 0,0,|True,False,");
  // The role records and delivers nothing, so the test plays the network and hands the text to the
  // copy itself.
  inv("Copy").InventoryUpdate("0,0,|True,False,");
  step();
  EXPECT_EQ(wornAt("Copy", "Hand"), "Sword");
  // Unlike the offline owner, a copy in a networked game keeps the text it received.
  EXPECT_EQ(inv("Copy").EquipCharDataTemp, "0,0,|True,False,");
  inv("Copy").InventoryUpdate("0,0,|False,False,");
  step();
  EXPECT_EQ(wornAt("Copy", "Hand"), "");
}

}  // namespace
