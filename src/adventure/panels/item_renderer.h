// The item panel: the hero's bag (use, wear, take off), a shop's goods to buy or the bag to
// sell, each stack with its icon, count and name.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "adventure/items/item_types.h"
#include "adventure/panels/frame.h"

namespace engine {
class Gui;
}

namespace adventure {

class CharacterInventory;

/// The item panel (the inventory window, a shop's buy and sell lists).
class ItemRenderer : public Frame {
 public:
  glm::vec2 scrollPosition{0.0f};
  /// In the own inventory, pressing a stack's icon calls this with its bag position.
  std::function<void(int)> onIcon;

  /// Draws the panel titled `title` over `stacks` in `mode` for the hero's `inventory`.
  /// Returns false once "Close" was pressed (the panel is then hidden).
  bool Draw(engine::Gui& gui, const std::string& title, std::vector<ItemSlot>& stacks,
            ItemRenderMode mode, CharacterInventory& inventory, glm::vec2 pointer);
};

/// "1,234,567": money with thousands separators.
std::string withThousands(int amount);

}  // namespace adventure
