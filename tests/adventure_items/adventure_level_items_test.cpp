// The adventure test level with its items: the heroes wear their starter kits on the figure,
// and the local player's hero walks over the gold and the potion and opens the locked chest
// with the key it picks up.
#include <gtest/gtest.h>

#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/controllers/markers.h"
#include "adventure/items/character_inventory.h"
#include "adventure/items/item_manager.h"
#include "adventure/items/loot_drops.h"
#include "support/game_harness.h"

namespace {

// The fixture is itself the harness, so tests call its lookups and steps directly. Setup loads the
// shipped test level and makes "Hero" the local player by adding a PlayerManager, then steps once
// before anything is checked. From there the tests either read what the figures wear or steer the
// hero by movement and attack calls, frame by frame, and check the inventory, the status and which
// scene objects are gone or new.
class LevelItems : public testing::Test, public testing_support::GameHarness {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load("adventure_test"));
    get("Hero").addComponent<adventure::PlayerManager>();
    step();
  }
  adventure::CharacterInventory& inv() { return component<adventure::CharacterInventory>("Hero"); }
  /// Walks the hero towards the object until it is gone or `seconds` have passed.
  void walkOnto(const std::string& name, double seconds = 8.0) {
    auto& hero = component<adventure::CharacterSystem>("Hero");
    // Ends early once the object is gone, as a pickup is when taken. The default of 8 seconds
    // allows 480 frames; running out is not reported, so callers check the result themselves.
    for (int f = 0; f < static_cast<int>(seconds * 60) && find(name); ++f) {
      glm::vec3 to = get(name).transform().position();
      // Aims at the hero's own height, so an item lying higher or lower does not tilt the
      // movement.
      to.y = get("Hero").transform().position().y;
      hero.MoveToPosition(to, 1.0f);
      step();
    }
  }
  std::string wornAt(const std::string& path) {
    std::string names;
    for (engine::GameObject* c : get(path).children()) {
      // Objects already marked destroyed can still be listed as children and are skipped. Names
      // are joined with commas, so a second item in the same place makes the comparison with a
      // single name fail.
      if (!c->destroyed()) names += (names.empty() ? "" : ",") + c->name();
    }
    return names;
  }
};

TEST_F(LevelItems, TheTableHoldsThePotionAtIndexFourAndTheKitsItems) {
  auto* items = engine.scene().findFirst<adventure::ItemManager>();
  ASSERT_NE(items, nullptr);
  // Eight entries make index 7 valid, the item the chest test uses as its key.
  ASSERT_GE(items->Items.size(), 8u);
  EXPECT_EQ(items->Items[4].Name, "Healing Potion");
  EXPECT_EQ(items->Items[4].ItemType, adventure::ItemType::Edible);
  for (int kit : {0, 1, 2, 5, 6}) EXPECT_NE(items->wearable(kit), nullptr) << kit;
}

TEST_F(LevelItems, EveryHeroWearsItsStarterKitOnItsFigure) {
  EXPECT_EQ(wornAt("Hero/Figure/Body/ArmR/Weapon"), "Iron Sword");
  EXPECT_EQ(wornAt("Hero/Figure/Body/ArmL/Offhand"), "Wooden Shield");
  EXPECT_EQ(wornAt("Archer/Figure/Body/ArmR/Weapon"), "Hunting Bow");
  EXPECT_EQ(wornAt("Archer/Armour"), "Leather Armour");
  EXPECT_EQ(wornAt("Mage/Figure/Body/ArmR/Weapon"), "Oak Staff");
  EXPECT_EQ(component<adventure::CharacterInventory>("Mage").ItemSlots.size(), 2u);  // with -1
  auto& status = component<adventure::CharacterStatus>("Hero");
  EXPECT_TRUE(inv().IsArmed);
  EXPECT_EQ(status.DamageInventory, 4);
  EXPECT_EQ(status.DefendInventory, 2);
}

TEST_F(LevelItems, TheHeroWalksOverTheGoldAndThePotion) {
  // Remembered first, so the check is on the gain of 10 and not on the starting sum.
  const int money = inv().Money;
  ASSERT_NE(find("Gold Pickup"), nullptr);
  walkOnto("Gold Pickup");
  EXPECT_EQ(find("Gold Pickup"), nullptr);
  EXPECT_EQ(inv().Money, money + 10);
  auto& status = component<adventure::CharacterStatus>("Hero");
  // Lowered so that the healing is visible: from 5 to at least 25 is a gain of 20 or more. The
  // check is a lower bound because health may also regenerate during the walk.
  status.HP = 5;
  walkOnto("Potion Pickup");
  EXPECT_EQ(find("Potion Pickup"), nullptr);
  EXPECT_GE(status.HP, 25);
}

TEST_F(LevelItems, TheKeyFromTheFloorOpensTheLockedChest) {
  auto& chest = component<adventure::LockedChest>("Locked Chest");
  // The hero is passed as the one who strikes. The identical hit is repeated after the pickup, so
  // the key is the only thing that differs.
  chest.ApplayDamage(5, {}, &get("Hero"));
  EXPECT_FALSE(chest.actived);  // no key yet
  walkOnto("Key Pickup");
  ASSERT_EQ(inv().GetItemNum(7), 1);
  chest.ApplayDamage(5, {}, &get("Hero"));
  EXPECT_TRUE(chest.actived);
  // Opening uses the key up: the count goes from 1 back to 0.
  EXPECT_EQ(inv().GetItemNum(7), 0);
  EXPECT_NE(find("Battle Axe"), nullptr);  // its loot
}

TEST_F(LevelItems, TheHeroBreaksTheBarrelWithItsSword) {
  auto& hero = component<adventure::CharacterSystem>("Hero");
  const glm::vec3 barrel = get("Barrel").transform().position();
  // Walks for at most 600 frames and stops within 1.6 units of the barrel's centre, close enough
  // for the sword.
  for (int f = 0; f < 600 && glm::length(get("Hero").transform().position() - barrel) > 1.6f; ++f) {
    hero.MoveToPosition(barrel, 1.0f);
    step();
  }
  // Without a new target the hero would go on towards the barrel; its own position ends the walk.
  hero.MoveToPosition(get("Hero").transform().position(), 1.0f);  // stops there
  // Up to eight attacks with a second of game time after each, so one swing can play out before
  // the next; it ends as soon as the barrel is gone.
  for (int press = 0; press < 8 && find("Barrel"); ++press) {
    hero.Attack();
    run(1.0);
  }
  EXPECT_EQ(find("Barrel"), nullptr);
  EXPECT_NE(find("Broken Barrel"), nullptr);
}

}  // namespace
