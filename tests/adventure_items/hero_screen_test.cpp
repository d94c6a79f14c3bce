// The hero's screen on the adventure test level: the main bar's HP fill, the shortcut bar's
// rules, keys and quick potion, dragging a panel by its title, status points and the pause; the
// panels' stacking (the one opened last on top, stepping aside from the others).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "adventure/character/character_status.h"
#include "adventure/game/game_manager.h"
#include "adventure/herohud/player_character_ui.h"
#include "adventure/herohud/popup.h"
#include "adventure/herohud/style_manager.h"
#include "adventure/items/character_inventory.h"
#include "adventure/skills/character_skill_base.h"
#include "engine/gui.h"
#include "engine/input.h"
#include "support/game_harness.h"

namespace {

using adventure::PlayerCharacterUI;

// Loads the adventure level, runs frames with the screen pass drawn into a scripted GUI, and
// checks both what was drawn and what the presses changed in the hero's components. A test queues
// a press by button text, calls pass() so the drawing code takes it, and often runs another pass
// to see the screen redrawn from the new state. Keys and the pointer go through the engine's input
// instead. Expected positions are pixels from the top left of a 1280 x 720 screen. When several
// buttons share a text, the press goes to the one drawn first, so drawing order matters to these
// tests.
class HeroScreen : public testing::Test, public testing_support::GameHarness {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp also keeps the test body from running, so the component lookups
    // below are not reached without a level.
    ASSERT_TRUE(load("adventure_test"));
    step();
  }
  PlayerCharacterUI& ui() { return component<PlayerCharacterUI>("Hero"); }
  adventure::CharacterStatus& status() { return component<adventure::CharacterStatus>("Hero"); }
  adventure::CharacterInventory& inv() { return component<adventure::CharacterInventory>("Hero"); }
  /// One frame with the screen pass drawn into `gui`.
  void pass() {
    // Both clocks move by the same kFrame that tick receives, so time stamps and frame time stay
    // in agreement; cooldown checks compare such stamps.
    trusted.advanceSeconds(kFrame);
    device.advanceSeconds(kFrame);
    engine.tick(kFrame, &gui);
    prefs.endFrame();
  }
  /// The pointer at (x, y) from the top left of the 1280 x 720 screen.
  void pointAt(float x, float y) { engine.input().feedPointerMove({x, 720.0f - y}); }
  // Both coordinates must match exactly, so a panel's title button is found only where the panel
  // now stands. Look the button up again after each pass, as the tests do, instead of keeping the
  // pointer.
  const engine::ScriptedGui::Item* buttonAt(float x, float y) const {
    for (const auto& it : gui.items())
      if (it.kind == "button" && it.rect.x == x && it.rect.y == y) return &it;
    return nullptr;
  }
  int count(const char* kind, const char* text) const {
    return static_cast<int>(std::count_if(gui.items().begin(), gui.items().end(), [&](auto& it) {
      return it.kind == kind && it.text == text;
    }));
  }
  // The release gets a step of its own, so that calling key() twice with one name makes two
  // separate presses and not one long hold.
  void key(const char* name) {
    engine.input().feedKey(name, true);
    step();
    engine.input().feedKey(name, false);
    step();
  }
  engine::ScriptedGui gui;
};

TEST_F(HeroScreen, OnlyTheLocalPlayersHeroShowsItsScreen) {
  pass();
  EXPECT_TRUE(ui().Active);
  EXPECT_FALSE(component<PlayerCharacterUI>("Archer").Active);
  EXPECT_EQ(count("button", "Status"), 1);
  EXPECT_TRUE(gui.drew("label", status().Name + "  Level." + std::to_string(status().LEVEL)));
}

// The fill is 255 * HP / HPmax wide: 15 of 30 gives 127.5, and 45 of 30 gives 382.5 because the
// bar itself does not clamp. At zero no fill texture is drawn, which leaves the background alone.
// Draw is called directly, with no frame in between that could clip HP 45 to HPmax.
TEST_F(HeroScreen, TheHpBarFillsInProportionAndIsEmptyAtZero) {
  auto& s = status();
  s.HPmax = 30;
  struct Case {
    int hp;
    std::vector<float> widths;  // the 20-pixel-high textures: background, then the fill
  } cases[] = {{0, {255}}, {15, {255, 127.5f}}, {30, {255, 255}}, {45, {255, 382.5f}}};
  for (const Case& c : cases) {
    s.HP = c.hp;
    // Starts a new record for each case; otherwise the widths of the case before would be
    // collected too.
    gui.beginPass();
    ui().mainUIRenderer.Draw(gui, s, {});
    std::vector<float> widths;
    for (const auto& it : gui.items())
      if (it.kind == "texture" && it.rect.h == 20) widths.push_back(it.rect.w);
    EXPECT_EQ(widths, c.widths) << "HP " << c.hp;
    EXPECT_TRUE(gui.drew("label", std::to_string(c.hp) + " / 30"));
  }
}

// The arguments are index, type (0 for a bag item, 1 for a skill) and cooldown in seconds. Type
// and index together identify a shortcut, so five different pairs fill the bar here.
TEST_F(HeroScreen, TheShortcutBarKeepsOneOfEachAndAtMostFive) {
  auto& bar = ui().shotcutRenderer;
  EXPECT_TRUE(bar.AddShotCut(0, 0, 1.0f));
  EXPECT_FALSE(bar.AddShotCut(0, 0, 1.0f)) << "the same item again";
  EXPECT_TRUE(bar.AddShotCut(0, 1, 0.1f)) << "skill slot 0 is not item 0";
  EXPECT_TRUE(bar.AddShotCut(1, 0, 1.0f));
  EXPECT_TRUE(bar.AddShotCut(2, 1, 0.1f));
  EXPECT_TRUE(bar.AddShotCut(1, 1, 0.1f));
  EXPECT_FALSE(bar.AddShotCut(2, 0, 1.0f)) << "a sixth while five are taken";
  // The refused item must not have replaced a slot. Both fields are compared because skill 2 is
  // rightly in the bar with the same index.
  for (const auto& slot : bar.Shotcut) EXPECT_FALSE(slot.Type == 0 && slot.Index == 2);
  // "x" over the first slot frees it for the next shortcut.
  pass();
  gui.pressNext("x");
  pass();
  EXPECT_FALSE(bar.Shotcut[0].Active);
  EXPECT_TRUE(bar.AddShotCut(2, 0, 1.0f));
  EXPECT_EQ(bar.Shotcut[0].Index, 2);
  EXPECT_EQ(bar.Shotcut[0].Type, 0);
}

TEST_F(HeroScreen, KeyOneCastsTheSkillOfTheFirstSlotOncePerCooldown) {
  auto& skills = component<adventure::CharacterSkillManager>("Hero");
  // The shortcut below points at skill index 2, so at least three skills must exist.
  ASSERT_GE(skills.SkillIndex.size(), 3u);
  auto& bar = ui().shotcutRenderer;
  ASSERT_TRUE(bar.AddShotCut(2, 1, 0.5f));
  key("1");
  EXPECT_EQ(skills.indexSkill, 2);
  const double first = bar.Shotcut[0].timepress;
  EXPECT_GT(first, 0.0) << "used at once";
  key("1");  // within half a second: ignored
  EXPECT_EQ(bar.Shotcut[0].timepress, first);
  run(0.6);
  // Clears the selection left by the first cast; without this the check for 2 below would pass
  // even if the key did nothing.
  skills.indexSkill = 0;
  key("1");
  EXPECT_GT(bar.Shotcut[0].timepress, first);
  EXPECT_EQ(skills.indexSkill, 2);
  key("2");  // an empty slot does nothing
  EXPECT_FALSE(bar.Shotcut[1].Active);
}

TEST_F(HeroScreen, TheQuickPotionButtonGoesWithTheLastPotion) {
  // Empties the hero's stock of item 4 first, whatever the level gave, so that the counts below
  // start from zero.
  inv().RemoveItem(4, inv().GetItemNum(4));
  pass();
  EXPECT_EQ(buttonAt(1200, 640), nullptr);
  inv().AddItem(4, 2);
  // A low HP leaves room for healing to show at the end of the test.
  status().HP = 1;
  pass();
  ASSERT_NE(buttonAt(1200, 640), nullptr);
  EXPECT_EQ(buttonAt(1200, 640)->text, "2");
  // The quick button's text is the number of potions left, so the press is aimed at "2" now and at
  // "1" after one has been used.
  gui.pressNext("2");
  pass();
  pass();
  EXPECT_EQ(inv().GetItemNum(4), 1);
  ASSERT_NE(buttonAt(1200, 640), nullptr);
  gui.pressNext("1");
  pass();
  pass();
  EXPECT_EQ(inv().GetItemNum(4), 0);
  EXPECT_EQ(buttonAt(1200, 640), nullptr);
  EXPECT_GT(status().HP, 1) << "the potions healed";
}

TEST_F(HeroScreen, APanelDraggedByItsTitleFollowsThePointerUntilPressedAgain) {
  gui.pressNext("Item");
  pass();
  auto& panel = ui().itemRenderer;
  ASSERT_TRUE(panel.Show);
  ASSERT_EQ(panel.Position, glm::vec2(960, 20));
  // The pointer is placed before the press because the grab offset is taken from it: (1000, 30) -
  // (960, 20) = (40, 10). Moving the pointer to (500, 300) must then put the panel at (460, 290).
  pointAt(1000, 30);
  pass();
  gui.pressNext("Inventory");
  pass();
  EXPECT_TRUE(panel.OnDrag);
  pointAt(500, 300);
  pass();
  EXPECT_EQ(panel.Position, glm::vec2(460, 290));
  // The title button is drawn 5 pixels left of and 2 above the panel's position, hence (455, 288);
  // this pass redraws it there after the move.
  pass();
  ASSERT_NE(buttonAt(455, 288), nullptr);
  EXPECT_EQ(buttonAt(455, 288)->text, "Inventory");
  gui.pressNext("Inventory");
  pass();
  EXPECT_FALSE(panel.OnDrag);
  pointAt(100, 100);
  pass();
  EXPECT_EQ(panel.Position, glm::vec2(460, 290));
}

TEST_F(HeroScreen, PlusOnStrSpendsAStatusPoint) {
  auto& s = status();
  s.StatusPoint = 1;
  const int str = s.STR, agi = s.AGI;
  gui.pressNext("Status");
  pass();
  pass();
  EXPECT_EQ(count("button", "+"), 3);
  // Three buttons read "+", and the first one drawn belongs to STR; the AGI check below guards
  // that order.
  gui.pressNext("+");
  pass();
  EXPECT_EQ(s.STR, str + 1);
  EXPECT_EQ(s.AGI, agi);
  EXPECT_EQ(s.StatusPoint, 0);
  // The point is spent while the panel is being drawn, so the buttons are checked only after a
  // further pass.
  pass();
  EXPECT_EQ(count("button", "+"), 0) << "no points, no buttons";
}

TEST_F(HeroScreen, ThePauseButtonTogglesTheGameAndTheTabKeyTheCursor) {
  loadJson(R"({"objects": [{"name": "Game", "components": [{"type": "GameManager"}]}]})");
  step();
  auto& game = component<adventure::GameManager>("Game");
  game.IsPlaying = true;
  // Starts from a page other than 0 to show that pausing a running game also sets the page back to
  // 0.
  game.Page = 1;
  gui.pressNext("I I");
  pass();
  EXPECT_FALSE(game.IsPlaying);
  EXPECT_EQ(game.Page, 0);
  gui.pressNext("I I");
  pass();
  EXPECT_TRUE(game.IsPlaying);
  EXPECT_FALSE(gui.drew("button", "Pause")) << "the game's own pause button gives way to I I";
  game.IsPlaying = false;
  game.Page = 1;  // the death page stays
  gui.pressNext("I I");
  pass();
  EXPECT_FALSE(game.IsPlaying);
  EXPECT_EQ(game.Page, 1);
  // Puts the game back into play, since the case before left it stopped on page 1.
  game.IsPlaying = true;
  game.Page = 0;
  gui.pressNext("Hide Cursor");
  pass();
  pass();
  EXPECT_TRUE(gui.drew("label", "Press 'Tab' Show Cursor"));
  EXPECT_FALSE(gui.drew("button", "I I"));
  key("tab");
  pass();
  EXPECT_TRUE(gui.drew("button", "I I"));
}

TEST_F(HeroScreen, APanelOpenedLastIsOnTopTakesThePressesAndStepsAsideFromTheOpenOnes) {
  auto& u = ui();
  ASSERT_NE(u.playerQuestManage.get(), nullptr);
  // The first pass takes the press and the second draws the panels in their new state. The same
  // button closes a panel that is already open.
  auto open = [&](const char* button) {
    gui.pressNext(button);
    pass();
    pass();
  };
  // Asks which item would take a press at the point and returns its layer, which for a panel
  // equals its windowId().
  auto topWindow = [&](float x, float y) {
    const engine::ScriptedGui::Item* top = gui.pressedAt({x, y});
    return top ? top->layer : std::string("none");
  };
  // In this test the name step means the cascade offset and hides the fixture's step(), so frames
  // are run through pass().
  const glm::vec2 home{1280 - 320, 20}, step = adventure::Frame::kCascadeStep;
  // Skills, Item, Quests: each on the one before, a step down and left.
  open("Skill");
  EXPECT_EQ(u.skillRenderer.Position, home);
  EXPECT_EQ(topWindow(1100, 300), u.skillRenderer.windowId());
  open("Item");
  EXPECT_EQ(u.itemRenderer.Position, home + step);
  EXPECT_EQ(topWindow(1100, 300), u.itemRenderer.windowId());
  open("Quests");
  EXPECT_EQ(u.questRenderer.Position, home + 2.0f * step);
  EXPECT_EQ(topWindow(1100, 300), u.questRenderer.windowId());
  EXPECT_EQ(topWindow(1200, 70), u.itemRenderer.windowId()) << "where only the others lie";
  // Closed and opened again: on top again, in the first free step.
  open("Item");
  EXPECT_EQ(topWindow(1100, 300), u.questRenderer.windowId());
  open("Item");
  EXPECT_EQ(u.itemRenderer.Position, home + step);
  EXPECT_EQ(topWindow(1100, 300), u.itemRenderer.windowId());
  // Alone, a panel opens at its own place again.
  for (const char* b : {"Skill", "Item", "Quests", "Item"}) open(b);
  EXPECT_EQ(u.itemRenderer.Position, home);
  // The status panel opens under the pause button, which stays over it and takes the press.
  open("Status");
  EXPECT_EQ(topWindow(100, 200), u.statueRenderer.windowId());
  const engine::ScriptedGui::Item* pause = gui.pressedAt({45, 45});
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->text, "I I");
}

TEST_F(HeroScreen, TheBagsIconsAndTheSkillsPanelFeedTheBar) {
  ASSERT_FALSE(inv().ItemSlots.empty());
  gui.pressNext("Item");
  pass();
  gui.pressNext("");  // the first bag stack's icon (the panel is drawn before the bar)
  pass();
  const auto& first = ui().shotcutRenderer.Shotcut[0];
  EXPECT_TRUE(first.Active);
  EXPECT_EQ(first.Type, 0);
  EXPECT_EQ(first.Index, 0);
  EXPECT_EQ(first.cooldown, 1.0f);

  auto& skills = component<adventure::CharacterSkillManager>("Hero");
  skills.SkillPoint = 0;
  gui.pressNext("Skill");
  pass();
  pass();
  EXPECT_TRUE(gui.drew("label", "Skill Point 0"));
  EXPECT_FALSE(gui.drew("button", "Up"));
  skills.SkillPoint = 1;
  pass();
  // One free point puts an "Up" beside every skill, not just the selected one.
  EXPECT_EQ(count("button", "Up"), static_cast<int>(skills.SkillIndex.size()));
  gui.pressNext("Close");  // the inventory's, drawn first
  pass();
  EXPECT_FALSE(ui().itemRenderer.Show);
  EXPECT_TRUE(ui().skillRenderer.Show);
}

TEST_F(HeroScreen, StylesByNumberAndThePopUpUntilClosed) {
  loadJson(R"({"objects": [{"name": "Styles", "components": [
      {"type": "StyleManager", "Skins": ["dark", "light"]}, {"type": "Popup"}]}]})");
  step();
  const auto& styles = component<adventure::StyleManager>("Styles");
  // Numbers below zero are tolerated: -2 gives the first skin. The number 2, one past a list of
  // two, gives none, and so does 0 on an empty list.
  EXPECT_EQ(styles.GetSkin(-2), "dark");
  EXPECT_EQ(styles.GetSkin(1), "light");
  EXPECT_EQ(styles.GetSkin(2), std::nullopt);
  EXPECT_EQ(adventure::StyleManager{}.GetSkin(0), std::nullopt);

  auto& popup = component<adventure::Popup>("Styles");
  pass();
  EXPECT_FALSE(gui.drew("label", "Server is full"));
  popup.ShowPopup("Server is full");
  pass();
  EXPECT_TRUE(gui.drew("label", "Server is full"));
  // The hero's screen has no "Close" while its panels are shut: this one is the pop-up's.
  gui.pressNext("Close");
  pass();
  pass();
  EXPECT_FALSE(popup.Active);
  EXPECT_FALSE(gui.drew("label", "Server is full"));
}

}  // namespace
