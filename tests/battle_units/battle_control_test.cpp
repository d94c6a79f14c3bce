// The battle manager's rules (mission text, victory, meter and stars) as tables, and the
// campaign battle's deployment, results and shared state on the shipped scene.
#include <gtest/gtest.h>

#include <string>

#include "battle/control/character_manager.h"
#include "battle/control/manager.h"
#include "battle/control/mobile.h"
#include "battle_harness.h"
#include "engine/camera.h"
#include "engine/physics/physics_world.h"
#include "engine/ui.h"

namespace {

using battle::Manager;
using battle_test::BattleHarness;

// Checks the rules that decide a battle, first as plain functions fed from tables and then on the
// shipped battle scene. The CampaignBattle fixture starts a battle through its own buttons, turns
// deploy mode on and feeds pointer input, after which tests read the shared battle state, the save
// and the HUD. Several tests set a building's lives directly and step frames to let the manager
// react. The last two check what a newly loaded battle resets and what it keeps from the run.
TEST(ManagerRules, MissionText) {
  struct Case {
    bool castle;
    int kills, secs;
    const char* text;
  };
  // The castle flag outranks the rest: with 5 kills and 60 seconds also set, the text names only
  // the castle. A zero count means that condition is not part of the mission.
  for (const Case c :
       {Case{true, 5, 60, "Destroy castle of the opponent"}, Case{false, 0, 0, "No mission"},
        Case{false, 0, 60, "Battle at least 60 seconds."}, Case{false, 5, 0, "Kill 5 enemies."},
        Case{false, 5, 60, "- Kill 5 enemies. \n- Battle at least 60 seconds."}}) {
    EXPECT_EQ(Manager::missionText(c.castle, c.kills, c.secs), c.text);
  }
}

TEST(ManagerRules, Victory) {
  struct Case {
    bool castle;
    float enemy;
    int kills, killed, secs;
    float time;
    bool won;
  };
  // Kills are met at the number itself or above, but time must be exceeded: 60 of 60 seconds fails
  // and 60.02 passes. With both conditions set, both must hold. Enemy lives of 0 win only a castle
  // mission, and a mission with no condition is never won, even at 999 seconds.
  for (const Case c :
       {Case{true, 0, 0, 0, 0, 1, true}, Case{true, 10, 0, 0, 0, 1, false},
        Case{false, 0, 5, 4, 0, 1, false}, Case{false, 10, 5, 5, 0, 1, true},
        Case{false, 10, 5, 6, 0, 1, true}, Case{false, 10, 5, 5, 60, 59, false},
        Case{false, 10, 5, 4, 60, 61, false}, Case{false, 10, 5, 5, 60, 60.1f, true},
        Case{false, 10, 0, 0, 60, 60, false}, Case{false, 10, 0, 0, 60, 60.02f, true},
        Case{false, 10, 0, 0, 0, 999, false}}) {
    EXPECT_EQ(Manager::missionDone(c.castle, c.enemy, c.kills, c.killed, c.secs, c.time), c.won)
        << c.kills << " kills / " << c.killed << ", " << c.secs << " s at " << c.time;
  }
}

TEST(ManagerRules, MeterAndStars) {
  struct Case {
    float medidor;
    const char* text;
    int stars;
  };
  // Stars come from the raw value and the text from the rounded one, so the two can seem to
  // disagree: 30 and 30.1 both read 30%, but only the second earns a star, and 99.9 reads 100%
  // with two stars. The limits 30 and 65 must be passed, while 100 need only be reached. A value
  // that rounds to zero prints the percent sign alone.
  for (const Case c : {Case{0, "%", 0}, Case{30, "30%", 0}, Case{30.1f, "30%", 1},
                       Case{65, "65%", 1}, Case{65.1f, "65%", 2}, Case{99.9f, "100%", 2},
                       Case{100, "100%", 3}, Case{0.4f, "%", 0}, Case{49.5f, "50%", 1}}) {
    EXPECT_EQ(Manager::meterText(c.medidor), c.text) << c.medidor;
    EXPECT_EQ(Manager::starsFor(c.medidor), c.stars) << c.medidor;
  }
}

TEST(DeploymentArmy, TutorialBattlesOfferSixOfTheFirstKind) {
  std::array<int, 12> trained{};
  trained[2] = 4;
  struct Case {
    int tutorial, kind0, kind2;
  };
  // Steps 0 and 26 replace the trained army with six of kind 0, so the four trained units of kind
  // 2 vanish from it. At steps 28 and 30 the trained counts are used as they are.
  for (const Case c : {Case{26, 6, 0}, Case{28, 0, 4}, Case{30, 0, 4}, Case{0, 6, 0}}) {
    const auto army = battle::CharacterManager::armyFor(c.tutorial, trained);
    EXPECT_EQ(army[0], c.kind0) << c.tutorial;
    EXPECT_EQ(army[2], c.kind2) << c.tutorial;
  }
}

/// The campaign battle with an army of `kind0` swordsmen, started and in deploy mode.
class CampaignBattle : public testing::Test {
 protected:
  // The save has to be filled before the scene loads, and the start panel has to be gone before
  // taps reach the ground. Tests that need other saved values set them before calling this. A
  // failed ASSERT here ends open() only, not the test that called it.
  void open(int kind0) {
    g.prefs.setInt("tutorial1", 30);
    g.prefs.setInt("tropa0", kind0);
    ASSERT_TRUE(g.load("battle"));
    g.step();
    ASSERT_TRUE(g.press("/Battle HUD/Start panel/Start"));
    g.step(40);  // the start panel fades out
    ASSERT_TRUE(g.press("/Mobile/Buttons/Deploy units button"));
    g.step();
  }
  // Takes screen coordinates. The pointer is moved before the button goes down, so the press lands
  // at the new place, and a frame runs while it is down so that the scene sees it.
  void tap(float x, float y) {
    g.engine.input().feedPointerMove({x, y});
    g.engine.input().feedMouseButton(0, true);
    g.step();
    g.engine.input().feedMouseButton(0, false);
    g.step(2);  // the UI lets go of a press once every button is up
  }
  // Tag of the first collider under a screen point, or an empty string when the ray meets none.
  // The HUD does not count here, so a point under a HUD bar still reports the ground behind it.
  // Tests assert it before tapping, so that a moved camera or map fails there and not in a
  // puzzling unit count.
  std::string hitTag(float x, float y) {
    engine::RaycastHit hit;
    auto& physics = *g.engine.findService<engine::PhysicsWorld>();
    if (!physics.raycast(engine::Camera::main(g.engine.scene())->screenPointToRay({x, y}), hit))
      return "";
    return hit.gameObject->tag();
  }
  // Counts by tag, so units of different kinds are not told apart.
  std::size_t knights() { return g.engine.scene().findAllWithTag("Knight").size(); }
  std::string countText(int kind) {
    return g
        .component<engine::UiText>("/Battle HUD/Character panel/Unit " + std::to_string(kind) +
                                   "/Active/Count")
        .text;
  }
  BattleHarness g;
};

TEST_F(CampaignBattle, PlacesOnTheDeploymentGroundOnlyAndUsesUpTheKind) {
  open(1);
  EXPECT_EQ(countText(0), "x1");
  EXPECT_TRUE(g.get("/Battle HUD/Character panel/Unit 0/Active").activeSelf());
  // The battlefield beyond the deployment ground takes no units.
  ASSERT_EQ(hitTag(640, 473), "Battle ground");
  tap(640, 473);
  EXPECT_EQ(knights(), 0u);
  // A bar of the HUD over the deployment ground: the tap is the HUD's.
  ASSERT_EQ(hitTag(1125, 250), "Ground");
  tap(1125, 250);
  EXPECT_EQ(knights(), 0u);
  ASSERT_EQ(hitTag(640, 254), "Ground");
  tap(640, 254);
  EXPECT_EQ(knights(), 1u);
  // The battle spends its own copy of the army: that count drops from 1 to 0 while the saved one
  // stays at 1.
  EXPECT_EQ(g.state->tropa[0], 0);
  EXPECT_EQ(g.i("tropa0"), 1);  // the army in the save is left alone
  EXPECT_FALSE(g.get("/Battle HUD/Character panel/Unit 0/Active").activeSelf());
  EXPECT_TRUE(g.get("/Battle HUD/Character panel/Unit 0/Exhausted").activeSelf());
  // With none left, a tap shows the warning and places nothing.
  tap(600, 254);
  EXPECT_EQ(knights(), 1u);
  EXPECT_TRUE(g.get("/Battle HUD/gold warning").activeSelf());
  // The warning goes away by itself, within 2.1 seconds.
  g.run(2.1);
  EXPECT_FALSE(g.get("/Battle HUD/gold warning").activeSelf());
}

TEST_F(CampaignBattle, TheBombRangeFollowsThePointerWithoutAPressAndAHeldButtonPlacesOnce) {
  open(3);
  battle::CharacterManager* manager = nullptr;
  for (battle::CharacterManager* m : g.engine.scene().findAll<battle::CharacterManager>())
    manager = m;
  ASSERT_NE(manager, nullptr);
  engine::GameObject* rangeObject = g.engine.scene().findByPath("/Bomb range");
  ASSERT_NE(rangeObject, nullptr);
  engine::GameObject& range = *rangeObject;
  EXPECT_FALSE(range.activeSelf());
  // No mouse button is fed from here until the bomb mode ends, so the range can only be following
  // pointer moves.
  manager->placeBomb();
  for (glm::vec2 at : {glm::vec2(640, 254), glm::vec2(700, 300)}) {
    g.engine.input().feedPointerMove(at);
    g.step();
    engine::RaycastHit hit;
    ASSERT_TRUE(g.engine.findService<engine::PhysicsWorld>()->raycast(
        engine::Camera::main(g.engine.scene())->screenPointToRay(at), hit));
    EXPECT_TRUE(range.activeSelf());
    // Only x and z come from the point the ray hits; the height stays at 75 whatever the ground
    // does.
    const glm::vec3 p = range.transform().position();
    EXPECT_NEAR(p.x, hit.point.x, 1e-3f);
    EXPECT_NEAR(p.y, 75.0f, 1e-3f);
    EXPECT_NEAR(p.z, hit.point.z, 1e-3f);
  }
  EXPECT_EQ(knights(), 0u);  // placing a bomb places no unit
  // Bomb mode has to end first, because no unit is placed while it is on.
  manager->isPlacingBomb = false;
  // A button held over the ground deploys on the frame it goes down only.
  g.engine.input().feedPointerMove({640, 254});
  g.engine.input().feedMouseButton(0, true);
  // The button stays down for five frames, yet the army drops only from 3 to 2.
  g.step(5);
  g.engine.input().feedMouseButton(0, false);
  g.step(2);
  EXPECT_EQ(knights(), 1u);
  EXPECT_EQ(g.state->tropa[0], 2);
}

TEST_F(CampaignBattle, TheBombBarFillsRedAndTurnsCyanWhenTheBombIsReady) {
  open(1);
  battle::CharacterManager& m = g.component<battle::CharacterManager>("/Manager");
  const auto& bar = g.component<engine::UiImage>("/Battle HUD/Game panel/Loading bar");
  const auto& bomb = g.component<engine::UiButton>("/Battle HUD/Game panel/Bomb button");
  // The bar must start partly filled, or the checks for the loading colour and the locked button
  // would prove nothing.
  ASSERT_GT(m.bombProgress, 0.0f);
  ASSERT_LT(m.bombProgress, 1.0f);
  EXPECT_FLOAT_EQ(bar.fillAmount, m.bombProgress);
  EXPECT_EQ(bar.color.r, 1.0f);
  EXPECT_EQ(bar.color.g, 0.0f);
  EXPECT_FALSE(bomb.interactable) << "the bomb waits for a full bar";
  // Loading from empty takes 1 / bombLoadingSpeed seconds, so a bar that has already begun is full
  // by then.
  g.run(1.0f / m.bombLoadingSpeed);
  EXPECT_EQ(bar.fillAmount, 1.0f);
  EXPECT_EQ(bar.color.r, 0.0f);
  EXPECT_EQ(bar.color.b, 1.0f);
  EXPECT_TRUE(bomb.interactable);
}

TEST_F(CampaignBattle, GoldAndElixirBarsShowAgainstTheirCapsAndHideWithoutOne) {
  g.prefs.setInt("maxgold", 2000);
  // A cap of 0 stands for no cap: the bar hides, but the number beside it still shows the elixir
  // held.
  g.prefs.setInt("maxelixir", 0);  // not capped
  open(1);
  const std::string panel = "/Battle HUD/Game panel/";
  EXPECT_TRUE(g.get(panel + "Gold bar").activeSelf());
  EXPECT_EQ(g.component<engine::UiSlider>(panel + "Gold bar").maxValue, 2000.0f);
  EXPECT_EQ(g.component<engine::UiSlider>(panel + "Gold bar").value,
            static_cast<float>(g.i("moeda")));
  EXPECT_FALSE(g.get(panel + "Elixir bar").activeSelf()) << "no cap: no bar that reads empty";
  EXPECT_EQ(g.component<engine::UiText>(panel + "Elixir").text, std::to_string(g.i("elixir")));
  // The cap changes in the middle of the battle, and the bar has to appear within one frame.
  g.prefs.setInt("maxelixir", 5000);
  g.step();
  EXPECT_TRUE(g.get(panel + "Elixir bar").activeSelf());
}

// Deploy and selection modes show on their buttons' faces, not only on the pictures behind.
TEST_F(CampaignBattle, TheModeButtonsTurnRedWhileTheirModeIsOn) {
  open(1);  // deploy mode on
  const auto& deploy = g.component<engine::UiButton>("/Mobile/Buttons/Deploy units button");
  const auto& select =
      g.component<engine::UiButton>("/Battle HUD/Game panel/Character selection button");
  // Red means a green channel of 0, so this one channel tells the mode: 0 while on, 1 while off.
  EXPECT_EQ(deploy.color.g, 0.0f);
  EXPECT_EQ(select.color.g, 1.0f);
  ASSERT_TRUE(g.press("/Battle HUD/Game panel/Character selection button"));
  EXPECT_EQ(select.color.g, 0.0f) << "selection mode on";
  EXPECT_EQ(deploy.color.g, 1.0f) << "which switches deploy mode off";
  EXPECT_EQ(g.component<engine::UiImage>("/Mobile/Buttons/Deploy units button").color.g, 1.0f);
}

TEST_F(CampaignBattle, TheUnitsToggleFoldsTheUnitButtonsAndSaysWhichWayItGoes) {
  open(1);
  engine::GameObject* toggle = nullptr;  // its name holds a '/', so no path reaches it
  for (engine::GameObject* o : g.engine.scene().objectsInOrder())
    if (o->name() == "Show/hide units") toggle = o;
  ASSERT_NE(toggle, nullptr);
  // The sign tells what the next press will do: minus while the unit buttons show, plus while they
  // are folded away.
  const auto& sign = *toggle->findChild("Text")->getComponent<engine::UiText>();
  EXPECT_EQ(sign.text, "-");
  ASSERT_TRUE(toggle->getComponent<engine::UiButton>()->press());
  EXPECT_FALSE(g.get("/Battle HUD/Character panel").activeSelf());
  EXPECT_EQ(sign.text, "+");
  EXPECT_EQ(toggle->findChild("Caption")->getComponent<engine::UiText>()->text, "Units");
  ASSERT_TRUE(toggle->getComponent<engine::UiButton>()->press());
  EXPECT_TRUE(g.get("/Battle HUD/Character panel").activeSelf());
  EXPECT_EQ(sign.text, "-");
}

TEST_F(CampaignBattle, TheMissionPanelClosesAndTheTouchSwitchSaysItsMode) {
  open(1);
  const std::string mission = "/Battle HUD/Mission";
  EXPECT_FALSE(g.get(mission).activeSelf());
  ASSERT_TRUE(g.press("/Battle HUD/Game panel/Mission button"));
  // The text is the castle case of missionText(), so the shipped scene is a castle mission.
  EXPECT_TRUE(g.get(mission).activeSelf());
  EXPECT_EQ(g.component<engine::UiText>(mission + "/Mission text").text,
            "Destroy castle of the opponent");
  ASSERT_TRUE(g.press(mission + "/Close"));
  EXPECT_FALSE(g.get(mission).activeSelf());

  const std::string sw = "/Mobile/Buttons/Switch selection mode button";
  EXPECT_TRUE(g.get(sw + "/Select label").activeSelf());
  EXPECT_FALSE(g.get(sw + "/Move label").activeSelf());
  // One press has to change four things together: the shared mode flag, both labels and the
  // picture.
  ASSERT_TRUE(g.press(sw));
  EXPECT_TRUE(g.state->selectionModeMove);
  EXPECT_FALSE(g.get(sw + "/Select label").activeSelf());
  EXPECT_TRUE(g.get(sw + "/Move label").activeSelf());
  EXPECT_EQ(g.component<engine::UiImage>(sw).sprite, "move_units");
}

TEST_F(CampaignBattle, ABuildingsHealthBarShowsTheLivesItHasLeft) {
  open(1);
  // The fill is drawn by scaling it along x, so its local x scale is the share of lives left: 1
  // when untouched, 0.25 with a quarter left.
  auto fillShare = [&](const std::string& building) {
    return g.get(building + "/Health/Healthbar/Fill").transform().localScale().x;
  };
  auto& store = g.castle("Gold store");
  EXPECT_FLOAT_EQ(fillShare("/Level maps/Level 1/Gold store"), 1.0f);
  const float start = store.lives;
  store.lives = start * 0.25f;
  g.step();
  EXPECT_FLOAT_EQ(fillShare("/Level maps/Level 1/Gold store"), 0.25f);
  EXPECT_FLOAT_EQ(fillShare("/Level maps/Level 1/Castle"), 1.0f) << "only the one hit";
  g.castle("Player castle").lives *= 0.5f;
  g.step();
  EXPECT_FLOAT_EQ(fillShare("/Player castle"), 0.5f);
}

TEST_F(CampaignBattle, NothingIsPlacedBeforeTheStartOrOutsideDeployMode) {
  // open() is not used because it would already start the battle and switch deploy mode on. Three
  // units in the army make sure that a missing unit is not what stops the taps.
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("tropa0", 3);
  ASSERT_TRUE(g.load("battle"));
  g.step();
  tap(640, 254);  // the start panel covers the screen
  EXPECT_EQ(knights(), 0u);
  EXPECT_EQ(g.i("permitido"), 0);
  ASSERT_TRUE(g.press("/Battle HUD/Start panel/Start"));
  g.step(40);
  EXPECT_EQ(g.i("permitido"), 1);
  tap(640, 254);  // the touch overlay is there, deploy mode is off
  EXPECT_EQ(knights(), 0u);
}

TEST_F(CampaignBattle, LosingTheCastleIsADefeatWithItsPanel) {
  open(0);
  g.castle("Player castle").lives = 0;
  // Defeat is flagged within two frames, but its panel comes later: still hidden here and shown
  // once 2.1 more seconds have run.
  g.step(2);
  EXPECT_TRUE(g.state->gameOver);
  EXPECT_FALSE(g.get("/Battle HUD/Game over panel").activeSelf());
  g.run(2.1);
  EXPECT_TRUE(g.get("/Battle HUD/Game over panel").activeSelf());
  EXPECT_FALSE(g.get("/Battle HUD/Game panel").activeSelf());
}

TEST_F(CampaignBattle, StarsFollowTheDestructionAndAreWrittenForTheLevel) {
  // This level number ends the key that the stars are saved under, hence estrela14 below.
  g.prefs.setInt("level_goblin", 4);
  open(0);
  auto& store = g.castle("Gold store");
  auto& elixir = g.castle("Elixir store");
  auto& keep = g.castle("Castle");
  // Destruction is measured against the lives of all three enemy buildings together, so the total
  // is taken before any is damaged.
  const float total = store.lives + elixir.lives + keep.lives;
  // Taking 0.31 of the total from one building gives 31, just past the 30 needed for the first
  // star and well short of the 65 for the second.
  keep.lives -= total * 0.31f;  // 31 % destroyed
  g.step();
  EXPECT_EQ(g.i("estrela14"), 1);
  EXPECT_TRUE(g.get("/Battle HUD/Game panel/Star 1a").activeSelf());
  EXPECT_FALSE(g.get("/Battle HUD/Game panel/Star 2a").activeSelf());
  EXPECT_EQ(g.component<engine::UiText>("/Battle HUD/Game panel/Destruction").text, "31%");
  // With all three buildings at 0 the meter reaches 100, which the third star needs, and the
  // fallen castle fulfils the mission.
  keep.lives = 0;
  store.lives = 0;
  elixir.lives = 0;
  g.step(2);
  EXPECT_EQ(g.i("estrela14"), 3);
  EXPECT_TRUE(g.state->victory);
  g.run(2.1);
  EXPECT_TRUE(g.get("/Battle HUD/Victory panel").activeSelf());
  EXPECT_TRUE(g.get("/Battle HUD/Victory panel/Star 3b").activeSelf());
}

TEST(BattleState, ASecondBattleInTheSameRunStartsClean) {
  BattleHarness g;
  // Leftovers of an earlier battle are planted before the load, so zeros and false afterwards show
  // that loading cleared them.
  g.state->enemiesKilled = 7;
  g.state->victory = true;
  g.state->gameOver = true;
  g.state->movespeed = 12.0f;  // the camera speeds live on for the run
  ASSERT_TRUE(g.load("battle"));
  g.get("/Settings").setActive(false);  // (the settings menu would set them from the save)
  g.step();
  EXPECT_EQ(g.state->enemiesKilled, 0);
  EXPECT_FALSE(g.state->victory);
  EXPECT_FALSE(g.state->gameOver);
  EXPECT_EQ(g.state->movespeed, 12.0f);
}

TEST(BattleState, HeldCameraButtonsDoNotMoveBeforeTheSpeedsAreSet) {
  BattleHarness g;
  ASSERT_TRUE(g.load("battle"));
  g.get("/Settings").setActive(false);  // the settings menu, which sets them, never starts
  g.step();
  g.press("/Battle HUD/Start panel/Start");
  g.step(40);
  auto& cam = g.get("Camera").transform();
  const glm::vec3 before = cam.position();
  // The button is never released, so it counts as held through both runs of 30 frames, and the
  // speed is the only thing that changes between them.
  g.engine.scene().find("Mobile")->getComponent<battle::Mobile>()->moveCameraButtonDown("right");
  g.step(30);
  EXPECT_EQ(cam.position(), before);
  g.state->movespeed = 6.0f;
  g.step(30);
  // Thirty frames are half a second, so speed 6 moves the camera 3. The tolerance of 0.05 is half
  // of one frame's travel, which means one frame too many or too few fails.
  EXPECT_NEAR(cam.position().x - before.x, 3.0f, 0.05f);
}

}  // namespace
