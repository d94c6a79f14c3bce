// The village HUD's panels in the real "gameplay" scene, through the buttons a player presses:
// each opens its panel and the panel's close button closes it, the training panel slides in
// and out, queues a unit on a card and trains it against the manual clock, and the battle
// choice leads to the campaign battle's loading scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui.h"
#include "village_scene.h"

namespace village_scene {
namespace {

// Presses the village HUD's buttons in the loaded gameplay scene and checks which objects show,
// what the labels say and what the save holds. openVillage fills the save, loads the scene and
// lets it settle; a test then presses a button, steps frames where labels or panels need them, and
// reads the result. Training is followed from card to queue to army through the save keys for
// elixir, queued units and trained units. The training panel is judged by its position, since it
// slides on and off the screen, while the other panels are judged by whether they show.
const std::string kHud = "/Village HUD";
const std::string kTraining = kHud + "/Training";

std::string text(GameHarness& g, const std::string& path) {
  return g.component<engine::UiText>(path).text;
}
glm::vec2 panelPosition(GameHarness& g) {
  return g.component<engine::UiRect>(kTraining).position;
}

/// A village past the tutorial, with a barrack's training space and elixir to pay with.
void openVillage(GameHarness& g, int capacity = 20) {
  // The new game is written first and the test's own values after it, so that these are the ones
  // the scene loads with.
  writeNewGame(g);
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("elixir", 1000);
  g.prefs.setInt("gema", 10);
  g.prefs.setInt("maxtropa40", capacity);
  // ASSERT macros need a function returning void, so this helper returns nothing. A failure here
  // leaves the helper only, and the calling test carries on.
  ASSERT_TRUE(g.load("gameplay"));
  g.run(1.5);
}

struct PanelCase {
  const char* testName;
  const char* openButton;  ///< path under the HUD
  const char* panel;
  const char* closeButton;
  int trainedTroops;  ///< "treinadas" before the press
};
void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.testName;
}

class HudButton : public testing::TestWithParam<PanelCase> {};

TEST_P(HudButton, OpensItsPanelAndThePanelsCloseButtonClosesIt) {
  const PanelCase& c = GetParam();
  GameHarness g;
  openVillage(g);
  // The count decides what the Attack button opens: with 3 units it is the battle choice, with
  // none the prompt to train first. The table has a row for both.
  g.prefs.setInt("tropa0", c.trainedTroops);  // the training panel sums the army each frame
  g.step(2);
  const std::string panel = kHud + "/" + c.panel;
  // Without this check, a panel that was already showing would pass as opened by the press.
  ASSERT_FALSE(shown(g, panel));
  ASSERT_TRUE(g.press(kHud + "/" + c.openButton)) << c.openButton << " is not a live button";
  g.step();
  EXPECT_TRUE(shown(g, panel));
  ASSERT_TRUE(g.press(panel + "/" + c.closeButton));
  g.step();
  EXPECT_FALSE(shown(g, panel));
  EXPECT_GE(panelPosition(g).y, 720.0f) << "the training panel stays parked below the screen";
}

INSTANTIATE_TEST_SUITE_P(
    GameplayScene, HudButton,
    testing::Values(
        PanelCase{"Army", "UIgame/Army Button", "Army", "Close", 0},
        PanelCase{"Unlocks", "UIgame/Unlock Button", "Unlocks", "Close", 0},
        PanelCase{"Gems", "Resources/Gems/Open", "Gem Screen", "Close", 0},
        PanelCase{"Shop", "UIgame/Shop Button", "Shop", "Close", 0},
        PanelCase{"AttackWithTroops", "UIgame/Attack Button", "Battle Choice", "Close", 3},
        PanelCase{"AttackWithoutTroops", "UIgame/Attack Button", "Train First", "Close", 0}),
    [](const testing::TestParamInfo<PanelCase>& i) { return std::string(i.param.testName); });

TEST(GameplayHud, TheTrainingPanelSlidesInAndOutWithItsClips) {
  GameHarness g;
  openVillage(g);
  EXPECT_GE(panelPosition(g).y, 720.0f) << "below the screen until asked for";
  ASSERT_TRUE(g.press(kHud + "/Train Button"));
  // After 0.1 s the panel must lie strictly between its parked y of 740 and its open y of 20,
  // which shows that it slides and does not jump. By 0.6 s it must be at rest.
  g.run(0.1);
  EXPECT_GT(panelPosition(g).y, 20.0f) << "still sliding";
  EXPECT_LT(panelPosition(g).y, 740.0f);
  g.run(0.5);
  EXPECT_FLOAT_EQ(panelPosition(g).x, 20.0f);
  EXPECT_FLOAT_EQ(panelPosition(g).y, 20.0f);
  ASSERT_TRUE(g.press(kTraining + "/Close"));
  g.run(0.6);
  EXPECT_FLOAT_EQ(panelPosition(g).y, 740.0f);
}

TEST(GameplayHud, TheUnlockedCardsShowAndTheirTrainButtonsFollowTheUnlockCounter) {
  GameHarness g;
  openVillage(g);
  g.prefs.setInt("heroblock", 2);
  ASSERT_TRUE(g.press(kHud + "/UIgame/Unlock Button"));
  g.step(2);
  const char* names[] = {"Swordsman", "Archer", "Goblin", "Giant"};
  for (int k = 0; k < 4; ++k) {
    const std::string card = kTraining + "/Cards/" + names[k];
    // The counter is the index of the last unlocked card: with 2, cards 0, 1 and 2 show and the
    // Giant, index 3, stays hidden.
    EXPECT_EQ(shown(g, card), k <= 2) << card;
    EXPECT_EQ(shown(g, kHud + "/Unlocks/Troops/" + names[k] + "/Unlocked"), k <= 2) << names[k];
  }
  EXPECT_EQ(text(g, kTraining + "/Header/Army"), "0/20");
  EXPECT_EQ(text(g, kTraining + "/Header/Elixir"), "1000");
}

TEST(GameplayHud, ACardQueuesAUnitAndItsSlotTrainsItAgainstTheClock) {
  GameHarness g;
  openVillage(g);
  const std::string card = kTraining + "/Cards/Swordsman";
  const std::string area = kTraining + "/Queue/Queue 0/Area";
  ASSERT_TRUE(g.press(kHud + "/Train Button"));
  g.run(0.5);
  EXPECT_FALSE(shown(g, area));
  ASSERT_TRUE(g.press(card + "/Train"));
  // One Swordsman costs 25 of the 1,000 elixir, and the payment and the queue entry are in the
  // save before any frame has passed.
  EXPECT_EQ(g.i("elixir"), 975);
  EXPECT_EQ(g.i("totalboneco0"), 1);
  EXPECT_EQ(g.i("somahero"), 1);
  g.step(2);
  EXPECT_TRUE(shown(g, area)) << "the queue shows the waiting unit";
  EXPECT_TRUE(shown(g, area + "/Slot"));
  EXPECT_EQ(text(g, card + "/Queued"), "1");
  // A queued unit already takes up space: 20 places less 1 waiting leaves 19, although no unit is
  // trained yet.
  EXPECT_EQ(text(g, card + "/Fits"), "19");
  EXPECT_EQ(g.i("tropa0"), 0);
  g.run(5.0);
  EXPECT_EQ(g.i("tropa0"), 0) << "a militia trains for 10 s";
  EXPECT_NE(text(g, area + "/Slot/Time"), "Completed!");
  // 5 s and then 6 s enclose the ten seconds of training. The unit then moves from the queue count
  // to the army count, so it is never counted in both.
  g.run(6.0);
  EXPECT_EQ(g.i("tropa0"), 1);
  EXPECT_EQ(g.i("totalboneco0"), 0);
  g.step(2);
  EXPECT_FALSE(shown(g, area)) << "nothing waits any more";
  EXPECT_EQ(text(g, kTraining + "/Header/Army"), "1/20");

  // The army screen counts it.
  ASSERT_TRUE(g.press(kHud + "/UIgame/Army Button"));
  g.step(2);
  EXPECT_TRUE(shown(g, kHud + "/Army/Troops/Swordsman/Ready"));
  EXPECT_EQ(text(g, kHud + "/Army/Troops/Swordsman/Ready/Count"), "1");
  EXPECT_FALSE(shown(g, kHud + "/Army/Troops/Archer/Ready"));
}

TEST(GameplayHud, TheSlotsFinishButtonTrainsTheUnitAtOnceForGems) {
  GameHarness g;
  openVillage(g);
  // The card is pressed without opening the training panel, as its buttons also answer while it is
  // parked.
  ASSERT_TRUE(g.press(kTraining + "/Cards/Swordsman/Train"));
  g.step(3);
  const std::string slot = kTraining + "/Queue/Queue 0/Area/Slot";
  EXPECT_EQ(text(g, slot + "/Cost"), "2");
  ASSERT_TRUE(g.press(slot + "/Finish"));
  // The 10 gems of openVillage less the cost of 2 leave 8. No time is run before the unit is
  // counted, so the press itself completes the training.
  EXPECT_EQ(g.i("gema"), 8);
  EXPECT_EQ(g.i("tropa0"), 1);
}

TEST(GameplayHud, ShortElixirShowsTheNoticeAndItsCloseButtonHidesIt) {
  GameHarness g;
  openVillage(g);
  g.prefs.setInt("elixir", 10);
  // The Archer is card 1, so the counter must be at least 1 for the card to be unlocked; the
  // refusal is then due to the elixir alone.
  g.prefs.setInt("heroblock", 1);
  g.step(2);
  ASSERT_TRUE(g.press(kTraining + "/Cards/Archer/Train"));
  EXPECT_EQ(g.i("totalboneco1"), 0);
  EXPECT_EQ(g.i("elixir"), 10) << "nothing is paid";
  EXPECT_TRUE(shown(g, kTraining + "/Elixir Notice"));
  ASSERT_TRUE(g.press(kTraining + "/Elixir Notice/Close"));
  // No frame is stepped after the press, so the close button must hide the notice at once.
  EXPECT_FALSE(shown(g, kTraining + "/Elixir Notice"));
}

TEST(GameplayHud, WithoutTrainingSpaceACardPromptsForABarrack) {
  GameHarness g;
  // A capacity of 0 leaves no training space, while the 1,000 elixir would pay for the unit, so
  // space is the only thing lacking.
  openVillage(g, 0);
  ASSERT_TRUE(g.press(kTraining + "/Cards/Swordsman/Train"));
  EXPECT_EQ(g.i("totalboneco0"), 0);
  EXPECT_TRUE(shown(g, kHud + "/Build Barrack"));
  ASSERT_TRUE(g.press(kHud + "/Build Barrack/OK"));
  EXPECT_FALSE(shown(g, kHud + "/Build Barrack"));
}

TEST(GameplayHud, TheCampaignEntryLoadsTheBattlesLoadingScene) {
  GameHarness g;
  openVillage(g);
  g.prefs.setInt("tropa0", 2);
  g.step(2);
  ASSERT_TRUE(g.press(kHud + "/UIgame/Attack Button"));
  g.step();
  ASSERT_TRUE(g.press(kHud + "/Battle Choice/Campaign/Open map"));
  g.step();
  ASSERT_TRUE(g.press(kHud + "/Level Map/Level 1/Open"));
  g.step();
  ASSERT_TRUE(g.press(kHud + "/Level Map/Level 1/Attack"));
  // The scene change is not complete at the moment of the press, so some time is run before the
  // scene's name is read.
  g.run(0.3);
  EXPECT_EQ(g.engine.scene().name(), "load_battle");
  EXPECT_EQ(g.i("tropa0"), 2) << "the army goes to battle";
}

TEST(GameplayHud, TheCountersSayWhatTheyCount) {
  GameHarness g;
  writeNewGame(g);
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("maxgold20", 1500);
  ASSERT_TRUE(g.load("gameplay"));
  g.run(1.0);
  EXPECT_EQ(text(g, kHud + "/Builders/Caption"), "Builders free");
  // The label gives free builders over all builders: with 2 builders and 1 at work it would read
  // "1/2". The expected text is made from the save, so the test does not depend on how many a new
  // game starts with.
  EXPECT_EQ(text(g, kHud + "/Builders/Count"),
            std::to_string(g.i("construtor1") - g.i("builder1")) + "/" +
                std::to_string(g.i("construtor1")));
  EXPECT_EQ(text(g, kHud + "/Resources/Gold/Max"), "Max: " + std::to_string(g.i("maxgold")));
}

TEST(GameplayHud, NoHudButtonLiesUnderASelectedBuildingsPanel) {
  GameHarness g;
  openVillage(g);
  // The building is not selected here: the panel's rectangle comes from its layout on a 1280 x 720
  // screen, the same size used for the buttons.
  const auto panel = g.component<engine::UiRect>("/Gold Mine 1/Arrow/Panel").screenRect(1280, 720);
  int buttons = 0;
  for (const char* b : {"UIgame/Attack Button", "UIgame/Army Button", "UIgame/Shop Button",
                        "UIgame/Unlock Button", "Train Button"}) {
    const auto r = g.component<engine::UiRect>(kHud + "/" + b).screenRect(1280, 720);
    // Two rectangles are apart as soon as one lies wholly to one side of the other on either axis.
    // Shared edges count as apart: a button ending at x = 100 passes beside a panel that starts at
    // 100.
    const bool apart = r.x + r.w <= panel.x || panel.x + panel.w <= r.x || r.y + r.h <= panel.y ||
                       panel.y + panel.h <= r.y;
    EXPECT_TRUE(apart) << b << " lies under the building panel";
    ++buttons;
  }
  EXPECT_EQ(buttons, 5);
}

}  // namespace
}  // namespace village_scene
