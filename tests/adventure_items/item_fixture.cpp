// The item test world.
#include "item_fixture.h"

#include <nlohmann/json.hpp>

namespace adventure_test {

namespace {

// Writes the prefabs the item tests wear, drink, shoot and drop, and builds the JSON for their
// world and characters. ItemAssets is the first base of ItemWorld, so the prefab files exist
// before the harness is constructed with their folder. A test then joins hero() strings and its
// own objects with commas and hands them to world(), which loads them beside the ground and the
// item table. Afterwards wornAt() reads back what hangs on a character.
std::string worn(const std::string& name, int slot, const std::string& extra,
                 const std::string& more = "") {
  // extra lands inside the ItemInventory component and more after the component list, so each must
  // be empty or begin with a comma to keep the JSON valid.
  return R"({"name": ")" + name + R"(", "scale": [1, 2, 1],
    "shape": {"mesh": "box", "size": [0.1, 0.1, 0.8], "color": "#cccccc"},
    "components": [{"type": "ItemInventory", "ItemEmbedSlotIndex": )" +
         std::to_string(slot) + extra + "}]" + more + "}";
}

}  // namespace

ItemAssets::ItemAssets() {
  assets.prefab(
      "sword",
      worn("Sword", 0,
           R"(, "Damage": 5, "PrimaryWeapon": true, "Distance": 2.5,
                                 "SpeedAttack": 1.2, "SoundHit": ["@./Clang"])",
           R"(, "children": [{"name": "Clang", "components": [{"type": "AudioSource"}]}])"));
  assets.prefab("shield", worn("Shield", 1, R"(, "Defend": 3)"));
  assets.prefab("axe", worn("Axe", 0, R"(, "Damage": 8, "PrimaryWeapon": true, "Distance": 3,
                                         "SpeedAttack": 0.8)"));
  assets.prefab("bow", worn("Bow", 0, R"(, "Damage": 6, "PrimaryWeapon": true, "Distance": 9,
                                         "Type": "Ranged", "Missle": "arrow")"));
  // Slot 7 lies outside the two attachment points that hero() sets up, which gives tests an item
  // with nowhere to hang.
  assets.prefab("bad_slot", worn("Bad Slot", 7, R"(, "Defend": 50)"));
  assets.prefab("potion", R"({"name": "Healing", "components": [{"type": "PotionHealing"}]})");
  assets.prefab("arrow",
                R"({"name": "Arrow", "components": [{"type": "MissileBase", "Speed": 0}]})");
  assets.prefab("loot", R"({"name": "Loot", "rigidbody": {"mass": 1},
    "collider": {"type": "sphere", "radius": 0.2}})");
  assets.prefab("remains", R"({"name": "Remains"})");
}

std::string ItemWorld::hero(const std::string& name, float x, float z, bool player,
                            const std::string& status, const std::string& inventory) {
  nlohmann::json st = nlohmann::json::parse(status);
  st["type"] = "CharacterStatus";
  // Defaults fill only what the caller left out, so a test can pass its own HP or attachment
  // points; the type is always set here.
  if (!st.contains("HP")) st["HP"] = 20;
  nlohmann::json in = nlohmann::json::parse(inventory);
  in["type"] = "CharacterInventory";
  // The order matters: slot 0 is Hand and slot 1 is Offhand, matching the slot numbers in the
  // prefabs and the child names below.
  if (!in.contains("ItemEmbedSlot")) in["ItemEmbedSlot"] = {"@./Hand", "@./Offhand"};
  nlohmann::json comps = {
      {{"type", "CharacterMover"}, {"radius", 0.4}, {"height", 1.8}, {"center", {0, 0.9, 0}}},
      {{"type", "CharacterSystem"}, {"IsHero", true}},
      {{"type", "CharacterAttack"}},
      {{"type", "CharacterMotor"}},
      in,
      st};
  if (player) comps.push_back({{"type", "PlayerManager"}});
  nlohmann::json o = {{"name", name},
                      {"tag", player ? "Player" : "Enemy"},
                      {"position", {x, 0, z}},
                      {"components", comps},
                      {"children",
                       {{{"name", "Hand"}, {"position", {0.4, 1, 0.2}}},
                        {{"name", "Offhand"}, {"position", {-0.4, 1, 0.2}}}}}};
  return o.dump();
}

void ItemWorld::world(const std::string& objects) {
  // The position in Items is the item's index, so the order must match the TestItem enum. The
  // ground box is 1 high and centred at -0.5, which puts its top at height 0, where the characters
  // stand.
  loadJson(R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [60, 1, 60]}},
    {"name": "Items", "components": [{"type": "ItemManager", "Items": [
      {"Name": "Sword", "Price": 30, "ItemType": "Weapon", "ItemPrefab": "sword"},
      {"Name": "Shield", "Price": 20, "ItemType": "Weapon", "ItemPrefab": "shield"},
      {"Name": "Potion", "Price": 10, "ItemType": "Edible", "ItemPrefab": "potion"},
      {"Name": "Key", "Price": 5, "ItemType": "Misc"},
      {"Name": "Axe", "Price": 50, "ItemType": "Weapon", "ItemPrefab": "axe"},
      {"Name": "Bow", "Price": 40, "ItemType": "Weapon", "ItemPrefab": "bow"},
      {"Name": "Ring", "Price": 7, "ItemType": "Misc", "ItemPrefab": "remains"},
      {"Name": "Bad Slot", "Price": 1, "ItemType": "Weapon", "ItemPrefab": "bad_slot"}]}]})" +
           (objects.empty() ? std::string() : ", " + objects) + "]}");
}

std::string ItemWorld::wornAt(const std::string& who, const std::string& point) {
  std::string names;
  for (engine::GameObject* c : get(who).children()) {
    if (c->name() != point) continue;
    for (engine::GameObject* w : c->children()) {
      // Objects already marked destroyed are skipped, since they can still be among the children.
      // Several names are joined by commas, and an empty string means nothing is worn.
      if (!w->destroyed()) names += (names.empty() ? "" : ",") + w->name();
    }
  }
  return names;
}

}  // namespace adventure_test
