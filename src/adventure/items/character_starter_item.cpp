// The starter kit of a new hero.
#include "adventure/items/character_starter_item.h"

#include "adventure/items/character_inventory.h"

namespace adventure {

// Swaps the bag's contents for the kit when the component starts, through apply, if Active is set.
QUILL_COMPONENT(CharacterStarterItem);

void CharacterStarterItem::start() {
  if (Active) apply();
}

void CharacterStarterItem::apply() {
  auto* inventory = gameObject().getComponent<CharacterInventory>();
  if (!inventory) return;
  inventory->RemoveAllItem();
  // An index listed twice gives one stack of 2.
  for (int index : StarterItem) inventory->AddItem(index, 1);
}

}  // namespace adventure
