// The campaign battle end to end: the quillmoor binary runs the battle scene headless on a
// save holding an army, a script deploys it by tapping screen points on the deployment ground,
// and the result line and the save (`quillmoor prefs get`) tell how it went.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/quillmoor_process.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

// The camera looks down at 38 degrees from (0, 34, -52), 55 degrees of view on 1280 x 720:
// the deployment ground's row z = -20 is drawn at y = 254 from the bottom (x = 640 for x = 0,
// 15 pixels a unit), z = -24 at y = 206 and z = -16 at y = 295. The HUD's unit buttons sit
// along the bottom edge, below all of these.
constexpr const char* kDeploy = R"(at 0.5 press "/Battle HUD/Start panel/Start"
at 1.2 press "/Mobile/Buttons/Deploy units button"
# two giants in front
at 1.5 press "/Battle HUD/Character panel/Unit 3"
at 1.6 touch began 0 640,295
at 1.65 touch ended 0 640,295
at 1.7 touch began 0 598,295
at 1.75 touch ended 0 598,295
# six swordsmen in a row
at 2.0 press "/Battle HUD/Character panel/Unit 0"
at 2.1 touch began 0 560,254
at 2.15 touch ended 0 560,254
at 2.2 touch began 0 590,254
at 2.25 touch ended 0 590,254
at 2.3 touch began 0 620,254
at 2.35 touch ended 0 620,254
at 2.4 touch began 0 650,254
at 2.45 touch ended 0 650,254
at 2.5 touch began 0 680,254
at 2.55 touch ended 0 680,254
at 2.6 touch began 0 710,254
at 2.65 touch ended 0 710,254
# four archers behind
at 3.0 press "/Battle HUD/Character panel/Unit 1"
at 3.1 touch began 0 580,206
at 3.15 touch ended 0 580,206
at 3.2 touch began 0 620,206
at 3.25 touch ended 0 620,206
at 3.3 touch began 0 660,206
at 3.35 touch ended 0 660,206
at 3.4 touch began 0 700,206
at 3.45 touch ended 0 700,206
)";

/// Starts the battle, then per group presses the unit button and taps `count` points 22 pixels
/// apart, centred on x = 640, in the screen row `y` of the deployment ground.
struct Group {
  int unit, count, y;
};
std::string deployGroups(const std::vector<Group>& groups) {
  std::string s =
      "at 0.5 press \"/Battle HUD/Start panel/Start\"\n"
      "at 1.2 press \"/Mobile/Buttons/Deploy units button\"\n";
  int tenths = 15;
  char line[96];
  for (const Group& g : groups) {
    std::snprintf(line, sizeof line, "at %d.%d press \"/Battle HUD/Character panel/Unit %d\"\n",
                  tenths / 10, tenths % 10, g.unit);
    s += line;
    ++tenths;
    for (int i = 0; i < g.count; ++i, ++tenths) {
      const int x = 640 + static_cast<int>((i - (g.count - 1) / 2.0) * 22);
      std::snprintf(line, sizeof line,
                    "at %d.%d touch began 0 %d,%d\nat %d.%d5 touch ended 0 %d,%d\n", tenths / 10,
                    tenths % 10, x, g.y, tenths / 10, tenths % 10, x, g.y);
      s += line;
    }
  }
  return s;
}

class BattleRun : public testing::Test {
 protected:
  void set(const std::string& key, int value) {
    const Result r = quillmoor(
        {"prefs", "--save-dir", dir_.path().string(), "set", key, "int", std::to_string(value)});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::string get(const std::string& key) {
    const Result r = quillmoor({"prefs", "--save-dir", dir_.path().string(), "get", key});
    std::string v = r.out;
    while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
    return r.status == 0 ? v : "<missing>";
  }
  /// The campaign level 2 with its loot pools, after the tutorial, with 100 gold and elixir.
  void campaign() {
    for (const auto& [k, v] : std::vector<std::pair<std::string, int>>{{"tutorial1", 30},
                                                                       {"level_goblin", 2},
                                                                       {"saque_moeda2", 300},
                                                                       {"saque_elixir2", 250},
                                                                       {"moeda", 100},
                                                                       {"elixir", 100}}) {
      set(k, v);
    }
  }
  Result battle(const std::string& script, int seconds) {
    const auto path = dir_.path() / "deploy.txt";
    std::ofstream(path) << script;
    return quillmoor({"run", "--headless", "--save-dir", dir_.path().string(), "--scene", "battle",
                      "--script", path.string(), "--seconds", std::to_string(seconds), "--seed",
                      "7"});
  }
  e2e::TempDir dir_;
};

// The army takes the stores and the castle: every store is attacked until it falls, and at
// 20 lives a second per attacker against one loot unit a frame per attacker, the pools (300
// gold, 250 elixir) empty long before a store's 400 lives do, so the whole pool comes home.
TEST_F(BattleRun, ADeployedArmyWinsWithThreeStarsAndTheWholeLoot) {
  campaign();
  set("tropa0", 6);
  set("tropa1", 4);
  set("tropa3", 2);
  const Result r = battle(kDeploy, 120);
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_TRUE(r.outHas("battle result: victory, stars 3, destruction 100%, gold 300, elixir 250"))
      << r.out;
  EXPECT_FALSE(r.outHas("battle result: defeat")) << r.out;
  EXPECT_EQ(get("estrela12"), "3");
  EXPECT_EQ(get("ganhoumoeda"), "300");
  EXPECT_EQ(get("ganhouelixir"), "250");
  // The loot, and the won level's prize of 100 gold and 100 elixir.
  EXPECT_EQ(get("moeda"), "500");
  EXPECT_EQ(get("elixir"), "450");
  EXPECT_EQ(get("saque_moeda2"), "0");
  EXPECT_EQ(get("saque_elixir2"), "0");
  EXPECT_EQ(get("permitido"), "1");
  // The battle reads the army once and never writes it back.
  EXPECT_EQ(get("tropa0"), "6");
  EXPECT_EQ(get("tropa3"), "2");
}

// Units come to rest where their walk ends, which can be a hair beyond their stopping distance
// from a target or farther from a building's centre than their reach: they attack from there.
// These armies used to stand still for ever (archers of both sides at 7.02 units, each out of
// the other's 7.0) or to take three times as long (swordsmen at a store's foot out of reach).
TEST_F(BattleRun, UnitsAtRestBesideTheirTargetAttackItAndTheBattleEnds) {
  const struct {
    const char* army;
    std::vector<Group> groups;
  } cases[] = {
      {"a giant, six swordsmen, four archers", {{3, 1, 295}, {0, 6, 254}, {1, 4, 206}}},
      {"twelve swordsmen", {{0, 12, 295}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.army);
    campaign();
    set("tropa0", 12);
    set("tropa1", 4);
    set("tropa3", 1);
    const Result r = battle(deployGroups(c.groups), 90);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_TRUE(
        r.outHas("battle result: victory, stars 3, destruction 100%, gold 300, elixir 250, "
                 "kills 4"))
        << r.out;
  }
}

// Without an army the defenders march on the player's castle and bring it down.
TEST_F(BattleRun, NoArmyIsADefeatWithNothingLooted) {
  campaign();
  const Result r = battle("at 0.5 press \"/Battle HUD/Start panel/Start\"\n", 150);
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_TRUE(r.outHas("battle result: defeat, stars 0, destruction %, gold 0, elixir 0")) << r.out;
  EXPECT_FALSE(r.outHas("battle result: victory")) << r.out;
  EXPECT_EQ(get("estrela12"), "<missing>");
  EXPECT_EQ(get("ganhoumoeda"), "0");
  EXPECT_EQ(get("moeda"), "100");
  EXPECT_EQ(get("saque_moeda2"), "300");
}

}  // namespace
