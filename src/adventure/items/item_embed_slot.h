// The marker of an attachment point on a character's body.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// Marks an attachment point; it carries no behaviour.
class ItemEmbedSlot : public engine::Component {
 public:
  engine::ObjectRef Item;  ///< the object worn there
  bool Active = false;

  static void reflect(engine::Reflect<ItemEmbedSlot>& r) {
    r.field("Item", &ItemEmbedSlot::Item).field("Active", &ItemEmbedSlot::Active);
  }
};

}  // namespace adventure
