// From the village to the campaign battle and back, end to end through the quillmoor binary:
// a new village builds a barrack, the player queues a squad on the troop cards for elixir
// within the army's housing, the training slots turn the queue into units against the trusted
// clock (also while the game is closed), the HUD's battle choice leads to the campaign battle,
// the squad is deployed by taps and wins (or is kept home and the battle is lost), and the
// village reads the loot and the stars back (`quillmoor prefs`).
//
// The runs are deterministic: simulated clocks from a fixed start, a fixed seed, frames of
// 1/60 s. Script times are game seconds of each run; the trusted clock moves with the game and
// with the script's "clock" lines.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/quillmoor_process.h"
#include "support/battle_deploy.h"
#include "support/save_prefs.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

constexpr const char* kCards = "/Village HUD/Training/Cards/";

/// A new game's village (tutorial skipped at 8.5 s) with a barrack bought at 11 s and built
/// by 12 s: 20 units of training space and troop kinds 0 and 1 unlocked, 550 elixir left.
std::string newVillageWithBarrack() {
  return R"(at 8.5 press "/Tutorial/Screens/Welcome/Skip"
at 10 press "/Village HUD/UIgame/Shop Button"
at 10.5 press "/Village HUD/Shop/Categories/Army"
at 11 press "/Village HUD/Shop/Army/Cards/Barrack/Buy"
at 12 clock +11
at 14 press "/Village HUD/Train Button"
)";
}

/// `count` taps on a card from `at`, a tenth of a second apart.
std::string tapCard(double at, const std::string& card, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s += fmt::format("at {:.1f} press \"{}{}/Train\"\n", at + 0.1 * i, kCards, card);
  }
  return s;
}

/// `count` moves of the trusted clock by `seconds` from `at`, half a second apart: a slot
/// finishes at most one unit a frame and starts the next from that moment.
std::string clockSteps(double at, int seconds, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += fmt::format("at {:.1f} clock +{}\n", at + 0.5 * i, seconds);
  return s;
}

/// The HUD's battle choice at `at`: "Attack!", the campaign's level map, level 1 and its
/// "Attack!", which loads "load_battle"; the battle scene opens 3 s later.
std::string toBattle(double at) {
  return fmt::format(
      "at {:.1f} press \"/Village HUD/UIgame/Attack Button\"\n"
      "at {:.1f} press \"/Village HUD/Battle Choice/Campaign/Open map\"\n"
      "at {:.1f} press \"/Village HUD/Level Map/Level 1/Open\"\n"
      "at {:.1f} press \"/Village HUD/Level Map/Level 1/Attack\"\n",
      at, at + 0.3, at + 0.6, at + 0.9);
}

/// The unit button of `kind` at `at`, then `count` taps 30 pixels apart centred on x = 640 in
/// the deployment ground's screen row `y` (support/battle_deploy.h tells the rows).
std::string deploy(double at, int kind, int count, int y) {
  return testing_support::deployRow(at, {kind, testing_support::centredRow(count, 30), y});
}

class VillageToBattle : public testing::Test {
 protected:
  std::string save() const { return (dir_ / "save").string(); }

  Result run(const std::string& name, const std::string& script, int seconds,
             const std::string& clockStart) {
    const std::string path = dir_.write(name + ".txt", script);
    return quillmoor({"run", "--headless", "--save-dir", save(), "--seconds",
                      std::to_string(seconds), "--clock-start", clockStart, "--seed", "1",
                      "--script", path});
  }
  /// The value of a key, or "<missing>".
  std::string get(const std::string& key) { return testing_support::getPref(save(), key); }
  void expectKeys(const std::vector<std::pair<std::string, std::string>>& keys) {
    testing_support::expectPrefs(save(), keys);
  }

  e2e::TempDir dir_;
};

// Housing 20: five archers (housing 2, 50 elixir) and ten swordsmen (housing 1, 25 elixir)
// fill it and cost 500 of the 550 elixir; an eleventh swordsman finds the housing full and
// costs nothing. A kind's first countdown starts when its first unit is queued (swordsmen
// 10 s from 17 s, archers 60 s from 15 s); a unit in training still counts as queued.
TEST_F(VillageToBattle, ASquadTrainedInTheVillageWinsTheCampaignBattleAndBringsTheLootHome) {
  std::string first =
      newVillageWithBarrack() + tapCard(15, "Archer", 5) + tapCard(17, "Swordsman", 11);
  // Two steps of 10 s, then 20 s more: three swordsmen, no archer yet; the game is closed with
  // one unit of each under way.
  first += clockSteps(18, 10, 2) + "at 19 clock +20\nat 20 quit\n";
  Result r = run("village", first, 30, "2026-01-01T00:00:00Z");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  ASSERT_FALSE(r.outHas("script error")) << r.out;
  expectKeys({{"totaltropas", "20"},
              {"somahero", "20"},
              {"elixir", "50"},
              {"tropa0", "3"},
              {"totalboneco0", "7"},
              {"tropa1", "<missing>"},
              {"totalboneco1", "5"},
              {"treinadas", "3"}});

  // An hour later: the units under way when the game closed are finished in the village's
  // first frame and the next ones start from then.
  r = run("reopen", "at 8.3 quit\n", 30, "2026-01-01T01:00:00Z");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  expectKeys({{"tropa0", "4"}, {"totalboneco0", "6"}, {"tropa1", "1"}, {"totalboneco1", "4"}});

  // Another hour: one more of each at once, then minutes of the clock finish the queues (one
  // unit per slot per step): the ten swordsmen and five archers paid for. The squad goes to
  // battle and wins.
  std::string third = clockSteps(9, 60, 12) + toBattle(16);
  third += "at 20.5 press \"/Battle HUD/Start panel/Start\"\n";
  third += "at 21.2 press \"/Mobile/Buttons/Deploy units button\"\n";
  third += deploy(21.5, 0, 10, 254) + deploy(23.0, 1, 5, 206);
  third += "at 85 press \"/Battle HUD/Victory panel/Return\"\n";
  r = run("battle", third, 91, "2026-01-01T02:00:00Z");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  ASSERT_FALSE(r.outHas("script error")) << r.out;
  ASSERT_TRUE(r.outHas("scene: battle")) << r.out;
  EXPECT_TRUE(r.outHas("battle result: victory, stars 3, destruction 100%, gold 400, elixir 400"))
      << r.out;
  EXPECT_FALSE(r.outHas("battle result: defeat")) << r.out;
  EXPECT_TRUE(r.outHas("scene: load_gameplay")) << r.out;
  // Back in the village: the loot and level 1's prize (100 of each) in the stock (the village
  // clears the battle's tally when it opens), level 1's pools emptied and its stars, the army
  // used up.
  expectKeys({{"ganhoumoeda", "0"},
              {"moeda", "1250"},
              {"elixir", "550"},
              {"saque_moeda1", "0"},
              {"saque_elixir1", "0"},
              {"estrela11", "3"},
              {"tropa0", "0"},
              {"tropa1", "0"},
              {"treinadas", "0"},
              {"somahero", "0"}});
}

// Two swordsmen queued, one trained when the battle starts, nothing deployed: the defenders
// march on the player's castle and bring it down; nothing is looted and no star is written.
// The trained one is used up with the army; the one still in training is trained when the
// village opens again and keeps its housing.
TEST_F(VillageToBattle, AnArmyKeptHomeLosesTheBattle) {
  std::string script =
      newVillageWithBarrack() + tapCard(15, "Swordsman", 2) + "at 15.5 clock +10\n" + toBattle(16);
  script += "at 20.5 press \"/Battle HUD/Start panel/Start\"\n";
  script += "at 90 press \"/Battle HUD/Game over panel/Return\"\n";
  Result r = run("defeat", script, 96, "2026-01-01T00:00:00Z");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  ASSERT_FALSE(r.outHas("script error")) << r.out;
  EXPECT_TRUE(r.outHas("battle result: defeat, stars 0, destruction 0%, gold 0, elixir 0"))
      << r.out;
  EXPECT_FALSE(r.outHas("battle result: victory")) << r.out;
  EXPECT_TRUE(r.outHas("scene: load_gameplay")) << r.out;
  expectKeys({{"moeda", "750"},
              {"elixir", "500"},
              {"saque_moeda", "400"},
              {"estrela10", "<missing>"},
              {"tropa0", "1"},
              {"totalboneco0", "0"},
              {"somahero", "1"}});
}

}  // namespace
