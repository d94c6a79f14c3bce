// The hero's screen pass and its set-up.
#include "adventure/herohud/player_character_ui.h"

#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/common/network_role.h"
#include "adventure/common/typing_focus.h"
#include "adventure/game/game_manager.h"
#include "adventure/herohud/style_manager.h"
#include "adventure/items/character_inventory.h"
#include "adventure/items/item_manager.h"
#include "adventure/quests/quest_manager.h"
#include "adventure/skills/character_skill_base.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/input.h"
#include "engine/scene.h"

namespace adventure {

// Runs the hero's screen from set-up to drawing. The component drops itself from heroes another
// peer owns, then looks up the hero's parts; each frame it handles keys, and each GUI pass moves,
// places and draws the panels. The panels' Show flags are the shared state: main bar buttons flip
// them, the panels draw by them, and wasShown_ keeps their last values so that a newly opened
// panel can be told from one already open.
QUILL_COMPONENT(PlayerCharacterUI);

void PlayerCharacterUI::reflect(engine::Reflect<PlayerCharacterUI>& r) {
  r.field("Active", &PlayerCharacterUI::Active)
      .field("skin", &PlayerCharacterUI::skin)
      .field("showMouse", &PlayerCharacterUI::showMouse)
      .method("Active", &PlayerCharacterUI::SetActive);
}

void PlayerCharacterUI::awake() {
  // Another peer's hero: its screen belongs to that peer.
  NetworkRole& role = networkRole(engine());
  if (role.networked() && !role.owns(gameObject())) {
    // The return must follow at once, since this component has just been taken off its object.
    gameObject().removeComponent(*this);
    return;
  }
  mainUIRenderer.Show = true;
  // A skin set beforehand wins; otherwise the first style is used, or an empty name if there is no
  // such style.
  if (skin.empty())
    if (const StyleManager* styles = scene().findFirst<StyleManager>())
      skin = styles->GetSkin(0).value_or("");
  shotcutRenderer.Show = true;
}

void PlayerCharacterUI::start() {
  engine::GameObject& hero = gameObject();
  // Each lookup fills only a reference that is still empty, so one set beforehand is kept.
  if (!character) character = hero.getComponent<CharacterStatus>();
  if (!characterSystem) characterSystem = hero.getComponent<CharacterSystem>();
  if (!characterSkill) characterSkill = hero.getComponent<CharacterSkillManager>();
  if (!characterInventory) characterInventory = hero.getComponent<CharacterInventory>();
  if (!playerQuestManage) playerQuestManage = hero.getComponent<PlayerQuestManager>();
  if (!itemManage) itemManage = scene().findFirst<ItemManager>();
}

void PlayerCharacterUI::update() {
  // Keys that type into a text field (the chat) are letters of its line, not shortcuts.
  if (!Active || typingText(engine())) return;
  const engine::Input& input = engine().input();
  if (input.getKeyDown("tab")) showMouse = !showMouse;
  shotcutRenderer.handleKeys(input, characterInventory.get(), characterSkill.get(),
                             engine().time().time);
}

void PlayerCharacterUI::place(float width, float height) {
  placed_ = true;
  statueRenderer.Inz({20, 20});
  // These three start in the same corner, at x 960 on a 1280 wide screen; placeOpened moves them
  // apart when several are open.
  itemRenderer.Inz({width - 320, 20});
  questRenderer.Inz({width - 320, 20});
  skillRenderer.Inz({width - 320, 20});
  shotcutRenderer.Inz({450, height - 120});
}

void PlayerCharacterUI::onGui(engine::Gui& gui) {
  // Done once, because placing the panels on every pass would undo the moves made by follow.
  if (!placed_) place(gui.screenWidth(), gui.screenHeight());
  const glm::vec2 pointer = pointerOnScreen(engine().input(), gui.screenHeight());
  for (Frame* f : std::initializer_list<Frame*>{&statueRenderer, &itemRenderer, &questRenderer,
                                                &shotcutRenderer, &skillRenderer})
    f->follow(pointer);
  // Set anew on every pass, so the bar keeps its distance from the bottom when the screen height
  // changes.
  mainUIRenderer.Inz({20, gui.screenHeight() - 150});  // the main bar stays put

  CharacterStatus* hero = character.get();
  if (!Active || !hero) return;
  gui.setSkin(skin);
  CharacterInventory* inventory = characterInventory.get();
  CharacterSkillManager* skills = characterSkill.get();
  PlayerQuestManager* quests = playerQuestManage.get();
  // Without a quest manager the quest flag is null, so that button does nothing.
  mainUIRenderer.Draw(gui, *hero,
                      {&statueRenderer.Show, &skillRenderer.Show, &itemRenderer.Show,
                       quests ? &questRenderer.Show : nullptr});
  // Comes after the main bar, whose buttons may just have opened a panel, and before the panels
  // are drawn, so a new one first appears in its final place.
  placeOpened();
  statueRenderer.Draw(gui, *hero, pointer);
  if (inventory) {
    // Pressing an icon puts that bag position on the shortcut bar as an item (type 0) with one
    // second between uses.
    itemRenderer.onIcon = [this](int position) { shotcutRenderer.AddShotCut(position, 0, 1.0f); };
    itemRenderer.Draw(gui, "Inventory", inventory->ItemSlots, ItemRenderMode::Player, *inventory,
                      pointer);
  }
  const double now = engine().time().time;
  shotcutRenderer.Draw(gui, inventory, skills, now);
  if (skills) skillRenderer.Draw(gui, *skills, shotcutRenderer, pointer);
  if (quests) {
    std::vector<QuestBase*> accepted;
    // A reference that no longer resolves to a quest is skipped, so the renderer gets no null
    // pointers.
    for (auto& q : quests->Quests)
      if (QuestBase* quest = q.get()) accepted.push_back(quest);
    questRenderer.Draw(gui, "Quest", accepted, QuestRenderMode::Active, quests, pointer);
  }
  drawCursorAndPause(gui);
  // Recorded after all drawing, so a panel closed during this pass counts as hidden and is placed
  // again when next opened.
  for (Frame* f : panels()) wasShown_[f] = f->Show;
  showItem = itemRenderer.Show;
  showStatus = statueRenderer.Show;
}

std::vector<Frame*> PlayerCharacterUI::panels() {
  return {&statueRenderer, &itemRenderer, &questRenderer, &skillRenderer};
}

// Panels already open are collected first, then each new one is placed among them and joins the
// list. With the inventory open and two more opened, the first steps aside for the inventory and
// the second for both.
void PlayerCharacterUI::placeOpened() {
  // The right-hand panels share one corner: one opened over another steps aside. Which panel
  // is on top is the screen's window stacking (the one opened last).
  std::vector<const Frame*> shown;
  for (Frame* f : panels())
    if (f->Show && wasShown_[f]) shown.push_back(f);
  for (Frame* f : panels()) {
    if (!f->Show || wasShown_[f]) continue;
    f->openAmong(shown);
    shown.push_back(f);
    wasShown_[f] = true;
  }
}

void PlayerCharacterUI::drawCursorAndPause(engine::Gui& gui) {
  // Over every panel: the status panel opens under the pause button.
  gui.beginLayer(engine::GuiBand::Top);
  // Kept as a separate function so that its early return cannot skip endLayer.
  drawCursorHintAndButtons(gui);
  gui.endLayer();
}

void PlayerCharacterUI::drawCursorHintAndButtons(engine::Gui& gui) {
  // While the cursor is hidden only the hint is drawn; both buttons need a free pointer.
  if (!showMouse) {
    gui.label({gui.screenWidth() / 2 - 100, gui.screenHeight() - 30, 200, 24},
              "Press 'Tab' Show Cursor");
    return;
  }
  if (gui.button({gui.screenWidth() / 2 - 55, 20, 110, 30}, "Hide Cursor")) showMouse = false;
  // The game manager's pause flips IsPlaying and shows page 0, but leaves the death page alone
  // (un-pausing there would run a game without its hero).
  if (gui.button({20, 20, 50, 50}, "I I"))
    if (GameManager* game = scene().findFirst<GameManager>()) game->Pause();
}

}  // namespace adventure
