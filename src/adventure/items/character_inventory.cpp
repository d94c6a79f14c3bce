// The bag and purse of a character: adding, removing, using, the queries and the shop's buy and
// sell. Wearing is in inventory_wear.cpp.
#include "adventure/items/character_inventory.h"

#include <fmt/format.h>

#include <limits>

#include "adventure/character/character_system.h"
#include "adventure/items/item_manager.h"
#include "engine/engine.h"

namespace adventure {

QUILL_COMPONENT(CharacterInventory);

void CharacterInventory::reflect(engine::Reflect<CharacterInventory>& r) {
  r.field("ItemEmbedSlot", &CharacterInventory::ItemEmbedSlot)
      .field("ItemsEquiped", &CharacterInventory::ItemsEquiped)
      .field("ItemSlots", &CharacterInventory::ItemSlots)
      .field("Money", &CharacterInventory::Money)
      .field("IsArmed", &CharacterInventory::IsArmed)
      .field("ItemCount", &CharacterInventory::ItemCount)
      .field("EquipCharDataTemp", &CharacterInventory::EquipCharDataTemp)
      .method("RemoveAllItem", &CharacterInventory::RemoveAllItem)
      .method("UnEquipAll", &CharacterInventory::UnEquipAll)
      .method("InventoryRangeOption", &CharacterInventory::InventoryRangeOption)
      .method("InventoryUpdate", &CharacterInventory::InventoryUpdate)
      .method("ReadItemEquipCharData", &CharacterInventory::ReadItemEquipCharData);
}

void CharacterInventory::awake() {
  characterSystem = gameObject().getComponent<CharacterSystem>();
  itemManager = scene().findFirst<ItemManager>();
  ItemsEquiped.assign(ItemEmbedSlot.size(), ItemSlot{});
  worn_.assign(ItemEmbedSlot.size(), engine::ObjectRef());
}

ItemManager* CharacterInventory::items() {
  // A hero kept across a level change finds the new level's table.
  if (!itemManager.get()) itemManager = scene().findFirst<ItemManager>();
  return itemManager.get();
}

void CharacterInventory::AddItem(int itemIndex, int num) {
  for (ItemSlot& s : ItemSlots) {
    if (s.Index == itemIndex) {
      // Stacks have no limit of their own; a count stops at the largest int instead of
      // wrapping round to a negative one.
      s.Num = num > 0 && s.Num > std::numeric_limits<int>::max() - num
                  ? std::numeric_limits<int>::max()
                  : s.Num + num;
      return;
    }
  }
  ItemSlots.push_back(ItemSlot{itemIndex, num, true});
  // A wearable is put on when it is first obtained, replacing what its point held.
  EquipItem(ItemSlots.back());
}

void CharacterInventory::RemoveItem(int itemIndex, int num) {
  for (std::size_t i = 0; i < ItemSlots.size(); ++i) {
    if (ItemSlots[i].Index != itemIndex) continue;
    const ItemSlot stack = ItemSlots[i];
    if (stack.Num >= 1) {
      ItemSlots[i].Num -= num;
      if (ItemSlots[i].Num <= 0) ItemSlots.erase(ItemSlots.begin() + static_cast<long>(i));
    }
    if (CheckEquiped(stack)) UnEquipItem(stack);
    return;
  }
}

void CharacterInventory::RemoveItem(ItemSlot& item, int num) {
  if (item.Num >= num) item.Num -= num;
  const ItemSlot stack = item;  // `item` may be erased below
  if (stack.Num <= 0) {
    for (auto it = ItemSlots.begin(); it != ItemSlots.end(); ++it) {
      if (&*it == &item) {
        ItemSlots.erase(it);
        break;
      }
    }
  }
  if (CheckEquiped(stack)) UnEquipItem(stack);
}

void CharacterInventory::RemoveAllItem() {
  for (const ItemSlot& s : ItemSlots) {
    if (CheckEquiped(s)) UnEquipItem(s);
  }
  ItemSlots.clear();
}

void CharacterInventory::UseItem(ItemSlot& slot) {
  ItemManager* m = items();
  const ItemCollector* row = m ? m->item(slot.Index) : nullptr;
  if (!row || slot.Num < 1 || row->ItemPrefab.empty()) return;
  const engine::Transform& me = transform();
  // The spawned copy carries the effect (a potion's PotionHealing heals its parent).
  scene().instantiate(row->ItemPrefab, me.position(), me.rotation(), &gameObject());
  RemoveItem(slot, 1);
}

int CharacterInventory::GetItemNum(int itemIndex) const {
  for (const ItemSlot& s : ItemSlots) {
    if (s.Index == itemIndex) return s.Num;
  }
  return 0;
}

int CharacterInventory::FindNumberFromItem(int itemIndex) const {
  return GetItemNum(itemIndex);
}

int CharacterInventory::FindSlotIndexFromItem(int itemIndex) const {
  for (std::size_t i = 0; i < ItemSlots.size(); ++i) {
    if (ItemSlots[i].Index == itemIndex) return ItemSlots[i].Num > 0 ? static_cast<int>(i) : -1;
  }
  return -1;
}

bool CharacterInventory::IsExist(int itemIndex) const {
  return GetItemNum(itemIndex) > 0;
}

const ItemCollector* CharacterInventory::GetItemFromSlot(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(ItemSlots.size())) return nullptr;
  const ItemSlot& s = ItemSlots[static_cast<std::size_t>(slotIndex)];
  ItemManager* m = items();
  return s.Num >= 1 && m ? m->item(s.Index) : nullptr;
}

bool CharacterInventory::BuyItem(int itemIndex) {
  ItemManager* m = items();
  const ItemCollector* row = m ? m->item(itemIndex) : nullptr;
  if (!row || Money < row->Price) return false;
  const int price = row->Price;  // AddItem leaves the table alone, but read it first anyway
  AddItem(itemIndex, 1);
  Money -= price;
  return true;
}

bool CharacterInventory::SellItem(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(ItemSlots.size())) return false;
  ItemSlot& slot = ItemSlots[static_cast<std::size_t>(slotIndex)];
  ItemManager* m = items();
  const ItemCollector* row = m ? m->item(slot.Index) : nullptr;
  // Only a piece that is really there is paid for: an empty or unknown stack sells nothing.
  if (!row || slot.Num < 1) return false;
  const int price = row->Price;
  RemoveItem(slot, 1);
  Money += price;
  return true;
}

std::string buyLabel(int price) {
  return fmt::format("- {}$", price);
}

std::string sellLabel(int price) {
  return fmt::format("+ {}$", price);
}

}  // namespace adventure
