// The item panel's list and its buttons by mode.
#include "adventure/panels/item_renderer.h"

#include <cstdlib>

#include "adventure/items/character_inventory.h"
#include "adventure/items/item_manager.h"
#include "engine/gui.h"

namespace adventure {

// Formats money and draws the item panel, where one row layout serves the bag, the buy list and
// the sell list. Draw looks each stack up in the inventory's item table, and the mode, then the
// item's type, picks the row's button. Presses go straight to the inventory, which may alter the
// list being drawn.
std::string withThousands(int amount) {
  // Widening to long long first keeps the magnitude of the lowest int, which an int cannot hold.
  std::string digits = std::to_string(std::abs(static_cast<long long>(amount)));
  // Working from the right keeps the earlier positions valid: 1234567 gets a comma at 4, then at
  // 1, giving 1,234,567. Three digits or fewer start at 0 or below and get none.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ",");
  return amount < 0 ? "-" + digits : digits;
}

bool ItemRenderer::Draw(engine::Gui& gui, const std::string& title, std::vector<ItemSlot>& stacks,
                        ItemRenderMode mode, CharacterInventory& inventory, glm::vec2 pointer) {
  if (!Show) return false;
  ItemManager* table = inventory.items();
  // The scope closes its group and layer on each return below, including the one after "Close".
  PanelScope panel(*this, gui, title, pointer, {300, 380});
  const float x = PanelScope::kPanelLeft, y = PanelScope::kPanelTop;
  gui.label({x + 10, y + 42, 280, 24}, "$ " + withThousands(inventory.Money));
  if (table) {
    const engine::GuiRect view{x + 5, y + 70, 290, 260};
    // Room for 60 pixels a stack. Stacks skipped below take no row, so the content may end above
    // this height.
    const float height = 60.0f * static_cast<float>(stacks.size());
    scrollPosition = gui.beginScrollView(view, scrollPosition, {0, 0, 270, height});
    float row = 0;
    // By position: buying or selling may change the list while it is drawn.
    for (std::size_t i = 0; i < stacks.size(); ++i) {
      // A copy, so the rest of the row keeps its values if a press changes the list.
      const ItemSlot stack = stacks[i];
      const ItemCollector* item = table->item(stack.Index);
      if (!item) continue;  // indices outside the table are never shown
      // The picture sits on its button, drawn after it: it lets the press through.
      if (mode == ItemRenderMode::Player && onIcon && gui.button({0, row, 50, 50}, ""))
        onIcon(static_cast<int>(i));
      gui.drawTexture(iconRect(0, row), item->Icon);
      if (stack.Num > 0) gui.label({2, row + 30, 48, 20}, std::to_string(stack.Num));
      gui.label({60, row, 200, 24}, item->Name);
      const engine::GuiRect action{60, row + 25, 120, 28};
      if (mode == ItemRenderMode::Buy) {
        // Buying names the item by its table index, while selling names the stack by its position
        // in the list.
        if (gui.button(action, buyLabel(item->Price))) inventory.BuyItem(stack.Index);
      } else if (mode == ItemRenderMode::Sell) {
        if (gui.button(action, sellLabel(item->Price))) inventory.SellItem(static_cast<int>(i));
      } else if (item->ItemType == ItemType::Edible) {
        if (gui.button(action, "Use")) inventory.UseItem(stacks[i]);
      } else if (item->ItemType == ItemType::Weapon) {
        // Asked once, so the button's label and the action it triggers agree.
        const bool worn = inventory.CheckEquiped(stack);
        if (gui.button(action, worn ? "Remove" : "Wear")) {
          if (worn) {
            inventory.UnEquipItem(stack);
          } else {
            inventory.EquipItem(stack);
          }
        }
      }
      row += 60;
    }
    gui.endScrollView();
  }
  if (gui.button({x + 160, y + 338, 130, 35}, "Close")) {
    Show = false;
    return false;
  }
  return true;
}

}  // namespace adventure
