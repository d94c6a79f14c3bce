// The scene's item table: every item index of the game (bags, shops, starter kits, keys,
// pickups, quests, saves) is a position in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "adventure/items/item_types.h"
#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

class ItemInventory;

/// Index of the potion: the HUD's quick-potion button and the potion quest use it.
inline constexpr int kPotionItemIndex = 4;

/// The scene's item table.
class ItemManager : public engine::Component {
 public:
  std::vector<ItemCollector> Items;  ///< the item table

  /// The row of `index`, or nullptr outside the table.
  const ItemCollector* item(int index) const;
  /// What the item's worn prefab says about wearing it (its ItemInventory), or nullptr when
  /// the index is outside the table, the item has no prefab or the prefab carries none.
  const ItemInventory* wearable(int index);

  static void reflect(engine::Reflect<ItemManager>& r) { r.field("Items", &ItemManager::Items); }

 private:
  /// The ItemInventory read from each prefab, by prefab name (null: not wearable).
  std::vector<std::pair<std::string, std::unique_ptr<ItemInventory>>> templates_;
  const ItemInventory* readTemplate(const std::string& prefab);
};

}  // namespace adventure
