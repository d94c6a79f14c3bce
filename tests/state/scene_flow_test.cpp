// Scene flow: the delayed scene loader, the shipped loading scenes, and the army reset.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/log.h"
#include "state/carregarcena.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

// Follows the game from scene to scene on simulated time. Small inline scenes exercise the delayed
// loader and the army reset alone, then the shipped loading scenes are checked with the same
// expectations, and a last test plays the whole way from the first scene to the village and back
// from a battle. Timed checks look shortly before and shortly after the moment a scene should
// change. Save values are set before the frame that should reset them, and read after it.
TEST(DelayedSceneLoader, LoadsItsSceneOnceItsTimeHasPassed) {
  GameHarness g;
  g.loadJson(R"({"objects": [{"name": "Loader",
      "components": [{"type": "carregarcena", "cena": "gameplay", "tempo": 2}]}]})");
  g.run(1.9);
  EXPECT_NE(g.engine.scene().name(), "gameplay");
  EXPECT_NE(g.find("Loader"), nullptr);
  g.run(0.2);
  EXPECT_EQ(g.engine.scene().name(), "gameplay");
  EXPECT_EQ(g.find("Loader"), nullptr) << "the loading scene's objects are gone";
}

TEST(DelayedSceneLoader, AMissingSceneIsLoggedAndTheLoadingSceneKeepsRunning) {
  GameHarness g;
  // Gives the test a named scene to stay in. That scene has a loader of its own, which must need
  // more than the 1 s run below, or the name would change for another reason.
  ASSERT_TRUE(g.load("load_gameplay"));
  g.loadJson(R"({"objects": [{"name": "Broken loader",
      "components": [{"type": "carregarcena", "cena": "no_such_scene", "tempo": 0.5}]}]})");
  // Created before the run so that it is listening when the load fails at 0.5 s.
  engine::LogCapture log;
  g.run(1.0);
  EXPECT_TRUE(log.contains("no_such_scene"));
  EXPECT_EQ(g.engine.scene().name(), "load_gameplay");
}

// Where each loading scene leads, and which of them empties the army.
struct LoadingScene {
  const char* scene;
  const char* leadsTo;
  bool emptiesArmy;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LoadingScene.
void PrintTo(const LoadingScene& s, std::ostream* os) {
  *os << s.scene << " -> " << s.leadsTo << (s.emptiesArmy ? " (empties the army)" : "");
}
const LoadingScene kLoadingScenes[] = {
    {"load_gameplay", "gameplay", true},
    {"load_battle", "battle", false},
    {"load_battleon", "BattleOn", false},
    // "load_battle_tutorial" picks one of the two tutorial battles by the tutorial's step
    // (TutorialBattleLoader, tests/village_scene/gameplay_tutorial_test.cpp).
};

class LoadingScenes : public testing::TestWithParam<LoadingScene> {};

TEST_P(LoadingScenes, MoveOnToTheirSceneAfterAFewSeconds) {
  const LoadingScene& s = GetParam();
  GameHarness g;
  ASSERT_TRUE(g.load(s.scene));
  auto* loader = g.engine.scene().findFirst<state::carregarcena>();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->cena, s.leadsTo);
  EXPECT_GT(loader->tempo, 0.5f);
  // The last test in this file allows 5 s to get from "load_gameplay" to the village, so a longer
  // delay there would break it.
  EXPECT_LE(loader->tempo, 5.0f);

  engine::LogCapture log;
  // Stops 0.1 s short of the change; the next run ends 0.1 s past it. The loader goes away with
  // its scene, so the pointer must not be used after that.
  g.run(loader->tempo - 0.1);
  EXPECT_EQ(g.engine.scene().name(), s.scene);
  g.run(0.2);
  if (g.engine.hasScene(s.leadsTo)) {
    EXPECT_EQ(g.engine.scene().name(), s.leadsTo);
  } else {
    // The battle scenes come later; until then the loading scene stays.
    EXPECT_EQ(g.engine.scene().name(), s.scene);
    EXPECT_TRUE(log.contains(s.leadsTo));
  }
}

TEST_P(LoadingScenes, OnlyTheWayBackToTheVillageEmptiesTheArmy) {
  const LoadingScene& s = GetParam();
  GameHarness g;
  // The counts run from 1 to 12 and add up to the 78 stored as "treinadas". Each is non-zero, so a
  // slot that was skipped by the reset would be noticed.
  for (int k = 0; k < 12; ++k) g.prefs.setInt("tropa" + std::to_string(k), k + 1);
  g.prefs.setInt("treinadas", 78);
  g.prefs.setFloat("tempoheroblock3", 1.0f);
  ASSERT_TRUE(g.load(s.scene));
  g.step();
  if (s.emptiesArmy) {
    for (int k = 0; k < 12; ++k) EXPECT_EQ(g.i("tropa" + std::to_string(k)), 0) << k;
    EXPECT_EQ(g.i("treinadas"), 0);
    EXPECT_EQ(g.f("tempoheroblock3"), 30.0f);
  } else {
    for (int k = 0; k < 12; ++k) EXPECT_EQ(g.i("tropa" + std::to_string(k)), k + 1) << k;
    EXPECT_EQ(g.i("treinadas"), 78);
    EXPECT_EQ(g.f("tempoheroblock3"), 1.0f);
  }
}

// The generator uses the scene name as the test's suffix, so scene names here may hold just
// letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Shipped, LoadingScenes, testing::ValuesIn(kLoadingScenes),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(ArmyReset, EmptiesTheArmyAndWritesTheTrainingTimesEveryFrame) {
  GameHarness g;
  g.loadJson(R"({"objects": [{"name": "Army reset", "components": [{"type": "zerarbuild"}]}]})");
  g.prefs.setInt("tropa0", 6);
  g.prefs.setInt("tropa11", 2);
  g.prefs.setInt("treinadas", 8);
  g.step();
  const float times[12] = {10, 60, 120, 30, 150, 60, 60, 90, 90, 180, 180, 180};
  for (int k = 0; k < 12; ++k) {
    const std::string kind = std::to_string(k);
    EXPECT_EQ(g.i("tropa" + kind), 0) << k;
    EXPECT_EQ(g.prefs.type(g.prefs.key("tempoheroblock" + kind)), platform::PrefType::Float) << k;
    EXPECT_EQ(g.f("tempoheroblock" + kind), times[k]) << k;
  }
  EXPECT_EQ(g.i("treinadas"), 0);
  // A unit finished while the reset is present is gone again the next frame.
  g.prefs.setInt("tropa4", 1);
  // Makes the save dirty a second time: a reset that ran just on its first frame would leave the 1
  // and the 5.0 in place.
  g.prefs.setInt("treinadas", 1);
  g.prefs.setFloat("tempoheroblock9", 5.0f);
  g.step();
  EXPECT_EQ(g.i("tropa4"), 0);
  EXPECT_EQ(g.i("treinadas"), 0);
  EXPECT_EQ(g.f("tempoheroblock9"), 180.0f);
  // Nothing else is touched.
  EXPECT_FALSE(g.prefs.has("totalboneco0"));
  EXPECT_FALSE(g.prefs.has("heroblock"));
}

TEST(SceneFlow, FirstSceneToVillageAndBackFromABattleThroughTheLoadingScene) {
  GameHarness g;
  ASSERT_TRUE(g.load("start"));
  g.run(8.1);
  ASSERT_EQ(g.engine.scene().name(), "gameplay");
  EXPECT_EQ(g.i("moeda"), 750);
  // A battle used the army; its end loads the way back to the village.
  g.prefs.setInt("tropa0", 18);
  g.prefs.setInt("treinadas", 18);
  g.engine.loadScene("load_gameplay");
  // A frame is stepped before the name is checked, so the test does not rely on the change being
  // immediate.
  g.step();
  ASSERT_EQ(g.engine.scene().name(), "load_gameplay");
  // Covers the longest delay that the loading-scene test accepts.
  g.run(5.0);
  EXPECT_EQ(g.engine.scene().name(), "gameplay");
  EXPECT_EQ(g.i("tropa0"), 0);
  EXPECT_EQ(g.i("treinadas"), 0);
}

}  // namespace
