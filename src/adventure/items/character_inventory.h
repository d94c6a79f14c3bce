// A character's bag of item stacks, its purse and the items worn at the attachment points of
// its body, with the damage, defence and weapon the worn items give it.
#pragma once

#include <string>
#include <vector>

#include "adventure/items/item_types.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class CharacterSystem;
class ItemManager;
class ItemInventory;

/// The bag, purse and worn items of a character.
class CharacterInventory : public engine::Component {
 public:
  std::vector<engine::ObjectRef> ItemEmbedSlot;  ///< the attachment points on the body
  std::vector<ItemSlot> ItemsEquiped;  ///< worn entry per attachment point (counts while Active)
  std::vector<ItemSlot> ItemSlots;     ///< the bag, in order of first acquisition
  int Money = 50;                      ///< the purse
  engine::ComponentRef<ItemManager> itemManager;          ///< the scene's item table
  bool IsArmed = false;                                   ///< a primary weapon is worn
  engine::ComponentRef<CharacterSystem> characterSystem;  ///< the owner's character
  int ItemCount = 0;                                      ///< stacks in the bag
  std::string EquipCharDataTemp;  ///< last worn-items text received from the network

  void awake() override;
  void update() override;

  /// Adds `num` to the first stack of the item, or appends a new stack and puts it on.
  void AddItem(int itemIndex, int num);
  /// Takes `num` off the first stack of the item (the stack leaves at 0); takes the item off.
  void RemoveItem(int itemIndex, int num);
  /// Takes `num` off this stack when it has that many (it leaves the bag at 0, when it is one
  /// of the bag's); takes the item off.
  void RemoveItem(ItemSlot& item, int num);
  /// Takes off everything worn from the bag and empties the bag.
  void RemoveAllItem();
  /// Puts the item on at its attachment point (copy of its worn prefab); others are ignored.
  void EquipItem(const ItemSlot& slot);
  /// Takes off whatever is worn at the item's attachment point.
  void UnEquipItem(const ItemSlot& slot);
  /// Takes off everything.
  void UnEquipAll();
  /// The item is worn: its attachment point's entry is active and holds the same item index.
  bool CheckEquiped(const ItemSlot& slot);
  /// Uses one piece: spawns the item's prefab on the character (a potion heals) and removes it.
  void UseItem(ItemSlot& slot);

  /// Count of the first stack of the item (0 when none).
  int GetItemNum(int itemIndex) const;
  /// Bag position of the first stack of the item when it holds any, else -1.
  int FindSlotIndexFromItem(int itemIndex) const;
  /// The first stack of the item holds any.
  bool IsExist(int itemIndex) const;
  /// Same as GetItemNum.
  int FindNumberFromItem(int itemIndex) const;
  /// The table row of the bag position when that stack holds any, else nullptr.
  const ItemCollector* GetItemFromSlot(int slotIndex);

  /// The worn items as text: "7,0,0,|True,False,False," for item 7 worn on the first of three.
  std::string GetItemEquipCharData() const;
  /// Wears and clears the attachment points as such a text says.
  void ReadItemEquipCharData(const std::string& data);
  /// Remote call from the owner's peer: mirrors its worn items.
  void InventoryUpdate(const std::string& data);
  /// Launches the missiles of the worn ranged weapons.
  void InventoryRangeOption();
  /// Removes every child of an attachment point.
  void removeAllChild(engine::GameObject* parent);

  /// The shop's "buy one": with Money >= the price, one piece is added and paid. False otherwise.
  bool BuyItem(int itemIndex);
  /// The shop's "sell one" of bag position `slotIndex`: one piece leaves, its full price is paid.
  bool SellItem(int slotIndex);
  /// The scene's item table (looked up again after a level change), or nullptr.
  ItemManager* items();

  static void reflect(engine::Reflect<CharacterInventory>& r);

 private:
  /// The wearable data of the slot's item and its attachment point k, or nullptr.
  const ItemInventory* wearableAt(const ItemSlot& slot, int& k);
  bool validPoint(int k) const;
  std::vector<engine::ObjectRef> worn_;  ///< the worn copy on each attachment point
};

/// "- 10$": the buy button's label for a price.
std::string buyLabel(int price);
/// "+ 10$": the sell button's label for a price.
std::string sellLabel(int price);

}  // namespace adventure
