// A headless game for item tests: a small item table with its own worn models and effects,
// a hero with two attachment points and a purse, on a ground box.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "adventure/character/character_status.h"
#include "adventure/items/character_inventory.h"
#include "support/game_harness.h"
#include "support/temp_assets.h"

namespace adventure_test {

/// Item indices of the test table.
enum TestItem {
  Sword = 0,
  Shield = 1,
  Potion = 2,
  Key = 3,
  Axe = 4,
  Bow = 5,
  Ring = 6,
  BadSlot = 7
};

/// The private asset folder: worn models, the potion effect, an arrow and loot.
class ItemAssets {
 public:
  ItemAssets();
  testing_support::TempAssets assets;
};

class ItemWorld : public ItemAssets, public testing_support::GameHarness {
 public:
  ItemWorld() : GameHarness(assets.root()) {}
  /// A character with an inventory: "Hero" is the local player (PlayerManager), others not.
  static std::string hero(const std::string& name, float x, float z, bool player = true,
                          const std::string& status = "{}", const std::string& inventory = "{}");
  /// Loads the ground, the item table and `objects` (comma-separated object definitions).
  void world(const std::string& objects);

  adventure::CharacterInventory& inv(const std::string& n = "Hero") {
    return component<adventure::CharacterInventory>(n);
  }
  adventure::CharacterStatus& status(const std::string& n = "Hero") {
    return component<adventure::CharacterStatus>(n);
  }
  /// Names of the live objects worn at attachment point `point` of the character.
  std::string wornAt(const std::string& who, const std::string& point);
};

class ItemScene : public testing::Test, public ItemWorld {};

}  // namespace adventure_test
