// The village manager's frame on the shipped HUD: counters, level-up at 250 experience, the
// storage caps and the clamping that starts only once the tutorial is over, the bars, the
// builder counter, the no-builder screen and the HUD chosen at start.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "village_manager/hud_prefab.h"

namespace {

using hud_test::kHud;
using hud_test::shown;
using hud_test::text;
using testing_support::GameHarness;

// The one value of "tutorial1" that counts as finished. The cases with 29 and 31 below show that
// the manager tests for equality, not for a minimum.
constexpr int kTutorialDone = 30;

// The save is written after the HUD is loaded, so awake() has already run without these values.
// The counters must therefore be filled from the save during the frame.
TEST(ManagerHud, CountersShowTheSaveAsPlainIntegers) {
  GameHarness g;
  hud_test::loadHud(g);
  g.prefs.setInt("moeda", 1234);
  g.prefs.setInt("elixir", 567);
  g.prefs.setInt("gema", 89);
  g.prefs.setInt("trofeu", 42);
  g.prefs.setInt("level", 7);
  g.step();
  EXPECT_EQ(text(g, kHud + "/Resources/Gold/Amount"), "1234");
  EXPECT_EQ(text(g, kHud + "/Resources/Elixir/Amount"), "567");
  EXPECT_EQ(text(g, kHud + "/Resources/Gems/Amount"), "89");
  EXPECT_EQ(text(g, kHud + "/Player/Trophies/Count"), "42");
  EXPECT_EQ(text(g, kHud + "/Player/Level Badge/Level"), "7");
  // A value written by anyone shows on the next frame.
  g.prefs.setInt("moeda", 99);
  g.step();
  EXPECT_EQ(text(g, kHud + "/Resources/Gold/Amount"), "99");
}

// The three keys are set before the load, as if left over from a battle. One step runs start(),
// which has to put all of them back to 0.
TEST(ManagerHud, StartClearsTheBattleFlags) {
  GameHarness g;
  g.prefs.setInt("permitido", 1);
  g.prefs.setInt("ganhoumoeda", 500);
  g.prefs.setInt("ganhouelixir", 600);
  hud_test::loadHud(g);
  g.step();
  EXPECT_EQ(g.i("permitido"), 0);
  EXPECT_EQ(g.i("ganhoumoeda"), 0);
  EXPECT_EQ(g.i("ganhouelixir"), 0);
}

// The label reads "0" while the key is still absent, so the test asks has() instead of trusting
// the text. The waits add up to 0.9 + 0.2 = 1.1 seconds, just past the one-second mark.
TEST(ManagerHud, AMissingLevelBecomesOneAfterOneSecond) {
  GameHarness g;
  hud_test::loadHud(g);
  g.step();
  EXPECT_EQ(text(g, kHud + "/Player/Level Badge/Level"), "0");
  g.run(0.9);
  EXPECT_FALSE(g.prefs.has("level")) << "nothing is written before the second is up";
  g.run(0.2);
  EXPECT_EQ(g.i("level"), 1);
  g.step();
  EXPECT_EQ(text(g, kHud + "/Player/Level Badge/Level"), "1");
}

// Two seconds is well beyond the delay after which a missing level becomes 1, so the stored 4 has
// survived that moment.
TEST(ManagerHud, AStoredLevelIsKept) {
  GameHarness g;
  g.prefs.setInt("level", 4);
  hud_test::loadHud(g);
  g.run(2);
  EXPECT_EQ(g.i("level"), 4);
}

// One experience value and what a single frame makes of it, starting at level 3.
struct XpCase {
  int xp;
  int levelAfter;
  int xpAfter;
  const char* shownText;  // what the experience counter shows in that frame
};
// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const XpCase& c) {
  return os << "xp " << c.xp;
}

class LevelUp : public ::testing::TestWithParam<XpCase> {};

// The counter and bar are filled from the experience read before the level-up resets it. With 600
// the frame shows "600/250", raises the level from 3 to 4 and stores 0; the following frame shows
// "0/250". The surplus of 350 is lost, although 600 would cover two levels.
TEST_P(LevelUp, At250ExperienceOneLevelIsGainedAndTheRestDiscarded) {
  const XpCase& c = GetParam();
  GameHarness g;
  g.prefs.setInt("level", 3);
  g.prefs.setInt("xp", c.xp);
  hud_test::loadHud(g);
  g.step();
  EXPECT_EQ(g.i("level"), c.levelAfter);
  EXPECT_EQ(g.i("xp"), c.xpAfter);
  EXPECT_EQ(text(g, kHud + "/Player/XP"), c.shownText);
  EXPECT_EQ(hud_test::slider(g, kHud + "/Player/XP Bar").maxValue, 250.0f);
  // The bar's value field holds the raw experience, so at 600 it stands above its maxValue of 250.
  EXPECT_EQ(hud_test::slider(g, kHud + "/Player/XP Bar").value, static_cast<float>(c.xp));
  // The next frame shows the new state, and no second level comes.
  g.step();
  EXPECT_EQ(g.i("level"), c.levelAfter);
  EXPECT_EQ(text(g, kHud + "/Player/XP"), std::to_string(c.xpAfter) + "/250");
  EXPECT_EQ(text(g, kHud + "/Player/Level Badge/Level"), std::to_string(c.levelAfter));
}

// 249 and 250 sit on either side of the threshold, and 600 shows that the surplus is dropped. The
// test name is built from the experience value, so two cases with the same xp would clash.
INSTANTIATE_TEST_SUITE_P(Manager, LevelUp,
                         ::testing::Values(XpCase{0, 3, 0, "0/250"}, XpCase{249, 3, 249, "249/250"},
                                           XpCase{250, 4, 0, "250/250"},
                                           XpCase{600, 4, 0, "600/250"}),
                         [](const auto& info) { return "Xp" + std::to_string(info.param.xp); });

// Each round starts from the 0 left by the previous level-up, so adding 250 reaches the threshold
// exactly once per step: 1 to 2, 2 to 3, 3 to 4.
TEST(ManagerHud, ExperienceEarnedLaterLevelsUpAgain) {
  GameHarness g;
  g.prefs.setInt("level", 1);
  hud_test::loadHud(g);
  for (int round = 0; round < 3; ++round) {
    g.prefs.setInt("xp", g.i("xp") + 250);
    g.step();
  }
  EXPECT_EQ(g.i("level"), 4);
  EXPECT_EQ(g.i("xp"), 0);
}

// ---- storage caps -----------------------------------------------------------------------------

void storages(GameHarness& g, int g20, int g21, int e25, int e26) {
  // Each storage writes its capacity under its own numbered key. Only four of them are covered
  // here; tests that need 22, 23 or 28 set those keys themselves.
  g.prefs.setInt("maxgold20", g20);
  g.prefs.setInt("maxgold21", g21);
  g.prefs.setInt("maxelixir25", e25);
  g.prefs.setInt("maxelixir26", e26);
}

// The gold cap is 1500 + 1500 + 7 = 3007 and the elixir cap 1000 + 250 + 3 = 1253. The odd 7 and 3
// prove that keys 22 and 28 are part of the sums.
TEST(ManagerCaps, TheCapsAreTheSumsOfTheStoragesFromThePreviousFrame) {
  GameHarness g;
  storages(g, 1500, 1500, 1000, 250);
  g.prefs.setInt("maxgold22", 7);
  g.prefs.setInt("maxelixir28", 3);
  hud_test::loadHud(g);
  g.step();
  // A frame writes the caps from the storage values the frame before it read. The first frame has
  // no predecessor, so it writes 0 even though the storages are already in the save.
  EXPECT_EQ(g.i("maxgold"), 0) << "the first frame has no storages read yet";
  EXPECT_EQ(g.i("maxelixir"), 0);
  // Without a storage the caption says what would hold the resource, not "Max: 0".
  EXPECT_EQ(text(g, kHud + "/Resources/Gold/Max"), "No Gold Storage yet");
  EXPECT_EQ(text(g, kHud + "/Resources/Elixir/Max"), "No Elixir Storage yet");
  g.step();
  EXPECT_EQ(g.i("maxgold"), 3007);
  EXPECT_EQ(g.i("maxelixir"), 1253);
  EXPECT_EQ(text(g, kHud + "/Resources/Gold/Max"), "Max: 3007");
  EXPECT_EQ(text(g, kHud + "/Resources/Elixir/Max"), "Max: 1253");
  // A storage that grows shows in the caps one frame later.
  g.prefs.setInt("maxgold23", 1000);
  // The first step reads the new 1000 but still writes the old sum; the second writes 3007 + 1000
  // = 4007.
  g.step();
  EXPECT_EQ(g.i("maxgold"), 3007);
  g.step();
  EXPECT_EQ(g.i("maxgold"), 4007);
}

// The caps come to 1500 + 1500 = 3000 gold and 1000 elixir. In the first frame they are still 0,
// and a cap of 0 must not cut anything, or every load would wipe the player's gold. The second
// frame cuts 5000 to 3000 and 2000 to 1000.
TEST(ManagerCaps, OnceTheTutorialIsOverGoldAndElixirAreCutToTheCaps) {
  GameHarness g;
  g.prefs.setInt("tutorial1", kTutorialDone);
  g.prefs.setInt("moeda", 5000);
  g.prefs.setInt("elixir", 2000);
  storages(g, 1500, 1500, 1000, 0);
  hud_test::loadHud(g);
  g.step();
  EXPECT_EQ(g.i("moeda"), 5000) << "no cap is known in the first frame";
  g.step();
  EXPECT_EQ(g.i("moeda"), 3000);
  EXPECT_EQ(g.i("elixir"), 1000);
  // Below the caps nothing is touched.
  g.prefs.setInt("moeda", 2999);
  g.prefs.setInt("elixir", 10);
  // 2999 is one below the cap of 3000, so a clamp that set the value to the cap instead of
  // limiting it would be caught.
  g.step(3);
  EXPECT_EQ(g.i("moeda"), 2999);
  EXPECT_EQ(g.i("elixir"), 10);
}

// Five frames on a save at a tutorial step, holding gold and elixir over what storages hold.
struct ClampCase {
  // Also used as the test's name suffix, so it must be unique and hold only letters and digits.
  const char* name;
  int tutorial;
  int gold, elixir;
  int g20, g21, e25, e26;  ///< the storages' capacities
  int goldAfter, elixirAfter;
  int maxGold;  ///< the cap written all the same
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures.
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << c.name;
}
class ManagerClamp : public testing::TestWithParam<ClampCase> {};

TEST_P(ManagerClamp, CutsWhatIsOverACapOnceTheTutorialIsOver) {
  const ClampCase& c = GetParam();
  GameHarness g;
  g.prefs.setInt("tutorial1", c.tutorial);
  g.prefs.setInt("moeda", c.gold);
  g.prefs.setInt("elixir", c.elixir);
  storages(g, c.g20, c.g21, c.e25, c.e26);
  hud_test::loadHud(g);
  // The caps are right from the second frame on, so five frames give the clamping several chances
  // to act, or to act wrongly.
  g.step(5);
  EXPECT_EQ(g.i("moeda"), c.goldAfter);
  EXPECT_EQ(g.i("elixir"), c.elixirAfter);
  EXPECT_EQ(g.i("maxgold"), c.maxGold);
}

// In the first case the gold cap is 0, so 5000 gold stays while 7000 elixir drops to 800. In the
// tutorial cases "maxgold" still becomes 1500 + 1500 = 3000 with 5000 gold left alone. Steps 29
// and 31 enclose the finished value 30.
INSTANTIATE_TEST_SUITE_P(
    Caps, ManagerClamp,
    testing::Values(
        // No gold storage: a cap of zero is no cap; the elixir cap still applies.
        ClampCase{"ACapOfZeroMeansNoCap", kTutorialDone, 5000, 7000, 0, 0, 800, 0, 5000, 800, 0},
        // During the tutorial nothing is clamped, and the caps are written all the same.
        ClampCase{"DuringTheTutorialStep0NothingIsClamped", 0, 5000, 9000, 1500, 1500, 1000, 0,
                  5000, 9000, 3000},
        ClampCase{"DuringTheTutorialStep1NothingIsClamped", 1, 5000, 9000, 1500, 1500, 1000, 0,
                  5000, 9000, 3000},
        ClampCase{"DuringTheTutorialStep12NothingIsClamped", 12, 5000, 9000, 1500, 1500, 1000, 0,
                  5000, 9000, 3000},
        ClampCase{"DuringTheTutorialStep29NothingIsClamped", 29, 5000, 9000, 1500, 1500, 1000, 0,
                  5000, 9000, 3000},
        ClampCase{"DuringTheTutorialStep31NothingIsClamped", 31, 5000, 9000, 1500, 1500, 1000, 0,
                  5000, 9000, 3000}),
    [](const testing::TestParamInfo<ClampCase>& i) { return std::string(i.param.name); });

// Three frames at step 29 let the cap of 1500 settle. One frame after the key becomes 30 is then
// enough, which shows that the clamping reads the tutorial key every frame, unlike the choice of
// HUD, which is made once.
TEST(ManagerCaps, TheTutorialEndingInTheSceneStartsTheClamping) {
  GameHarness g;
  g.prefs.setInt("tutorial1", 29);
  g.prefs.setInt("moeda", 5000);
  storages(g, 1500, 0, 0, 0);
  hud_test::loadHud(g);
  g.step(3);
  EXPECT_EQ(g.i("moeda"), 5000);
  g.prefs.setInt("tutorial1", kTutorialDone);
  g.step();
  EXPECT_EQ(g.i("moeda"), 1500);
}

TEST(ManagerCaps, TheBarsShowValueAgainstCap) {
  GameHarness g;
  g.prefs.setInt("moeda", 700);
  g.prefs.setInt("elixir", 300);
  g.prefs.setInt("gema", 25);
  storages(g, 1000, 0, 600, 0);
  hud_test::loadHud(g);
  // The second step is needed because the caps lag one frame; after a single step both maxValues
  // would still come from caps of 0.
  g.step(2);
  const auto& gold = hud_test::slider(g, kHud + "/Resources/Gold/Bar");
  const auto& elixir = hud_test::slider(g, kHud + "/Resources/Elixir/Bar");
  const auto& gems = hud_test::slider(g, kHud + "/Resources/Gems/Bar");
  EXPECT_EQ(gold.maxValue, 1000.0f);
  EXPECT_EQ(gold.value, 700.0f);
  EXPECT_EQ(elixir.maxValue, 600.0f);
  EXPECT_EQ(elixir.value, 300.0f);
  EXPECT_EQ(gems.maxValue, 0.0f) << "nothing writes \"maxgema\"";
  EXPECT_EQ(gems.value, 25.0f);
}

// ---- builders ---------------------------------------------------------------------------------

TEST(ManagerBuilders, TheCounterShowsFreeOverTotalUnderItsCaption) {
  GameHarness g;
  hud_test::loadHud(g);
  struct Case {
    int huts[5], busy[5];
    const char* shownText;
  } cases[] = {
      {{1, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, "1/2"},
      {{1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, "1/1"},
      {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, "0/1"},
      {{1, 1, 1, 1, 1}, {1, 1, 0, 1, 1}, "1/5"},
      // A busy flag without its hut never shows a negative count.
      {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, "0/0"},
      {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, "0/0"},
  };
  // The same HUD serves all cases, so every pass rewrites all ten keys; otherwise a flag from the
  // case before would leak into the next. In the fourth case five huts with four busy builders
  // give "1/5".
  for (const Case& c : cases) {
    for (int n = 1; n <= 5; ++n) {
      // The save counts builders from 1 and the arrays from 0, hence n - 1.
      g.prefs.setInt("construtor" + std::to_string(n), c.huts[n - 1]);
      g.prefs.setInt("builder" + std::to_string(n), c.busy[n - 1]);
    }
    g.step();
    EXPECT_EQ(text(g, kHud + "/Builders/Count"), c.shownText);
  }
  EXPECT_EQ(text(g, kHud + "/Builders/Caption"), "Builders free");
  EXPECT_EQ(hud_test::manager(g).toalbuilder, 0);
  EXPECT_EQ(hud_test::manager(g).toalbuildergeral, 0);
}

// The button only writes 0 to the key; showing and hiding is left to the manager's frame. That is
// why the screen is still up right after the press and gone one step later.
TEST(ManagerBuilders, TheNoBuilderScreenFollowsTheKeyAndItsButtonClearsIt) {
  GameHarness g;
  hud_test::loadHud(g);
  const std::string screen = kHud + "/No Builder";
  g.step();
  EXPECT_FALSE(shown(g, screen));
  g.prefs.setInt("nobuilder", 2);
  g.step();
  EXPECT_TRUE(shown(g, screen));
  ASSERT_TRUE(g.press(screen + "/OK"));
  EXPECT_EQ(g.i("nobuilder"), 0);
  EXPECT_TRUE(shown(g, screen)) << "the frame hides it";
  g.step();
  EXPECT_FALSE(shown(g, screen));
  g.prefs.setInt("nobuilder", 1);
  g.step();
  EXPECT_FALSE(shown(g, screen)) << "only 2 asks for the screen";
}

// ---- the HUD chosen at start ------------------------------------------------------------------

struct HudMode {
  // The stored tutorial step, and whether it should bring up the normal HUD or the tutorial
  // object.
  int tutorial;
  bool normalHud;
};
std::ostream& operator<<(std::ostream& os, const HudMode& m) {
  return os << "tutorial1 " << m.tutorial;
}
class ManagerHudMode : public ::testing::TestWithParam<HudMode> {};

TEST_P(ManagerHudMode, TheTutorialStepAtCreationChoosesTheHudForTheScene) {
  const HudMode& m = GetParam();
  GameHarness g;
  g.prefs.setInt("tutorial1", m.tutorial);
  g.loadJson(R"({"objects": [{"name": "Tutorial"}]})");
  hud_test::loadHud(g);
  // The reference is set after awake() has run but before the first step. The tutorial object can
  // thus only be switched during that step, although the decision itself was made at awake().
  hud_test::manager(g).gerenciartu = engine::ObjectRef(&g.get("/Tutorial"));
  g.step();
  EXPECT_EQ(shown(g, kHud + "/UIgame"), m.normalHud);
  EXPECT_EQ(shown(g, kHud + "/Train Button"), m.normalHud);
  EXPECT_EQ(shown(g, "/Tutorial"), !m.normalHud);
  // The tutorial moving on does not switch the HUD while the scene lives.
  g.prefs.setInt("tutorial1", m.normalHud ? 5 : kTutorialDone);
  // The key now asks for the opposite mode, so a manager that read it again in any of these three
  // frames would swap the HUD.
  g.step(3);
  EXPECT_EQ(shown(g, kHud + "/UIgame"), m.normalHud);
  EXPECT_EQ(shown(g, "/Tutorial"), !m.normalHud);
}

// 29 and 31 both give the tutorial, so a later step than 30 does not count as finished here
// either.
INSTANTIATE_TEST_SUITE_P(Manager, ManagerHudMode,
                         ::testing::Values(HudMode{30, true}, HudMode{0, false}, HudMode{29, false},
                                           HudMode{31, false}),
                         [](const auto& info) {
                           return "Tutorial" + std::to_string(info.param.tutorial);
                         });

TEST(ManagerHudMode, TheStepIsReadAtCreationBeforeOtherComponentsStart) {
  // A component that starts before the manager and moves the tutorial on does not change the
  // HUD the manager chose at creation.
  GameHarness g;
  g.prefs.setInt("tutorial1", kTutorialDone);
  hud_test::loadHud(g);
  // Written between awake() and start(), standing in for the other component's write. Reading the
  // key in start() would see 3 and pick the tutorial.
  g.prefs.setInt("tutorial1", 3);
  g.step();
  EXPECT_TRUE(shown(g, kHud + "/UIgame"));
}

}  // namespace
