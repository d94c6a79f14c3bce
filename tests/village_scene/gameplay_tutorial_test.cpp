// The guided tutorial in the real village scene: every step's screen, music and way on, the
// steps that move by themselves (the raiders beaten, the army trained), the cannon purchase,
// the skip, a village opened again in the middle of the tutorial, and the tutorial's battle
// loading scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "village_scene.h"

namespace village_scene {
namespace {

const std::string kScreens = "/Tutorial/Screens/";

/// One step: what shows (paths under /Tutorial/Screens), which music plays, the button of
/// its screen and the step that button writes.
struct StepRow {
  int step;
  std::vector<std::string> shows;
  int music;           ///< 1: the lesson theme, 2: the raid theme, 0: neither
  std::string button;  ///< under /Tutorial/Screens; empty when the step ends by itself
  int next;
};

void PrintTo(const StepRow& r, std::ostream* os) {
  *os << "step " << r.step;
}

const std::vector<StepRow>& steps() {
  static const std::vector<StepRow> rows = {
      {0, {"Welcome", "Welcome 1"}, 1, "Welcome 1/Next", 1},
      {1, {"Welcome", "Welcome 2"}, 1, "Welcome 2/Next", 2},
      {2, {"Welcome", "Welcome 3"}, 1, "Welcome 3/Next", 3},
      {3, {"Danger"}, 2, "Danger/Next", 4},
      {4, {"Defences"}, 2, "Defences/Next", 5},
      {5, {"Cannon Offer"}, 2, "Cannon Offer/Cannon/Buy", 6},
      {6, {"Cannon Bought"}, 2, "Cannon Bought/Next", 7},
      // Step 8 sends the raiders in and moves on to 9 in the same frame.
      {7, {"Raid Warning"}, 2, "Raid Warning/Next", 9},
      {10, {"Raiders Gone", "Raiders Gone/Text 1"}, 0, "Raiders Gone/Text 1/Next", 11},
      {11, {"Raiders Gone", "Raiders Gone/Text 2"}, 0, "Raiders Gone/Text 2/Next", 12},
      {12, {"Raiders Gone", "Raiders Gone/Text 3"}, 0, "", 12},
      {15, {"Victory"}, 1, "Victory/Next", 16},
      {16, {"Lesson Army"}, 1, "Lesson Army/Next", 17},
      {17, {"Lesson Camps"}, 1, "Lesson Camps/Next", 18},
      {18, {"Lesson Barracks"}, 1, "Lesson Barracks/Next", 19},
      {19, {"Lesson Storages"}, 1, "Lesson Storages/Next", 20},
      {20, {"Lesson Town Hall"}, 1, "Lesson Town Hall/Next", 21},
      {21, {"Lesson Builders"}, 1, "Lesson Builders/Next", 22},
      {22, {"Lesson Gems"}, 1, "Lesson Gems/Next", 23},
      {23, {"Lesson Experience"}, 1, "Lesson Experience/Next", 24},
      {24, {"Lesson Loot"}, 1, "Lesson Loot/Next", 25},
      {25, {"Lesson Threat"}, 1, "Lesson Threat/Next", 26},
      {26, {"Train Squad"}, 1, "", 26},
      {27, {"Squad Ready"}, 2, "Squad Ready/Next", 28},
      {28, {"Last Battle"}, 2, "", 28},
  };
  return rows;
}

/// Every screen a step shows, for checking that the others are hidden.
std::vector<std::string> allScreens() {
  std::vector<std::string> all;
  for (const StepRow& r : steps()) all.insert(all.end(), r.shows.begin(), r.shows.end());
  return all;
}

/// A new village at `step`, as the first scene leaves it.
void openAt(GameHarness& g, int step) {
  writeNewGame(g);
  g.prefs.setInt("tutorial1", step);
  ASSERT_TRUE(g.load("gameplay"));
  g.run(0.2);
}

class TutorialStep : public testing::TestWithParam<StepRow> {};

TEST_P(TutorialStep, ShowsItsScreenAndMusicAndItsButtonMovesOn) {
  const StepRow& row = GetParam();
  GameHarness g;
  openAt(g, row.step);
  for (const std::string& s : allScreens()) {
    const bool expected = std::find(row.shows.begin(), row.shows.end(), s) != row.shows.end();
    EXPECT_EQ(shown(g, kScreens + s), expected) << s;
  }
  EXPECT_EQ(shown(g, "/Tutorial/Music/Lesson Theme"), row.music == 1);
  EXPECT_EQ(shown(g, "/Tutorial/Music/Raid Theme"), row.music == 2);
  EXPECT_FALSE(shown(g, "/Sounds/Village Music"));
  EXPECT_FALSE(shown(g, "/Village HUD/UIgame"));
  EXPECT_FALSE(shown(g, "/Village HUD/Train Button"));
  if (row.button.empty()) return;
  ASSERT_TRUE(g.press(kScreens + row.button)) << row.button;
  g.step();
  EXPECT_EQ(g.i("tutorial1"), row.next);
}

INSTANTIATE_TEST_SUITE_P(Village, TutorialStep, testing::ValuesIn(steps()),
                         [](const testing::TestParamInfo<StepRow>& i) {
                           return "Step" + std::to_string(i.param.step);
                         });

TEST(Tutorial, TheCannonOfferSellsBuildingThirtyForTwoHundredFiftyGold) {
  GameHarness g;
  openAt(g, 5);
  ASSERT_TRUE(g.press(kScreens + "Cannon Offer/Cannon/Buy"));
  g.run(0.2);
  EXPECT_EQ(g.i("moeda"), 500);
  EXPECT_EQ(g.i("wp_cannon"), 1);
  EXPECT_EQ(g.i("build30"), 1);
  EXPECT_TRUE(shown(g, "/Cannon 30"));
  EXPECT_TRUE(shown(g, kScreens + "Cannon Bought"));
}

TEST(Tutorial, TheRaidEndsWhenBothRaidersHaveFallen) {
  GameHarness g;
  openAt(g, 8);
  EXPECT_EQ(g.i("tutorial1"), 9);
  ASSERT_TRUE(shown(g, "/Tutorial/Raiders/Raider 1"));
  ASSERT_TRUE(shown(g, "/Tutorial/Raiders/Raider 2"));
  for (int n = 0; n < 3; ++n) g.tap("/Tutorial/Raiders/Raider 1");
  g.run(0.2);
  EXPECT_FALSE(g.find("/Tutorial/Raiders/Raider 1"));
  EXPECT_EQ(g.i("tutorial1"), 9);
  // Two blows leave the second raider standing.
  g.tap("/Tutorial/Raiders/Raider 2");
  g.tap("/Tutorial/Raiders/Raider 2");
  g.run(0.2);
  EXPECT_EQ(g.i("tutorial1"), 9);
  g.tap("/Tutorial/Raiders/Raider 2");
  g.run(0.2);
  EXPECT_EQ(g.i("tutorial1"), 10);
  EXPECT_TRUE(shown(g, kScreens + "Raiders Gone"));
  EXPECT_TRUE(shown(g, kScreens + "Raiders Gone/Text 1"));
}

TEST(Tutorial, RaidersMarchOnTheTownHall) {
  GameHarness g;
  openAt(g, 9);
  ASSERT_TRUE(shown(g, "/Tutorial/Raiders/Raider 1"));
  const glm::vec3 hall = g.get("/Town Hall 100").transform().position();
  const auto distance = [&] {
    glm::vec3 d = g.get("/Tutorial/Raiders/Raider 1").transform().position() - hall;
    return std::sqrt(d.x * d.x + d.z * d.z);
  };
  const float before = distance();
  g.run(5);
  EXPECT_LT(distance(), before - 5.0f);
}

TEST(Tutorial, TheTrainingStepEndsOnTheFrameAfterTheArmyReachesEighteen) {
  GameHarness g;
  openAt(g, 26);
  g.prefs.setInt("tropa0", 17);
  g.run(0.2);
  EXPECT_EQ(g.i("tutorial1"), 26);
  g.prefs.setInt("tropa0", 18);
  g.run(0.2);
  EXPECT_EQ(g.i("tutorial1"), 27);
  EXPECT_TRUE(shown(g, kScreens + "Squad Ready"));
}

TEST(Tutorial, TheBarrackLessonSellsTheBarrackTheTrainingNeeds) {
  GameHarness g;
  openAt(g, 18);
  ASSERT_TRUE(g.press(kScreens + "Lesson Barracks/Next"));
  g.run(0.2);
  EXPECT_EQ(g.i("tutorial1"), 19);
  EXPECT_EQ(g.i("barrack"), 1);
  EXPECT_EQ(g.i("elixir"), 550);
  EXPECT_TRUE(shown(g, "/Barrack 40"));
}

// The first scene rewrote a fresh village (no cannon, 750 gold) for a player who left after
// buying the cannon: it stands again and is paid for, and the step's own screen shows.
TEST(Tutorial, AVillageOpenedAgainMidTutorialKeepsWhatTheTutorialHadThePlayerBuy) {
  struct Case {
    int step;
    const char* screen;
    int cannons, gold, barracks, elixir;
  };
  for (const Case& c :
       {Case{4, "Defences", 0, 750, 0, 750}, Case{7, "Raid Warning", 1, 500, 0, 750},
        Case{18, "Lesson Barracks", 1, 500, 0, 750}, Case{26, "Train Squad", 1, 500, 1, 550}}) {
    SCOPED_TRACE(c.step);
    GameHarness g;
    openAt(g, c.step);
    EXPECT_EQ(g.i("tutorial1"), c.step);
    EXPECT_TRUE(shown(g, kScreens + c.screen));
    EXPECT_EQ(g.i("wp_cannon"), c.cannons);
    EXPECT_EQ(g.i("moeda"), c.gold);
    EXPECT_EQ(g.i("barrack"), c.barracks);
    EXPECT_EQ(g.i("elixir"), c.elixir);
    EXPECT_EQ(shown(g, "/Cannon 30"), c.cannons == 1);
  }
}

TEST(Tutorial, AFinishedTutorialIsHiddenAndTheVillageMusicPlays) {
  GameHarness g;
  openAt(g, 30);
  EXPECT_FALSE(shown(g, "/Tutorial"));
  EXPECT_TRUE(shown(g, "/Sounds/Village Music"));
  EXPECT_TRUE(shown(g, "/Village HUD/UIgame"));
}

TEST(Tutorial, NoScreenCoversTheGoldElixirOrGemRows) {
  GameHarness g;
  openAt(g, 6);
  auto rectOf = [&](const std::string& path) {
    return g.get(path).getComponent<engine::UiRect>()->screenRect(1280, 720);
  };
  std::vector<std::string> hud;
  for (const char* row : {"Gold", "Elixir", "Gems"}) {
    for (const char* part : {"Bar", "Icon", "Max"}) {
      const std::string path = std::string("/Village HUD/Resources/") + row + "/" + part;
      if (g.find(path)) hud.push_back(path);
    }
  }
  ASSERT_EQ(hud.size(), 8u);
  // The welcome frame dims the whole village on purpose: its card and button are checked.
  std::vector<engine::GameObject*> panels;
  for (engine::GameObject* screen : g.get("/Tutorial/Screens").children()) {
    const auto s = screen->getComponent<engine::UiRect>()->screenRect(1280, 720);
    if (s.w < 1280 || s.h < 720) {
      panels.push_back(screen);
      continue;
    }
    for (engine::GameObject* part : screen->children()) panels.push_back(part);
  }
  int screens = 0;
  for (engine::GameObject* screen : panels) {
    const auto s = screen->getComponent<engine::UiRect>()->screenRect(1280, 720);
    ++screens;
    for (const std::string& path : hud) {
      const auto h = rectOf(path);
      const bool apart =
          s.x + s.w <= h.x || h.x + h.w <= s.x || s.y + s.h <= h.y || h.y + h.h <= s.y;
      EXPECT_TRUE(apart) << screen->path() << " covers " << path;
    }
  }
  EXPECT_GE(screens, 20);
}

TEST(Tutorial, SkipFinishesTheTutorialAndOpensTheNormalVillage) {
  GameHarness g;
  openAt(g, 0);
  ASSERT_TRUE(g.press(kScreens + "Welcome/Skip"));
  g.run(0.5);
  EXPECT_EQ(g.i("tutorial1"), 30);
  EXPECT_FALSE(shown(g, "/Tutorial"));
  EXPECT_TRUE(shown(g, "/Village HUD/UIgame/Shop Button"));
}

// The battle steps: the loading scene opens the battle the step asks for, and each battle
// moves the tutorial on as it starts.
TEST(Tutorial, TheBattleStepsGoThroughTheLoadingSceneToTheirBattle) {
  struct Case {
    int step;
    const char* screen;  ///< the step's button in the village
    const char* battle;
    int after;
  };
  for (const Case& c : {Case{12, "Raiders Gone/Text 3/Next", "battle_tutorial", 15},
                        Case{28, "Last Battle/Next", "battle_tutorial2", 30}}) {
    SCOPED_TRACE(c.step);
    GameHarness g;
    openAt(g, c.step);
    ASSERT_TRUE(g.press(kScreens + c.screen));
    g.step();
    EXPECT_EQ(g.engine.scene().name(), "load_battle_tutorial");
    g.run(3.2);
    EXPECT_EQ(g.engine.scene().name(), c.battle);
    EXPECT_EQ(g.i("tutorial1"), c.after);
  }
}

}  // namespace
}  // namespace village_scene
