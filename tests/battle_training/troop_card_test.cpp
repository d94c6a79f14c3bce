// Troop cards: queueing a unit for elixir within the barracks' capacity and the army's
// housing, the elixir thresholds, the tutorial's rules, and the card's companions.
#include <gtest/gtest.h>

#include <string>

#include "battle/cards/cartatre.h"
#include "engine/data/registry.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

// Taps the cards of the twelve troop kinds and reads the outcome back from saved values, active
// flags and texts. cards() builds a scene with one card per kind and two notices they share,
// open() writes the save and then loads that scene, and tap() queues a unit through the card's own
// method. Tests that look at a card's areas or texts after a change let frames pass first.
std::string cards() {
  std::string objects;
  for (int k = 0; k < 12; ++k) {
    const std::string n = std::to_string(k);
    objects += R"({"name": "Card )" + n + R"(", "children": [
        {"name": "Fits", "text": {}}, {"name": "Waiting", "text": {}},
        {"name": "Buttons"}, {"name": "Queue"}, {"name": "Slot"}],
      "components": [{"type": "cartatre", "tipoboneco": )" +
               n + R"(, "valorcarta": )" + n +
               R"(, "valorpode": "@./Fits", "totalboneotx": "@./Waiting",
        "telaarmy": "@/Army Prompt", "aviso1": "@/Elixir Notice"},
        {"type": "gerenciarcarta", "hero": )" +
               n + R"(, "botoes": "@./Buttons"},
        {"type": "liberacarta", "tipo": )" +
               n + R"(, "modo": 1, "ativo": "@./Queue",
         "ativogerador": "@./Slot"}]},)";
  }
  // Each card in the loop ends with a comma, so the list is valid JSON only because the two
  // notices follow here.
  return R"({"objects": [)" + objects +
         R"({"name": "Army Prompt", "active": false}, {"name": "Elixir Notice", "active": false}]})";
}

class TroopCards : public testing::Test {
 protected:
  // The save is written before the scene loads, so the cards find it in their first frame. The
  // default tutorial step, 30, lets cards queue normally.
  void open(int capacity, int housingTaken, int elixir, int tutorial = 30) {
    g.prefs.setInt("totaltropas", capacity);
    g.prefs.setInt("somahero", housingTaken);
    g.prefs.setInt("elixir", elixir);
    g.prefs.setInt("tutorial1", tutorial);
    g.loadJson(cards());
    g.step(2);
  }
  void tap(int kind) {
    // The method is looked up by its name, so renaming chamar breaks these tests at run time, not
    // when compiling.
    engine::invokeMethod(g.component<battle::cartatre>("/Card " + std::to_string(kind)), "chamar",
                         std::nullopt);
  }
  int queued(int kind) { return g.i("totalboneco" + std::to_string(kind)); }
  bool shown(const std::string& path) { return g.get(path).activeSelf(); }

  GameHarness g;
};

struct ElixirCase {
  const char* name;
  int kind;
  int elixir;
  bool queues;
  // Elixir after the tap; it equals the starting amount when nothing is queued.
  int left;
};

class ElixirThreshold : public TroopCards, public testing::WithParamInterface<ElixirCase> {};

TEST_P(ElixirThreshold, QueuesOnlyWithWhatTheKindNeeds) {
  const ElixirCase& c = GetParam();
  // Capacity 100 with nothing taken rules out a refusal for housing, so elixir alone decides.
  open(100, 0, c.elixir);
  tap(c.kind);
  EXPECT_EQ(queued(c.kind), c.queues ? 1 : 0);
  EXPECT_EQ(g.i("elixir"), c.left);
  EXPECT_EQ(shown("/Elixir Notice"), !c.queues);
}

// An exact balance is not treated alike for all kinds: kind 0 costs 25 and queues with 25, leaving
// 0, while kind 8 costs 1200 and is refused at 1200 but queues at 1201, leaving 1.
INSTANTIATE_TEST_SUITE_P(Cases, ElixirThreshold,
                         testing::Values(ElixirCase{"Kind8With1200", 8, 1200, false, 1200},
                                         ElixirCase{"Kind8With1201", 8, 1201, true, 1},
                                         ElixirCase{"Kind0With25", 0, 25, true, 0},
                                         ElixirCase{"Kind0With24", 0, 24, false, 24},
                                         ElixirCase{"Kind11With2501", 11, 2501, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TroopCards, QueueingTakesHousingWritesTheCardAndTheQueue) {
  open(20, 0, 1000);
  tap(3);
  EXPECT_EQ(g.i("somahero"), 4);
  EXPECT_EQ(g.i("elixir"), 750);
  EXPECT_EQ(g.i("hero"), 3);
  EXPECT_EQ(queued(3), 1);
  g.step(2);
  EXPECT_TRUE(shown("/Card 3/Queue")) << "the queue area shows while units wait";
  EXPECT_TRUE(shown("/Card 3/Slot")) << "and so does the kind's training slot";
  EXPECT_FALSE(shown("/Card 4/Queue"));
}

TEST_F(TroopCards, AnySpaceLeftTakesAUnitAndAFullHousingTakesNone) {
  // Only the housing already taken is compared with the capacity: 19 is below 20, so kind 11 goes
  // in and makes 19 + 20 = 39.
  open(20, 19, 100000);
  tap(11);
  EXPECT_EQ(g.i("somahero"), 39) << "housing 20 fits into 1 free place";
  tap(0);
  EXPECT_EQ(queued(0), 0) << "full: the tap does nothing";
  EXPECT_FALSE(shown("/Elixir Notice"));
}

TEST_F(TroopCards, OverfullHousingShowsNoUnitsThatFit) {
  open(20, 25, 1000);
  g.step(2);
  // Free housing is 20 - 25 = -5. Kind 0 takes one place and would read -5 without a floor at
  // zero.
  for (int k : {0, 5, 11}) {
    EXPECT_EQ(g.get("/Card " + std::to_string(k) + "/Fits").getComponent<engine::UiText>()->text,
              "0");
  }
}

TEST_F(TroopCards, FitsCountsWholeUnitsOfTheKind) {
  open(20, 3, 1000);
  g.step(2);
  EXPECT_EQ(g.get("/Card 3/Fits").getComponent<engine::UiText>()->text, "4") << "17 / 4";
  EXPECT_EQ(g.get("/Card 0/Fits").getComponent<engine::UiText>()->text, "17");
}

TEST_F(TroopCards, WithoutBarracksCapacityTheArmyPromptShowsAndNothingIsPaid) {
  // Zero taken of zero is also full, yet unlike a full housing this case must answer with the
  // prompt.
  open(0, 0, 1000);
  tap(0);
  EXPECT_TRUE(shown("/Army Prompt"));
  EXPECT_EQ(g.i("elixir"), 1000);
}

TEST_F(TroopCards, DuringTheTutorialOnlyStep26QueuesAndOnlyTheFirstKind) {
  open(20, 0, 1000, 26);
  tap(1);
  EXPECT_EQ(queued(1), 0);
  tap(0);
  EXPECT_EQ(queued(0), 1);
  g.prefs.setInt("elixir", 10);
  tap(0);
  EXPECT_EQ(queued(0), 1) << "short at step 26: nothing, and no notice";
  EXPECT_FALSE(shown("/Elixir Notice"));
  // With elixir for many units and 19 places free, only the tutorial step can stop this tap.
  g.prefs.setInt("tutorial1", 12);
  g.prefs.setInt("elixir", 1000);
  tap(0);
  EXPECT_EQ(queued(0), 1) << "other steps: cards do nothing";
}

TEST_F(TroopCards, ButtonsShowForTheKindsTheBarracksUnlocked) {
  // open() leaves this value alone, so it has to be set before the cards load.
  g.prefs.setInt("heroblock", 3);
  open(20, 0, 0);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(shown("/Card " + std::to_string(k) + "/Buttons"), k <= 3) << "kind " << k;
  }
}

}  // namespace
