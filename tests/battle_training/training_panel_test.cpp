// The training panel and the army screen: army against capacity, the card areas the barracks
// unlocked, each kind's count on the army screen, and the housing freed when the army is used.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/training/gerenciartreino.h"
#include "engine/ui.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

std::string panel() {
  std::string areas, fields;
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    areas += R"({"name": "Area )" + n + R"(", "active": false},)";
    fields += R"("ativo)" + n + R"(": "@/Area )" + n + R"(",)";
  }
  return R"({"objects": [)" + areas + R"(
    {"name": "Army", "text": {}}, {"name": "Army 2", "text": {}}, {"name": "Elixir", "text": {}},
    {"name": "Gems", "text": {}}, {"name": "Notice"},
    {"name": "Army Screen", "children": [
      {"name": "Kind 11", "children": [{"name": "Count", "text": {}}, {"name": "Shown"}],
       "components": [{"type": "meuexercito", "tipo": 11, "valortropa": "@./Count",
                       "ativo": "@./Shown"}]}]},
    {"name": "Panel", "components": [{"type": "gerenciartreino", )" +
         fields + R"(
      "avisoelixir": "@/Notice", "totaltropastx": "@/Army", "totaltropas2tx": "@/Army 2",
      "elixirtx": "@/Elixir", "gematx": "@/Gems"}]}]})";
}

std::string text(GameHarness& g, const std::string& path) {
  return g.get(path).getComponent<engine::UiText>()->text;
}

TEST(TrainingPanel, ShowsTheArmyAgainstTheBarracksCapacity) {
  GameHarness g;
  g.prefs.setInt("tropa0", 3);
  g.prefs.setInt("tropa10", 2);
  g.prefs.setInt("tropa11", 2);
  g.prefs.setInt("maxtropa40", 12);
  g.prefs.setInt("maxtropa43", 8);
  g.prefs.setInt("elixir", 1234);
  g.loadJson(panel());
  g.step(3);  // values lag: read, worked out, then shown
  EXPECT_EQ(g.i("treinadas"), 7) << "kinds 10 and 11 count too";
  EXPECT_EQ(g.i("totaltropas"), 20);
  EXPECT_EQ(text(g, "/Army"), "7/20");
  EXPECT_EQ(text(g, "/Army 2"), "7/20");
  EXPECT_EQ(text(g, "/Elixir"), "1234");
}

TEST(TrainingPanel, ShowsTheCardAreasTheBarracksUnlockedAndNeverHidesThem) {
  GameHarness g;
  g.prefs.setInt("heroblock", 3);
  g.loadJson(panel());
  g.step();
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(g.get("/Area " + std::to_string(i)).activeSelf(), i <= 4) << "area " << i;
  }
  g.prefs.setInt("heroblock", 0);
  g.step();
  EXPECT_TRUE(g.get("/Area 4").activeSelf()) << "areas are only ever shown";
}

TEST(TrainingPanel, TheNoticeClosesAndTheArmyScreenShowsAKindOnlyWithUnits) {
  GameHarness g;
  g.loadJson(panel());
  g.step();
  EXPECT_FALSE(g.get("/Army Screen/Kind 11/Shown").activeSelf());
  g.prefs.setInt("tropa11", 4);
  g.step();
  EXPECT_TRUE(g.get("/Army Screen/Kind 11/Shown").activeSelf());
  EXPECT_EQ(text(g, "/Army Screen/Kind 11/Count"), "4");
  g.component<battle::gerenciartreino>("/Panel").fechareli();
  EXPECT_FALSE(g.get("/Notice").activeSelf());
}

TEST(FixedArmy, SetsOneKindAtStart) {
  GameHarness g;
  g.loadJson(R"({"objects": [{"name": "Army", "components": [{"type": "geratropas",
      "tropa": 4, "total": 18}]}]})");
  g.step();
  EXPECT_EQ(g.i("tropa4"), 18);
}

// The way back from a battle (the loading scene that empties the army) frees the housing of
// the army the battle used up; units still queued keep theirs, so the cards are right as soon
// as the village opens.
TEST(ArmyHousing, TheWayBackFromABattleFreesTheHousingOfTheUsedUpArmy) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> queued;  // kind, units waiting
    int housing;
  } cases[] = {
      {"nothing queued", {}, 0},
      {"2 archers and a dragon queued", {{1, 2}, {8, 1}}, 2 * 2 + 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness g;
    g.prefs.setInt("tropa0", 6);
    g.prefs.setInt("tropa3", 2);
    g.prefs.setInt("treinadas", 8);
    g.prefs.setInt("somahero", 40);
    for (auto [kind, units] : c.queued) g.prefs.setInt("totalboneco" + std::to_string(kind), units);
    ASSERT_TRUE(g.load("load_gameplay"));
    g.step();
    EXPECT_EQ(g.i("tropa0"), 0) << "the army is used up";
    EXPECT_EQ(g.i("somahero"), c.housing);
    for (auto [kind, units] : c.queued) EXPECT_EQ(g.i("totalboneco" + std::to_string(kind)), units);
  }
}

}  // namespace
