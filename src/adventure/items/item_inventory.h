// What makes an item wearable: a component on the item's worn prefab with the bonuses it gives
// its wearer and the attachment point it occupies.
#pragma once

#include <string>
#include <vector>

#include "adventure/character/weapon_type.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// A wearable item's bonuses; sits on the root of the item's worn prefab.
class ItemInventory : public engine::Component {
 public:
  int Damage = 0;                              ///< added to the wearer's DamageInventory
  int Defend = 0;                              ///< added to the wearer's DefendInventory
  float Distance = 2.0f;                       ///< reach of the wearer when the primary weapon
  WeaponType Type = WeaponType::Melee;         ///< Melee or Ranged
  std::string Missle;                          ///< missile prefab of a ranged weapon ("" none)
  int ItemEmbedSlotIndex = 0;                  ///< attachment point of the wearer it occupies
  std::vector<engine::ObjectRef> SoundHit;     ///< given to the wearer as the primary weapon
  std::vector<engine::ObjectRef> SoundLaunch;  ///< given to the wearer as the primary weapon
  float SpeedAttack = 1.0f;                    ///< attack-speed bonus as the primary weapon
  bool PrimaryWeapon = false;  ///< decides the wearer's weapon type, reach, speed and sounds

  static void reflect(engine::Reflect<ItemInventory>& r) {
    r.field("Damage", &ItemInventory::Damage)
        .field("Defend", &ItemInventory::Defend)
        .field("Distance", &ItemInventory::Distance)
        .field("Type", &ItemInventory::Type)
        .field("Missle", &ItemInventory::Missle)
        .field("ItemEmbedSlotIndex", &ItemInventory::ItemEmbedSlotIndex)
        .field("SoundHit", &ItemInventory::SoundHit)
        .field("SoundLaunch", &ItemInventory::SoundLaunch)
        .field("SpeedAttack", &ItemInventory::SpeedAttack)
        .field("PrimaryWeapon", &ItemInventory::PrimaryWeapon);
  }
};

}  // namespace adventure
