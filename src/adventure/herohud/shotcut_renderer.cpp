// Shortcut slots: adding, using by key or button, clearing and the quick potion.
#include "adventure/herohud/shotcut_renderer.h"

#include <cstdio>

#include "adventure/items/character_inventory.h"
#include "adventure/items/item_manager.h"
#include "adventure/skills/character_skill_base.h"
#include "adventure/skills/skill_manager.h"
#include "engine/gui.h"
#include "engine/input.h"

namespace adventure {

namespace {
// Keeps the shortcut slots and turns key presses and clicks into item or skill use. Keys and slot
// buttons both end in Use, which checks the slot's cooldown, acts on the bag or the skills and
// stamps the time. A slot stores only a position, so icon, count and level are looked up again on
// each draw. The quick potion bypasses the slots and their cooldown.
constexpr int kSlots = 5;
const engine::Color kFreeSlot{0.45f, 0.5f, 0.6f, 0.55f};
const engine::Color kSlotTint{1.0f, 1.0f, 1.0f, 1.0f};

// Gives null for a position outside the bag, as a slot may name one the bag no longer has. The
// pointer leads into the vector itself, so do not keep it across a call that may change the bag.
ItemSlot* bagStack(CharacterInventory* inventory, int position) {
  if (!inventory || position < 0 || position >= static_cast<int>(inventory->ItemSlots.size()))
    return nullptr;
  return &inventory->ItemSlots[static_cast<std::size_t>(position)];
}

int slotOf(const std::vector<int>& v, int i, int fallback) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : fallback;
}
}  // namespace

std::string skillStateText(float cooldownLeft, int level) {
  // Any time left shows as seconds, even when it rounds down: 0.04 gives "0.0 s.", and the level
  // returns only at zero.
  if (cooldownLeft <= 0.0f) return std::to_string(level);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s.", static_cast<double>(cooldownLeft));
  return text;
}

ShotcutRenderer::ShotcutRenderer() {
  Shotcut.resize(kSlots);
  for (int i = 0; i < kSlots; ++i) Shotcut[static_cast<std::size_t>(i)].Key = std::to_string(i + 1);
}

bool ShotcutRenderer::AddShotCut(int index, int type, float cooldown) {
  // All slots are checked for a duplicate before one is filled, because a free slot may come
  // before the one holding the same shortcut.
  for (const ShotcutSlot& s : Shotcut)
    if (s.Active && s.Index == index && s.Type == type) return false;
  for (ShotcutSlot& s : Shotcut) {
    if (s.Active) continue;
    s.Active = true;
    s.Index = index;
    s.Type = type;
    s.cooldown = cooldown;
    // Clearing a slot leaves its old time in place; without this reset a new shortcut would
    // inherit the last one's wait.
    s.timepress = -1.0e9;
    return true;
  }
  return false;
}

bool ShotcutRenderer::Use(int slot, CharacterInventory* inventory, CharacterSkillManager* skills,
                          double now) {
  if (slot < 0 || slot >= static_cast<int>(Shotcut.size())) return false;
  ShotcutSlot& s = Shotcut[static_cast<std::size_t>(slot)];
  // The full cooldown must be exceeded: with 1 second and a use at 10.0, a press at 11.0 is
  // refused and one at 11.1 works.
  if (!s.Active || now - s.timepress <= s.cooldown) return false;
  if (s.Type == 0) {
    ItemSlot* stack = bagStack(inventory, s.Index);
    ItemManager* table = inventory ? inventory->items() : nullptr;
    const ItemCollector* item = stack && table ? table->item(stack->Index) : nullptr;
    // Refused uses return before the time is stamped, so they start no cooldown.
    if (!item) return false;
    if (item->ItemType == ItemType::Edible) {
      inventory->UseItem(*stack);
    } else if (item->ItemType == ItemType::Weapon) {
      // The same shortcut puts a weapon on and takes it off again.
      if (inventory->CheckEquiped(*stack)) {
        inventory->UnEquipItem(*stack);
      } else {
        inventory->EquipItem(*stack);
      }
    } else {
      return false;
    }
  } else {
    if (!skills) {
      s.Active = false;
      return false;
    }
    // DeployWithAttacking takes no argument, so the skill has to be selected first.
    skills->indexSkill = s.Index;
    skills->DeployWithAttacking();
  }
  s.timepress = now;
  return true;
}

void ShotcutRenderer::handleKeys(const engine::Input& input, CharacterInventory* inventory,
                                 CharacterSkillManager* skills, double now) {
  for (int i = 0; i < static_cast<int>(Shotcut.size()); ++i)
    if (input.getKeyDown(Shotcut[static_cast<std::size_t>(i)].Key)) Use(i, inventory, skills, now);
}

void ShotcutRenderer::Draw(engine::Gui& gui, CharacterInventory* inventory,
                           CharacterSkillManager* skills, double now) {
  for (int i = 0; i < static_cast<int>(Shotcut.size()); ++i)
    drawSlot(gui, i, inventory, skills, now);
  if (inventory) drawQuickPotion(gui, *inventory);
}

void ShotcutRenderer::drawSlot(engine::Gui& gui, int i, CharacterInventory* inventory,
                               CharacterSkillManager* skills, double now) {
  ShotcutSlot& s = Shotcut[static_cast<std::size_t>(i)];
  // Slots are 50 wide and 60 apart, so the third starts 120 to the right of Position.x.
  const float x = Position.x + 60.0f * static_cast<float>(i), y = Position.y;
  if (s.Active && s.Type == 1 && !skills) s.Active = false;  // no skills: the slot is free
  std::string icon, count;
  if (s.Active && s.Type == 0) {
    ItemManager* table = inventory ? inventory->items() : nullptr;
    if (const ItemSlot* stack = bagStack(inventory, s.Index); stack && table) {
      if (const ItemCollector* item = table->item(stack->Index)) icon = item->Icon;
      if (stack->Num > 0) count = std::to_string(stack->Num);
    }
  } else if (s.Active && skills) {
    // Two lookups: the shortcut's Index picks a skill slot, and that slot's value picks the entry
    // in the skill table. A slot out of range gives -1.
    const int skill = slotOf(skills->SkillIndex, s.Index, -1);
    if (const SkillManager* table = skills->skillManage.get())
      if (const SkillData* data = table->skill(skill)) icon = data->SkillIcon;
    count = skillStateText(skills->cooldownLeft(s.Index), slotOf(skills->SkillLevel, s.Index, 1));
  }
  gui.box({x, y, 50, 50}, "");
  // A free slot's button is dimmed; a taken one shows its picture over the button.
  if (!s.Active) gui.setColor(kFreeSlot);
  const bool pressed = gui.button({x, y, 50, 50}, "");
  // Reset for taken slots too, so the dimming never reaches the icon, the labels or the next slot.
  gui.setColor(kSlotTint);
  // Icon and count were copied above, so whatever this use changes shows from the next pass.
  if (pressed) Use(i, inventory, skills, now);
  if (!icon.empty()) gui.drawTexture(iconRect(x, y), icon);
  if (!count.empty()) gui.label({x + 2, y + 30, 48, 20}, count);
  gui.label({x + 2, y + 2, 20, 20}, s.Key);
  // The clear button sits above the slot, from y - 22 to y - 2, so a click on it does not also use
  // the slot.
  if (s.Active && gui.button({x + 30, y - 22, 20, 20}, "x")) s.Active = false;
}

void ShotcutRenderer::drawQuickPotion(engine::Gui& gui, CharacterInventory& inventory) {
  const int position = inventory.FindSlotIndexFromItem(kQuickPotionItem);
  ItemSlot* stack = bagStack(&inventory, position);
  ItemManager* table = inventory.items();
  const ItemCollector* item = table ? table->item(kQuickPotionItem) : nullptr;
  if (!stack || !item) return;
  const engine::GuiRect at{gui.screenWidth() - 80.0f, gui.screenHeight() - 80.0f, 50, 50};
  const std::string count = std::to_string(stack->Num);
  const bool pressed = gui.button(at, count);
  gui.drawTexture(iconRect(at.x, at.y), item->Icon);  // over the caption: the count goes on top
  gui.label({at.x + 3, at.y + 30, 45, 20}, count);
  // Used last, since the count and icon above are read from the bag as it was before the use.
  if (pressed) inventory.UseItem(*stack);
}

}  // namespace adventure
