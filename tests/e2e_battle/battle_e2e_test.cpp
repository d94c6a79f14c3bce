// The campaign battle end to end: the quillmoor binary runs the battle scene headless on a
// save holding an army, a script deploys it by tapping screen points on the deployment ground,
// and the result line and the save (`quillmoor prefs get`) tell how it went.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/quillmoor_process.h"
#include "support/battle_deploy.h"
#include "support/save_prefs.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

using testing_support::centredRow;
using testing_support::deployRows;
using testing_support::giantsSwordsmenArchers;
using testing_support::startAndDeployMode;

/// Per group: the unit button, then `count` taps 22 pixels apart centred on x = 640 in the
/// screen row `y` of the deployment ground.
struct Group {
  int unit, count, y;
};
std::string deployGroups(const std::vector<Group>& groups) {
  std::vector<testing_support::DeployRow> rows;
  for (const Group& g : groups) rows.push_back({g.unit, centredRow(g.count, 22), g.y});
  return startAndDeployMode() + deployRows(1.5, rows);
}

class BattleRun : public testing::Test {
 protected:
  void set(const std::string& key, int value) {
    testing_support::setPref(dir_.path().string(), key, value);
  }
  std::string get(const std::string& key) {
    return testing_support::getPref(dir_.path().string(), key);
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
  const Result r = battle(giantsSwordsmenArchers(), 120);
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
  EXPECT_TRUE(r.outHas("battle result: defeat, stars 0, destruction 0%, gold 0, elixir 0"))
      << r.out;
  EXPECT_FALSE(r.outHas("battle result: victory")) << r.out;
  EXPECT_EQ(get("estrela12"), "<missing>");
  EXPECT_EQ(get("ganhoumoeda"), "0");
  EXPECT_EQ(get("moeda"), "100");
  EXPECT_EQ(get("saque_moeda2"), "300");
}

}  // namespace
