// The starter kit of a new hero: at start the bag is emptied and the kit's items added once.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// A hero class's starter kit. Loading a saved hero switches it off.
class CharacterStarterItem : public engine::Component {
 public:
  bool Active = true;            ///< give the kit at start
  std::vector<int> StarterItem;  ///< item indices, one piece each

  void start() override;
  /// Empties the character's bag and adds every kit item once (wearables are put on).
  void apply();

  static void reflect(engine::Reflect<CharacterStarterItem>& r) {
    r.field("Active", &CharacterStarterItem::Active)
        .field("StarterItem", &CharacterStarterItem::StarterItem)
        .method("apply", &CharacterStarterItem::apply);
  }
};

}  // namespace adventure
