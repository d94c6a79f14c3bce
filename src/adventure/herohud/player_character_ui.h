// The hero's screen: the main bar, the shortcut bar and the status, skills, inventory and
// quest panels, the cursor hint and the pause button.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "adventure/herohud/main_ui_renderer.h"
#include "adventure/herohud/shotcut_renderer.h"
#include "adventure/herohud/skill_renderer.h"
#include "adventure/herohud/status_renderer.h"
#include "adventure/panels/item_renderer.h"
#include "adventure/panels/quest_renderer.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class CharacterInventory;
class CharacterStatus;
class CharacterSystem;
class CharacterSkillManager;
class ItemManager;
class PlayerQuestManager;

/// What every screen showing a bag holds: the bag and the scene's item table.
class ItemUI : public engine::Component {
 public:
  engine::ComponentRef<CharacterInventory> characterInventory;
  engine::ComponentRef<ItemManager> itemManage;
};

/// On every hero; only the owning peer keeps it. Panels are plain objects it owns.
class PlayerCharacterUI : public ItemUI {
 public:
  bool Active = true;  ///< drawn (the local player marker switches it on)
  std::string skin;    ///< screen style
  engine::ComponentRef<CharacterStatus> character;
  engine::ComponentRef<CharacterSystem> characterSystem;
  engine::ComponentRef<CharacterSkillManager> characterSkill;
  engine::ComponentRef<PlayerQuestManager> playerQuestManage;
  bool showItem = false, showStatus = false;
  bool showMouse = true;  ///< the cursor is free (false: locked, "Tab" frees it)

  StatusRenderer statueRenderer;
  MainUIRenderer mainUIRenderer;
  ItemRenderer itemRenderer;
  QuestRenderer questRenderer;
  ShotcutRenderer shotcutRenderer;
  SkillRenderer skillRenderer;

  void awake() override;
  void start() override;
  void update() override;
  void onGui(engine::Gui& gui) override;

  /// Switches the screen on (called by the local player marker).
  void SetActive() { Active = true; }

  static void reflect(engine::Reflect<PlayerCharacterUI>& r);

 private:
  /// Panels placed for this screen size (done once, in the first pass that knows it).
  void place(float width, float height);
  void drawCursorAndPause(engine::Gui& gui);
  void drawCursorHintAndButtons(engine::Gui& gui);
  /// The four movable panels.
  std::vector<Frame*> panels();
  /// Panels opened this pass make room among the open ones.
  void placeOpened();
  bool placed_ = false;
  std::map<const Frame*, bool> wasShown_;  ///< shown at the end of the last pass
};

}  // namespace adventure
