// Registers the item components that have no behaviour of their own.
#include "adventure/items/item_embed_slot.h"
#include "adventure/items/item_inventory.h"

namespace adventure {

QUILL_COMPONENT(ItemInventory);
QUILL_COMPONENT(ItemEmbedSlot);

}  // namespace adventure
