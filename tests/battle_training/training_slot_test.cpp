// The training slot of one troop kind: units trained one at a time against the trusted clock,
// the army's capacity, finishing for gems, and a unit whose time ran out while the village
// was closed.
#include <gtest/gtest.h>

#include <string>

#include "battle/training/sampletimer3.h"
#include "engine/ui.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

/// Two slots (kinds 0 and 3) with their panels, time texts and bars, and a finish sound.
std::string slots() {
  std::string objects;
  for (int kind : {0, 3}) {
    const std::string k = std::to_string(kind);
    if (!objects.empty()) objects += ",";
    objects += R"({"name": "Slot )" + k + R"(", "children": [
        {"name": "Panel"}, {"name": "Time", "text": {}}, {"name": "Bar", "image": {}},
        {"name": "Price", "text": {}}, {"name": "Price 2", "text": {}},
        {"name": "Trainer", "components": [{"type": "sampletimer3", "tipo": )" +
               k + R"(,
          "tempo1": "@../Time", "barrasobe": "@../Bar", "custotx": "@../Price",
          "valorpraconcluirtx": "@../Price 2", "desligartela": "@../Panel",
          "concluiraudio": "@/Done"}]}]})";
  }
  return R"({"objects": [)" + objects + R"(, {"name": "Done"}]})";
}

class TrainingSlot : public testing::Test {
 protected:
  /// The training times of a new game, an army of `army` against `capacity`, `queued` units
  /// of kind 0 waiting.
  void open(int army, int capacity, int queued) {
    g.prefs.setFloat("tempoheroblock0", 10.0f);
    g.prefs.setFloat("tempoheroblock3", 30.0f);
    g.prefs.setInt("treinadas", army);
    g.prefs.setInt("totaltropas", capacity);
    g.prefs.setInt("totalboneco0", queued);
    g.loadJson(slots());
    g.step();
  }
  battle::sampletimer3& slot(int kind) {
    return g.component<battle::sampletimer3>("/Slot " + std::to_string(kind) + "/Trainer");
  }
  std::string time(int kind) {
    return g.get("/Slot " + std::to_string(kind) + "/Time").getComponent<engine::UiText>()->text;
  }
  bool panelShown(int kind) {
    return g.get("/Slot " + std::to_string(kind) + "/Panel").activeSelf();
  }
  /// The panel's own frame: the army size is the sum of the trained counts.
  void recount() {
    int sum = 0;
    for (int k = 0; k < 12; ++k) sum += g.i("tropa" + std::to_string(k));
    g.prefs.setInt("treinadas", sum);
  }
  void runWithPanel(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      recount();
      g.step();
    }
  }

  GameHarness g;
};

TEST_F(TrainingSlot, TrainsQueuedUnitsOneAtATimeThenHidesItsPanel) {
  open(0, 20, 2);
  EXPECT_EQ(time(0), "0:00:10") << "the first unit started when the slot found it waiting";
  runWithPanel(9.5);
  EXPECT_EQ(g.i("tropa0"), 0) << "the first unit is still training";
  runWithPanel(1.0);
  EXPECT_EQ(g.i("tropa0"), 1);
  EXPECT_EQ(g.i("totalboneco0"), 1) << "the second one is in training";
  EXPECT_TRUE(panelShown(0));
  runWithPanel(10.0);
  EXPECT_EQ(g.i("tropa0"), 2);
  EXPECT_EQ(g.i("totalboneco0"), 0);
  EXPECT_FALSE(panelShown(0)) << "an empty queue hides the slot";
  EXPECT_EQ(slot(0).block, 1);
  EXPECT_EQ(time(0), "Completed!");
  EXPECT_EQ(g.s("novotempo0"), "0") << "no end time is kept with nothing in training";
  runWithPanel(30.0);
  EXPECT_EQ(g.i("tropa0"), 2) << "two queued, two trained";
}

// An idle slot has no countdown running: a unit queued a minute after the village opened
// trains for the kind's whole time, like the first.
TEST_F(TrainingSlot, AUnitQueuedLaterTrainsForTheWholeTime) {
  open(0, 20, 0);
  runWithPanel(60.0);
  EXPECT_EQ(g.i("tropa0"), 0);
  g.prefs.setInt("totalboneco0", 1);  // as the troop card queues it
  runWithPanel(9.5);
  EXPECT_EQ(g.i("tropa0"), 0) << "not trained at once";
  runWithPanel(1.0);
  EXPECT_EQ(g.i("tropa0"), 1);
  EXPECT_EQ(g.i("totalboneco0"), 0);
  runWithPanel(30.0);
  EXPECT_EQ(g.i("tropa0"), 1);
}

TEST_F(TrainingSlot, NineteenOfTwentyStartsTheNextUnitAndTheOneAfterBlocks) {
  g.prefs.setInt("tropa1", 19);
  open(19, 20, 3);
  runWithPanel(10.2);
  EXPECT_EQ(g.i("tropa0"), 1) << "army 20";
  EXPECT_EQ(g.i("totalboneco0"), 2);
  EXPECT_EQ(slot(0).block, 0) << "the next unit started: the check saw 19";
  runWithPanel(10.2);
  EXPECT_EQ(g.i("tropa0"), 2) << "army 21";
  EXPECT_EQ(g.i("totalboneco0"), 1);
  EXPECT_EQ(slot(0).block, 1) << "the army is full: nothing starts";
  runWithPanel(10.2);
  EXPECT_EQ(g.i("tropa0"), 2);
  EXPECT_EQ(time(0), "Completed!");
  EXPECT_TRUE(panelShown(0)) << "a unit still waits";
  // The army fights and is used up: the waiting unit starts and trains for its whole time.
  g.prefs.setInt("tropa0", 0);
  g.prefs.setInt("tropa1", 0);
  runWithPanel(9.5);
  EXPECT_EQ(g.i("tropa0"), 0);
  runWithPanel(1.0);
  EXPECT_EQ(g.i("tropa0"), 1);
  EXPECT_EQ(g.i("totalboneco0"), 0);
}

TEST_F(TrainingSlot, AKindWithoutATrainingTimeIsDueAtOnceAndCostsTwoGems) {
  g.prefs.setInt("totalboneco5", 2);
  g.prefs.setInt("totaltropas", 20);
  g.loadJson(R"({"objects": [{"name": "Five", "components": [{"type": "sampletimer3",
      "tipo": 5}]}]})");
  g.step();
  EXPECT_EQ(g.i("tropa5"), 1);
  EXPECT_EQ(g.i("totalboneco5"), 1) << "the next unit started, due at once too";
  g.step();
  EXPECT_EQ(g.i("tropa5"), 2);
  g.step();
  EXPECT_EQ(g.i("tropa5"), 2) << "two queued, two trained";
  EXPECT_EQ(g.component<battle::sampletimer3>("/Five").custo, 2);
}

TEST_F(TrainingSlot, FinishingNowTakesExactlyThePriceAndCountsTheUnit) {
  g.prefs.setInt("gema", 2);
  open(0, 20, 1);
  slot(0).concluir();
  EXPECT_EQ(g.i("gema"), 0);
  EXPECT_EQ(g.i("tropa0"), 1);
  EXPECT_EQ(g.i("totalboneco0"), 0);
  g.prefs.setInt("gema", 10);
  slot(0).concluir();
  EXPECT_EQ(g.i("gema"), 10) << "nothing in training: nothing is paid";
  EXPECT_EQ(g.i("tropa0"), 1);
}

TEST_F(TrainingSlot, AUnitWhoseTimeRanOutWhileClosedIsCountedInTheFirstFrame) {
  open(0, 20, 0);
  EXPECT_FALSE(g.prefs.has("novotempo0")) << "an idle slot writes no end time";
  g.prefs.setInt("totalboneco0", 1);
  g.step();
  ASSERT_FALSE(g.s("novotempo0").empty()) << "a started unit writes its end";
  // The village closes (its objects go), an hour passes, and it opens again.
  for (const char* path : {"/Slot 0", "/Slot 3", "/Done"}) g.engine.scene().destroy(g.get(path));
  g.step();
  g.trusted.advanceSeconds(3600.0);
  g.loadJson(slots());
  g.step();
  EXPECT_EQ(g.i("tropa0"), 1) << "counted in the first frame of the new slot";
  EXPECT_EQ(g.i("totalboneco0"), 0);
  EXPECT_EQ(slot(0).block, 1);
}

TEST_F(TrainingSlot, SeveralKindsTrainAtOnce) {
  g.prefs.setInt("totalboneco3", 1);
  open(0, 20, 2);
  runWithPanel(31.0);
  EXPECT_EQ(g.i("tropa0"), 2) << "10 s each, one after the other";
  EXPECT_EQ(g.i("tropa3"), 1) << "30 s, beside them";
  EXPECT_EQ(g.i("totalboneco0"), 0);
  EXPECT_EQ(g.i("totalboneco3"), 0);
}

TEST_F(TrainingSlot, TheBarEmptiesAsTheUnitTrains) {
  open(0, 20, 1);
  runWithPanel(5.0);
  const float fill = g.get("/Slot 0/Bar").getComponent<engine::UiImage>()->fillAmount;
  EXPECT_NEAR(fill, 0.5f, 0.11f);
}

}  // namespace
