// The shipped adventure menu driven through its pages as a player would (the screen pass on a
// scripted GUI): the landing page key, creating heroes with a typed name and its checks (the
// untouched prompt is no name), removing after confirming, starting the game into the camp
// level, and coming back; the road from the camp to the town, and the screen fade at the start
// and at the door.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "adventure/character/character_status.h"
#include "adventure/controllers/markers.h"
#include "adventure/game/game_manager.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/game/teleporter.h"
#include "adventure/hud/black_fade.h"
#include "adventure/items/character_inventory.h"
#include "adventure/menu/character_creator.h"
#include "adventure/menu/mainmenu.h"
#include "engine/gui.h"
#include "menu_pages.h"
#include "support/game_harness.h"

namespace {

class MainMenu : public menu_test::MenuPages {
 protected:
  bool shows(const std::string& kind, const std::string& text) { return gui.drew(kind, text); }
  /// Creates a hero through the create page.
  void create(const std::string& cls, const std::string& name) {
    // Must start on the character list, where the Create Character button is. The name is typed in
    // the same pass that presses Accept, and the last, empty pass draws the page that follows, so
    // callers can check it at once.
    pass("Create Character");
    pass(cls);
    pass("Accept", name.c_str());
    pass();
  }
};

TEST_F(MainMenu, TheStartPageWritesTheLandingSceneAndItsButtonsAreThere) {
  EXPECT_EQ(g.s("landingpage"), "MainMenu_casual");
  for (const char* b : {"New Features!", "Single Player", "Network", "Puchase"})
    EXPECT_TRUE(shows("button", b)) << b;
  pass("Network");
  // A press changes the page, but its buttons are drawn by the next pass. Hence the empty pass
  // between a press and the checks throughout these tests.
  pass();
  for (const char* b : {"Host Game", "Find Game", "Connect IP", "Back"})
    EXPECT_TRUE(shows("button", b)) << b;
  pass("Back");
  pass();
  EXPECT_TRUE(shows("button", "Single Player"));
}

TEST_F(MainMenu, ANewHeroIsCreatedWithItsClassKitAndABadNameSaysWhy) {
  pass("Single Player");
  pass();
  EXPECT_TRUE(shows("label", "Character List"));
  EXPECT_FALSE(shows("button", "Start")) << "no hero yet";
  // Accept with the name field untouched: its prompt is no name.
  pass("Create Character");
  pass("Wizard");
  pass("Accept");
  pass();
  EXPECT_TRUE(shows("label", "Create Character")) << "still on the create page";
  EXPECT_TRUE(shows("label", "Enter a name for your hero"));
  EXPECT_EQ(g.s("GAME_CHARACTER"), "");
  // Back to the list, because create() begins with the button there.
  pass("Cancel");
  create("Sword Man", "Ann");
  // Each name in the list is followed by a bar, so two heroes read "Ann|Bob|". This is why a name
  // may not hold one: "A|nn" would look like two heroes.
  EXPECT_EQ(g.s("GAME_CHARACTER"), "Ann|");
  // The other saved values have the hero's name in their key. Two heroes of the same name would
  // share them, which is the reason a duplicate is refused below.
  EXPECT_EQ(g.s("ItemsIndex_Ann"), "1,2,");
  EXPECT_EQ(g.i("MODELINDEX_Ann"), 0);
  EXPECT_TRUE(shows("button", "Ann"));
  EXPECT_TRUE(shows("label", "Level 1"));
  EXPECT_TRUE(shows("button", "Start"));

  struct Case {
    const char* name;
    const char* message;
  };
  // Each round chooses a class and gives one bad name, so the name alone can be the cause of the
  // refusal. The saved list must stay as it was, and Cancel leads back to the list for the next
  // round.
  for (const Case& c :
       {Case{"Ann", "A hero named Ann already exists"}, Case{"", "Enter a name for your hero"},
        Case{"A|nn", "A name cannot contain |"}}) {
    pass("Create Character");
    pass("Berserker");
    pass("Accept", c.name);
    pass();
    EXPECT_TRUE(shows("label", "Create Character")) << "still on the create page: " << c.name;
    EXPECT_TRUE(shows("label", c.message)) << c.name;
    EXPECT_EQ(g.s("GAME_CHARACTER"), "Ann|");
    pass("Cancel");
  }
  create("Wizard", "Bob");
  EXPECT_EQ(g.s("GAME_CHARACTER"), "Ann|Bob|");
  EXPECT_EQ(g.s("ItemsIndex_Bob"), "5,-1,");
  // With Bob previewed, Accept without a class makes a Sword Man, not a copy of Bob.
  pass("Create Character");
  pass("Accept", "Cid");
  EXPECT_EQ(g.s("ItemsIndex_Cid"), "1,2,");
  EXPECT_EQ(g.i("MODELINDEX_Cid"), 0);
}

TEST_F(MainMenu, RemovingAHeroAsksFirst) {
  pass("Single Player");
  create("Sword Man", "Ann");
  create("Berserker", "Bob");
  pass("Bob");  // preview Bob
  pass("Remove Character");
  pass();
  EXPECT_TRUE(shows("button", "Confirm"));
  pass("Cancel");
  EXPECT_EQ(g.s("GAME_CHARACTER"), "Ann|Bob|");
  // Bob is previewed again before the second try, so the removal does not depend on what Cancel
  // left selected.
  pass("Bob");
  pass("Remove Character");
  pass("Confirm");
  pass();
  EXPECT_EQ(g.s("GAME_CHARACTER"), "Ann|");
  EXPECT_FALSE(shows("button", "Bob"));
}

TEST_F(MainMenu, StartPlaysTheHeroInTheCampAndExitComesBackToOneManager) {
  pass("Single Player");
  create("Berserker", "Ann");
  pass("Start");
  for (int i = 0; i < 5; ++i) pass();
  ASSERT_EQ(g.engine.scene().name(), "adventure_camp");
  auto* pm = g.engine.scene().findFirst<adventure::PlayerManager>();
  ASSERT_NE(pm, nullptr);
  auto* hero = &pm->gameObject();
  EXPECT_EQ(hero->getComponent<adventure::CharacterStatus>()->Name, "Ann");
  // The class picked in the menu reaches the spawned hero as its model index: 1 for the Berserker,
  // where the Sword Man is saved with 0.
  EXPECT_EQ(hero->getComponent<adventure::CharacterStatus>()->ModelIndex, 1);
  EXPECT_EQ(g.s("PlayerTemp"), "Ann");
  EXPECT_EQ(g.s("ResetEveryRound"), "False");
  EXPECT_EQ(hero->getComponent<adventure::CharacterInventory>()->GetItemNum(0), 1) << "the bow";
  EXPECT_EQ(g.find("Hero Launcher"), nullptr) << "the launcher is done";

  // The money is changed only on the living hero. Finding 77 under MONEY_Ann after the exit shows
  // that leaving the game saved it. The hero pointer must not be used once Exit is pressed, as no
  // player remains in the menu.
  hero->getComponent<adventure::CharacterInventory>()->Money = 77;
  auto& gm = *g.engine.scene().findFirst<adventure::GameManager>();
  gm.Pause();
  pass();
  pass("Exit");
  for (int i = 0; i < 3; ++i) pass();
  EXPECT_EQ(g.engine.scene().name(), "MainMenu_casual");
  EXPECT_EQ(g.i("MONEY_Ann"), 77);
  // Coming back to the menu must neither lose a manager nor leave a second one beside it.
  EXPECT_EQ(g.engine.scene().findAll<adventure::MultiplayerManager>().toVector().size(), 1u);
  EXPECT_EQ(g.engine.scene().findAll<adventure::GameManager>().toVector().size(), 1u);
  EXPECT_EQ(g.engine.scene().findFirst<adventure::PlayerManager>(), nullptr);
  pass("Single Player");
  pass();
  EXPECT_TRUE(shows("button", "Ann"));
}

TEST_F(MainMenu, TheCampsRoadSouthTakesTheStartedHeroToTheTownsCampRoad) {
  pass("Single Player");
  create("Sword Man", "Ann");
  pass("Start");
  for (int i = 0; i < 5; ++i) pass();
  ASSERT_EQ(g.engine.scene().name(), "adventure_camp");
  adventure::BlackFade* fade = adventure::BlackFade::of(g.engine.scene());
  ASSERT_NE(fade, nullptr);
  EXPECT_GT(fade->Alpha, 0.9f) << "the started hero's first sight comes up from black";
  EXPECT_EQ(fade->alphaTarget, 0.0f);
  // Easing covers a share of the remaining way each frame, so it nears zero without a sharp end;
  // hence the many passes and the small tolerance. The screen has to be clear here, or the black
  // seen after the door could be left over from the start.
  for (int i = 0; i < 600; ++i) pass();
  EXPECT_LE(fade->Alpha, 0.01f);
  // Looks the hero up anew on each call, so it holds good on both sides of the scene change.
  auto hero = [&]() -> engine::GameObject& {
    return g.engine.scene().findFirst<adventure::PlayerManager>()->gameObject();
  };
  hero().transform().setPosition(g.get("/Town Road").transform().position());
  pass();
  pass();
  auto& road = g.component<adventure::Teleporter>("/Town Road");
  // Standing in the zone has to register before Enter() is called; the two passes above give it
  // time to do so.
  ASSERT_TRUE(road.entering);
  ASSERT_EQ(road.DoorID, "camp-town");
  road.Enter();  // the camp and its door are gone after this
  for (int i = 0; i < 4; ++i) pass();
  ASSERT_EQ(g.engine.scene().name(), "adventure_town");
  ASSERT_EQ(adventure::BlackFade::of(g.engine.scene()), fade) << "the game's fade went along";
  EXPECT_GT(fade->Alpha, 0.9f) << "the door's fade from black";
  EXPECT_EQ(g.engine.scene().findAll<adventure::BlackFade>().toVector().size(), 1u);
  const auto& back = g.component<adventure::Teleporter>("/Camp Road");
  EXPECT_EQ(back.DoorID, "camp-town");
  const glm::vec3 at = hero().transform().position(),
                  arrival = back.transform().position() + back.SpawnOffset;
  // Only x and z are compared, so the height at which the hero stands does not matter.
  EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(arrival.x, arrival.z)), 0.5f);
  // The game that came from the menu goes on: the same hero, one player, one game manager.
  EXPECT_EQ(hero().getComponent<adventure::CharacterStatus>()->Name, "Ann");
  EXPECT_EQ(g.engine.scene().findAll<adventure::PlayerManager>().toVector().size(), 1u);
  EXPECT_EQ(g.engine.scene().findAll<adventure::GameManager>().toVector().size(), 1u);
  EXPECT_TRUE(shows("button", "Quest Giver")) << "the town's people greet the hero";
}

}  // namespace

namespace {

TEST(ScreenFade, EasesToItsTargetAtItsRateAndCoversTheScreenUntilNearlyClear) {
  testing_support::GameHarness g;
  g.loadJson(R"({"objects": [{"name": "Fade", "components": [
      {"type": "BlackFade", "Alpha": 0.6}]}]})");
  engine::ScriptedGui gui;
  auto frame = [&] { g.engine.tick(testing_support::GameHarness::kFrame, &gui); };
  frame();
  auto& fade = g.component<adventure::BlackFade>("Fade");
  EXPECT_FLOAT_EQ(fade.alphaTarget, 0.6f) << "the start keeps the opacity it is given";
  // The arguments are the opacity to start from, the target and then the rate, which is 1 when
  // left out, as the Delay check shows.
  fade.Fade(1.0f, 0.0f);
  EXPECT_FLOAT_EQ(fade.Delay, 1.0f);
  for (int i = 0; i < 60; ++i) frame();
  // One second at rate 1: (1 - 1/60)^60 of the way is left.
  EXPECT_NEAR(fade.Alpha, 0.364f, 0.01f);
  bool covered = false;
  for (const auto& item : gui.items())
    covered |= item.kind == "texture" && item.rect.w == 1280 && item.rect.h == 720;
  EXPECT_TRUE(covered);
  fade.Fade(0.0f, 1.0f, 30.0f);  // a long frame lands on the target, not past it
  // At rate 30 a frame of half a second gives a step of 30 * 0.5 = 15 times the remaining way.
  // Without a limit the opacity would go from 0 to 15 instead of stopping at 1.
  g.engine.tick(0.5, &gui);
  EXPECT_FLOAT_EQ(fade.Alpha, 1.0f);
  // After one frame about 0.0098 is left, which is not yet zero but already too faint for the
  // cover to be drawn.
  fade.Fade(0.01f, 0.0f);
  frame();
  for (const auto& item : gui.items()) EXPECT_NE(item.kind, "texture") << "clear: no cover";
}

TEST(VillageAndAdventure, TheVillageHudOpensTheMenuAndTheMenuLeadsBack) {
  testing_support::GameHarness g;
  // Set before the level loads, so that the village finds the value when it starts.
  g.prefs.setInt("tutorial1", 30);
  ASSERT_TRUE(g.load("gameplay"));
  g.step(2);
  ASSERT_TRUE(g.press("/Village HUD/UIgame/Adventure Button"));
  g.step(2);
  ASSERT_EQ(g.engine.scene().name(), "MainMenu_casual");
  EXPECT_EQ(g.s("landingpage"), "MainMenu_casual");
  engine::ScriptedGui gui;
  gui.pressNext("Village");
  // The menu's buttons exist only in the screen pass, so this press needs a tick that is given the
  // scripted GUI, unlike the village button above, which is pressed by its object path.
  g.engine.tick(testing_support::GameHarness::kFrame, &gui);
  g.step(2);
  EXPECT_EQ(g.engine.scene().name(), "gameplay");
}

}  // namespace
