// The inventory's side of a hero save: money, the bag lists and the worn entries.
#include <fmt/format.h>

#include "adventure/items/character_inventory.h"
#include "adventure/items/item_manager.h"
#include "adventure/saves/player_save.h"
#include "adventure/saves/save_format.h"
#include "engine/log.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

namespace {

std::vector<SavedStack> saved(const std::vector<ItemSlot>& slots) {
  std::vector<SavedStack> out;
  out.reserve(slots.size());
  for (const ItemSlot& s : slots) out.push_back({s.Index, s.Num, s.Active});
  return out;
}

}  // namespace

void PlayerSave::writeInventory(const std::string& s) {
  auto* inv = gameObject().getComponent<CharacterInventory>();
  if (!inv) return;
  auto& p = prefs();
  p.setInt("MONEY" + s, inv->Money);
  const auto bag = saved(inv->ItemSlots);
  p.setString("ItemsIndex" + s, indexList(bag));
  p.setString("ItemsNum" + s, countList(bag));
  p.setString("ItemsEqIndex" + s, wornList(saved(inv->ItemsEquiped)));
}

int PlayerSave::readInventory(const std::string& s) {
  auto* inv = gameObject().getComponent<CharacterInventory>();
  if (!inv) return 0;
  auto& p = prefs();
  inv->Money = p.getInt("MONEY" + s);
  const SavedItems items = readItems(p.getString("ItemsIndex" + s), p.getString("ItemsNum" + s),
                                     p.getString("ItemsEqIndex" + s));
  // Without the worn entries' "%" the bag is left as the template made it.
  if (!items.hasWorn) return items.skipped;
  inv->RemoveAllItem();
  // The stacks come back as they were saved (not through AddItem, which would merge them and
  // put wearables on): what is worn is decided by the worn entries alone.
  for (const SavedStack& st : items.bag) inv->ItemSlots.push_back({st.index, st.num, true});
  inv->UnEquipAll();
  int unknown = 0;
  const ItemManager* table = inv->items();
  for (const SavedStack& st : items.bag)
    if (table && st.index >= 0 && !table->item(st.index)) ++unknown;
  for (const SavedStack& w : items.worn) {
    if (!w.active) continue;
    if (table && !table->item(w.index)) ++unknown;
    inv->EquipItem(ItemSlot{w.index, 0, false});
  }
  if (unknown > 0)
    engine::log(fmt::format("save of {}: {} item entries are not in this scene's item table",
                            s.substr(1), unknown));
  return items.skipped;
}

}  // namespace adventure
