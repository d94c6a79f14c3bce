// Loot lying in the world: an item, gold or a potion picked up by the local player's hero when
// it walks into the pickup's trigger zone.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class CharacterInventory;

/// The object a pickup removes when taken: its parent, or itself without one.
engine::GameObject& pickupRoot(engine::GameObject& pickup);
/// The inventory of the body, when the body is the local player's hero (PlayerManager) or
/// `orAI` is set; nullptr otherwise.
CharacterInventory* pickerInventory(engine::GameObject& body, bool orAI);

/// An item to pick up, while a body stays in the zone.
class ItemPickup : public engine::Component {
 public:
  bool DestroyWhenPickup = true;  ///< removes the pickup's object once taken
  engine::ObjectRef SoundPickup;  ///< sound object played on a pick-up
  int IndexItem = 0;              ///< item index
  int Num = 1;                    ///< pieces added
  bool CanPickByAI = false;       ///< any character with an inventory may take it

  void onTriggerStay(engine::Collider& other) override;

  static void reflect(engine::Reflect<ItemPickup>& r) {
    r.field("DestroyWhenPickup", &ItemPickup::DestroyWhenPickup)
        .field("SoundPickup", &ItemPickup::SoundPickup)
        .field("IndexItem", &ItemPickup::IndexItem)
        .field("Num", &ItemPickup::Num)
        .field("CanPickByAI", &ItemPickup::CanPickByAI);
  }
};

/// Gold for the purse, taken when the local player's hero enters the zone.
class GoldPickup : public engine::Component {
 public:
  int Gold = 0;                   ///< added to Money
  engine::ObjectRef SoundPickup;  ///< sound object played on a pick-up

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflect<GoldPickup>& r) {
    r.field("Gold", &GoldPickup::Gold).field("SoundPickup", &GoldPickup::SoundPickup);
  }
};

/// A potion drunk on the spot (+20 HP) when the local player's hero enters the zone.
class PotionPickup : public engine::Component {
 public:
  std::string ParticlePotion;     ///< effect prefab spawned at the pickup
  engine::ObjectRef SoundPickup;  ///< sound object played on a pick-up

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflect<PotionPickup>& r) {
    r.field("ParticlePotion", &PotionPickup::ParticlePotion)
        .field("SoundPickup", &PotionPickup::SoundPickup);
  }
};

/// The effect of a used potion: heals the character it was spawned on, then goes.
class PotionHealing : public engine::Component {
 public:
  int HPheal = 10;           ///< HP given to the parent's character
  engine::ObjectRef Sounds;  ///< sound object played when it heals

  void start() override;

  static void reflect(engine::Reflect<PotionHealing>& r) {
    r.field("HPheal", &PotionHealing::HPheal).field("Sounds", &PotionHealing::Sounds);
  }
};

}  // namespace adventure
