// Wearing items at a character's attachment points, the bonuses worn items give it every
// frame, the worn-items text peers mirror, and the missiles of worn ranged weapons.
#include "adventure/character/character_attack.h"
#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/character/missile_base.h"
#include "adventure/common/network_role.h"
#include "adventure/items/character_inventory.h"
#include "adventure/items/item_inventory.h"
#include "adventure/items/item_manager.h"
#include "adventure/items/worn_items_text.h"
#include "engine/engine.h"

namespace adventure {

// Keeps what a character wears in lists that share one index, the attachment point: ItemEmbedSlot
// holds the body objects, ItemsEquiped the entries and worn_ the spawned copies. Equipping and
// unequipping change a point's children and its entry together, and update recomputes the wearer's
// bonuses from the active entries. In a networked game the owner's update also sends the entries
// as text, which InventoryUpdate on the other peers turns back into worn copies.
// InventoryRangeOption fires from the same entries.
bool CharacterInventory::validPoint(int k) const {
  return k >= 0 && k < static_cast<int>(ItemEmbedSlot.size()) &&
         k < static_cast<int>(ItemsEquiped.size());
}

// Leaves k untouched when it returns nullptr, so callers must test the result before indexing with
// k. A non-null result also proves that items() and the item's table row exist, which EquipItem
// relies on.
const ItemInventory* CharacterInventory::wearableAt(const ItemSlot& slot, int& k) {
  ItemManager* m = items();
  const ItemInventory* inv = m ? m->wearable(slot.Index) : nullptr;
  if (!inv || !validPoint(inv->ItemEmbedSlotIndex)) return nullptr;
  k = inv->ItemEmbedSlotIndex;
  return inv;
}

void CharacterInventory::removeAllChild(engine::GameObject* parent) {
  if (!parent) return;
  for (engine::GameObject* child : parent->children()) scene().destroy(*child);
}

void CharacterInventory::EquipItem(const ItemSlot& slot) {
  int k = 0;
  if (!wearableAt(slot, k)) return;  // not wearable: silently ignored
  engine::GameObject* point = ItemEmbedSlot[static_cast<std::size_t>(k)].get();
  if (!point) return;
  const engine::Transform& at = point->transform();
  engine::GameObject* copy =
      scene().instantiate(items()->item(slot.Index)->ItemPrefab, at.position(), at.rotation());
  // Leaving here, before the point is cleared, keeps the old item worn when the new copy cannot be
  // made.
  if (!copy) return;
  // Must come before setParent, or the new copy would be removed along with the old one.
  removeAllChild(point);
  // The copy keeps the worn prefab's own scale, whatever the body's scale is.
  const glm::vec3 scale = copy->transform().localScale();
  copy->setParent(point, true);
  copy->transform().setLocalScale(scale);
  ItemSlot worn = slot;
  worn.Active = true;
  ItemsEquiped[static_cast<std::size_t>(k)] = worn;
  // awake sized worn_ to the attachment points of that moment; this covers a list that has grown
  // since.
  if (worn_.size() < ItemEmbedSlot.size()) worn_.resize(ItemEmbedSlot.size());
  worn_[static_cast<std::size_t>(k)] = engine::ObjectRef(copy);
}

bool CharacterInventory::CheckEquiped(const ItemSlot& slot) {
  int k = 0;
  if (!wearableAt(slot, k)) return false;
  const ItemSlot& e = ItemsEquiped[static_cast<std::size_t>(k)];
  // The index matters because items share points: with item 7 worn, asking about item 9 for the
  // same point gives false.
  return e.Active && e.Index == slot.Index;
}

void CharacterInventory::UnEquipItem(const ItemSlot& slot) {
  int k = 0;
  if (!wearableAt(slot, k)) return;
  removeAllChild(ItemEmbedSlot[static_cast<std::size_t>(k)].get());
  // Index stays in the entry; clearing Active is enough, since the bonuses, the missiles and
  // CheckEquiped all test it first.
  ItemsEquiped[static_cast<std::size_t>(k)].Active = false;
}

void CharacterInventory::UnEquipAll() {
  for (std::size_t k = 0; k < ItemEmbedSlot.size() && k < ItemsEquiped.size(); ++k) {
    removeAllChild(ItemEmbedSlot[k].get());
    ItemsEquiped[k].Active = false;
  }
}

void CharacterInventory::update() {
  // Reset ahead of the early return, so a character without an item table counts as unarmed.
  IsArmed = false;
  ItemManager* m = items();
  CharacterSystem* c = characterSystem.get();
  if (ItemEmbedSlot.empty() || !m || !c) return;
  ItemCount = static_cast<int>(ItemSlots.size());
  CharacterStatus* status = c->characterStatus.get();
  CharacterAttack* attack = c->characterAttack.get();
  if (status) status->AttackSpeedInventory = 1.0f;
  int damage = 0;
  int defend = 0;
  for (std::size_t k = 0; k < ItemsEquiped.size(); ++k) {
    if (!ItemsEquiped[k].Active) continue;
    const ItemInventory* inv = m->wearable(ItemsEquiped[k].Index);
    if (!inv) continue;
    damage += inv->Damage;
    defend += inv->Defend;
    // Every worn item adds to the sums, but only primary weapons go further. Damage 5 on a weapon
    // and 1 on a shield give 6. With two primary weapons, the one at the higher point sets the
    // type, speed and reach.
    if (!inv->PrimaryWeapon) continue;
    IsArmed = true;
    if (status) {
      status->PrimaryWeaponType = inv->Type;
      status->AttackSpeedInventory = inv->SpeedAttack;
      status->PrimaryWeaponDistance = inv->Distance;
    }
    // The sounds are objects inside the worn copy: the table's template has none of its own.
    engine::GameObject* copy = k < worn_.size() ? worn_[k].get() : nullptr;
    const ItemInventory* live = copy ? copy->getComponent<ItemInventory>() : nullptr;
    if (status) status->SoundLaunch = live ? live->SoundLaunch : inv->SoundLaunch;
    if (attack) attack->SoundHit = live ? live->SoundHit : inv->SoundHit;
  }
  if (status) {
    // Assigned rather than added, so repeating this each update does not pile the bonuses up.
    status->DamageInventory = damage;
    status->DefendInventory = defend;
  }
  NetworkRole& net = networkRole(engine());
  if (net.networked() && net.owns(gameObject())) {
    net.send(gameObject(), "InventoryUpdate", RpcMode::Others, {GetItemEquipCharData()});
  }
}

std::string CharacterInventory::GetItemEquipCharData() const {
  return wornItemsText(ItemsEquiped);
}

void CharacterInventory::ReadItemEquipCharData(const std::string& data) {
  const std::vector<std::optional<WornEntry>> entries = parseWornItemsText(data);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i] || !validPoint(static_cast<int>(i))) continue;
    // The text carries no counts, so a worn entry is given one piece.
    ItemSlot entry{entries[i]->index, 1, entries[i]->worn};
    // Stored before EquipItem, which may return early; the entry follows the text even when no
    // copy can be put on.
    ItemsEquiped[i] = entry;
    if (entry.Active) {
      EquipItem(entry);
    } else {
      removeAllChild(ItemEmbedSlot[i].get());
    }
  }
}

void CharacterInventory::InventoryUpdate(const std::string& data) {
  // Only the owner's peer decides what its character wears.
  if (networkRole(engine()).owns(gameObject())) return;
  // The owner sends its text on every update, so without this test an unchanged outfit would be
  // destroyed and spawned again each time.
  if (data == GetItemEquipCharData()) return;
  ReadItemEquipCharData(data);
  EquipCharDataTemp = data;
}

void CharacterInventory::InventoryRangeOption() {
  ItemManager* m = items();
  if (!m) return;
  for (std::size_t k = 0; k < ItemsEquiped.size() && k < ItemEmbedSlot.size(); ++k) {
    engine::GameObject* point = ItemEmbedSlot[k].get();
    if (!ItemsEquiped[k].Active || !point) continue;
    const ItemInventory* inv = m->wearable(ItemsEquiped[k].Index);
    if (!inv || inv->Type != WeaponType::Ranged || inv->Missle.empty()) continue;
    // The missile starts at the weapon's point but takes the character's rotation, so the pose of
    // the attachment point does not turn the shot.
    engine::GameObject* missile =
        scene().instantiate(inv->Missle, point->transform().position(), transform().rotation());
    if (!missile) continue;
    if (auto* mb = missile->getComponent<MissileBase>()) {
      mb->Owner = engine::ObjectRef(&gameObject());
      mb->Damage = inv->Damage;  // the weapon's damage, not the character's
    }
  }
}

}  // namespace adventure
