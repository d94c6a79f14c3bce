// The scene's item table and the wearable data read from the items' worn prefabs.
#include "adventure/items/item_manager.h"

#include <nlohmann/json.hpp>

#include "adventure/items/item_inventory.h"
#include "engine/data/assets.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace adventure {

QUILL_COMPONENT(ItemManager);

namespace {

// A prefab's sound references point into a copy that does not exist yet: the template keeps
// the numbers only, and a worn copy brings its own live sounds.
class NumbersOnly : public engine::LoadContext {
 public:
  void defer(std::string, std::string, std::function<bool(engine::GameObject&)>) override {}
};

}  // namespace

const ItemCollector* ItemManager::item(int index) const {
  if (index < 0 || index >= static_cast<int>(Items.size())) return nullptr;
  return &Items[static_cast<std::size_t>(index)];
}

const ItemInventory* ItemManager::wearable(int index) {
  const ItemCollector* row = item(index);
  if (!row || row->ItemPrefab.empty()) return nullptr;
  return readTemplate(row->ItemPrefab);
}

const ItemInventory* ItemManager::readTemplate(const std::string& prefab) {
  for (const auto& [name, inv] : templates_) {
    if (name == prefab) return inv.get();
  }
  std::unique_ptr<ItemInventory> inv;
  try {
    auto json = engine().assets().prefab(prefab);
    const nlohmann::json* components =
        json->contains("components") ? &(*json)["components"] : nullptr;
    if (components && components->is_array()) {
      for (const nlohmann::json& c : *components) {
        if (!c.is_object() || c.value("type", "") != "ItemInventory") continue;
        inv = std::make_unique<ItemInventory>();
        const engine::ComponentType* type =
            engine::ComponentRegistry::global().find("ItemInventory");
        NumbersOnly ctx;
        for (const auto& [key, value] : c.items()) {
          if (key == "type" || key == "enabled") continue;
          if (const engine::FieldInfo* f = type ? type->field(key) : nullptr)
            f->read(*inv, value, ctx);
        }
        break;
      }
    }
  } catch (const std::exception& e) {
    // A broken or missing worn prefab makes the item not wearable rather than stopping play.
    engine::log("item prefab '" + prefab + "' cannot be read: " + e.what());
    inv.reset();
  }
  templates_.emplace_back(prefab, std::move(inv));
  return templates_.back().second.get();
}

}  // namespace adventure
