// The shortcut bar: five slots bound to the keys 1 to 5, each an item of the bag or a skill of
// the hero, used with its own cooldown; beside it the quick-potion button.
#pragma once

#include <string>
#include <vector>

#include "adventure/panels/frame.h"

namespace engine {
class Gui;
class Input;
}  // namespace engine

namespace adventure {

class CharacterInventory;
class CharacterSkillManager;

/// One shortcut.
struct ShotcutSlot {
  int Type = 0;           ///< 0 item, 1 skill
  int Index = 0;          ///< bag position (items) or skill slot (skills)
  bool Active = false;    ///< the slot holds a shortcut
  std::string Key;        ///< the key that uses it
  float cooldown = 0.0f;  ///< seconds between uses
  // A fresh shortcut is usable at once, also in the first seconds of the game.
  double timepress = -1.0e9;  ///< game time of the last use
};

/// The item index the quick-potion button uses.
inline constexpr int kQuickPotionItem = 4;

/// The shortcut bar.
class ShotcutRenderer : public Frame {
 public:
  std::vector<ShotcutSlot> Shotcut;  ///< the five slots

  /// Five empty slots bound to the keys "1" to "5".
  ShotcutRenderer();
  /// Fills the first free slot, unless an active slot already holds this index and type.
  /// False when ignored (duplicate, or all slots taken).
  bool AddShotCut(int index, int type, float cooldown);
  /// Uses slot `slot` at game time `now` if its cooldown has passed. True when it was used.
  bool Use(int slot, CharacterInventory* inventory, CharacterSkillManager* skills, double now);
  /// Uses the slots whose keys went down this frame.
  void handleKeys(const engine::Input& input, CharacterInventory* inventory,
                  CharacterSkillManager* skills, double now);
  /// Draws the bar at its corner and the quick-potion button at the lower right.
  void Draw(engine::Gui& gui, CharacterInventory* inventory, CharacterSkillManager* skills,
            double now);

 private:
  void drawSlot(engine::Gui& gui, int i, CharacterInventory* inventory,
                CharacterSkillManager* skills, double now);
  void drawQuickPotion(engine::Gui& gui, CharacterInventory& inventory);
};

/// "1.5 s." while a cooldown runs, else the level: the text over a skill's icon.
std::string skillStateText(float cooldownLeft, int level);

}  // namespace adventure
