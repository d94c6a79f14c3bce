// The plain records of the item system: the item kinds, how an item list is shown, one row of
// the item table and one stack of a bag.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class LoadContext;
}

namespace adventure {

/// What can be done with an item.
enum class ItemType {
  Weapon = 0,  ///< wearable
  Edible = 1,  ///< usable, consumed on use
  Misc = 2,    ///< carried only (keys, quest items)
};

/// How an item list is shown.
enum class ItemRenderMode {
  Player = 0,  ///< the own inventory
  Sell = 1,
  Buy = 2,
};

/// One row of the item table.
struct ItemCollector {
  std::string Icon;                                            ///< icon name in lists and shortcuts
  std::string Name = "Item Name";                              ///< display name
  std::string Description = "Description";                     ///< description text
  int Price = 0;                                               ///< buying and selling price
  adventure::ItemType ItemType = adventure::ItemType::Weapon;  ///< what can be done with it
  std::string ItemPrefab;      ///< prefab worn on the body, or spawned on the user when used
  std::string ItemPrefabDrop;  ///< a second prefab of the item (loot look); not read here

  friend bool operator==(const ItemCollector&, const ItemCollector&) = default;
};

/// One stack: an item index and a count; for worn entries `Active` means "worn".
struct ItemSlot {
  int Index = 0;        ///< item index into the scene's item table
  int Num = 0;          ///< count
  bool Active = false;  ///< worn (worn entries); set on new bag stacks

  friend bool operator==(const ItemSlot&, const ItemSlot&) = default;
};

/// Scene data writes the kinds by name ("Edible") or by number (1).
void readField(const nlohmann::json& j, ItemType& out, engine::LoadContext&);
void writeField(const ItemType& v, nlohmann::json& out);
void readField(const nlohmann::json& j, ItemRenderMode& out, engine::LoadContext&);
void writeField(const ItemRenderMode& v, nlohmann::json& out);
/// {"Name": "Sword", "Price": 10, "ItemType": "Weapon", "ItemPrefab": "items/worn/sword", ...}.
void readField(const nlohmann::json& j, ItemCollector& out, engine::LoadContext& ctx);
void writeField(const ItemCollector& v, nlohmann::json& out);
/// {"Index": 1, "Num": 2, "Active": true}.
void readField(const nlohmann::json& j, ItemSlot& out, engine::LoadContext& ctx);
void writeField(const ItemSlot& v, nlohmann::json& out);

}  // namespace adventure
