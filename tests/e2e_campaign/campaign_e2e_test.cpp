// Campaign and online battles end to end through the quillmoor binary: a new game (the first
// scene's reset), the village's level map or online entry into the battle, the battle fought
// by a script that deploys an army, the result screen's way back to the village, and the save
// read back with `quillmoor prefs`. The village part and the battle part are two runs on the
// same save: the battle run starts in the scene the village run left for.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "e2e/quillmoor_process.h"
#include "support/battle_deploy.h"
#include "support/save_prefs.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

// The army goes down as the battle's own end-to-end test puts it (two giants in front, six
// swordsmen, four archers behind), then `extra`.
std::string deploy(const std::string& extra = "") {
  return testing_support::giantsSwordsmenArchers() + extra;
}

class CampaignRun : public testing::Test {
 protected:
  void SetUp() override {
    // A new game as the first scene writes it, then past the tutorial with an army.
    const Result r = run("start", "", 9);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& [k, v] : {std::pair<const char*, int>{"tutorial1", 30},
                               {"tropa0", 6},
                               {"tropa1", 4},
                               {"tropa3", 2},
                               {"moeda", 100},
                               {"elixir", 100}}) {
      set(k, v);
    }
  }
  void set(const std::string& key, int value) {
    testing_support::setPref(dir_.path().string(), key, value);
  }
  std::string get(const std::string& key) {
    return testing_support::getPref(dir_.path().string(), key);
  }
  int getInt(const std::string& key) { return std::stoi(get(key)); }
  Result run(const std::string& scene, const std::string& script, int seconds) {
    std::vector<std::string> args = {"run",     "--headless", "--save-dir", dir_.path().string(),
                                     "--scene", scene,        "--seconds",  std::to_string(seconds),
                                     "--seed",  "7"};
    if (!script.empty()) {
      const auto path = dir_.path() / "script.txt";
      std::ofstream(path) << script;
      args.insert(args.end(), {"--script", path.string()});
    }
    return quillmoor(args);
  }
  /// The gold the battle's result line reports.
  static int lootedGold(const Result& r) {
    std::smatch m;
    static const std::regex line(
        "battle result: [a-z]+, stars [0-9], destruction [0-9]*%, gold ([0-9]+)");
    return std::regex_search(r.out, m, line) ? std::stoi(m[1]) : -1;
  }
  /// From the village's attack button through the level map to level 1's attack button.
  Result intoLevel1() {
    return run("gameplay", R"(at 1 press "/Village HUD/UIgame/Attack Button"
at 1.5 press "/Village HUD/Battle Choice/Campaign/Open map"
at 2 press "/Village HUD/Level Map/Level 1/Open"
at 2.5 press "/Village HUD/Level Map/Level 1/Attack"
)",
               3);
  }
  e2e::TempDir dir_;
};

TEST_F(CampaignRun, AWonLevelOpensTheNextOnePaysItsPrizeAndLeadsBackToTheVillage) {
  const Result village = intoLevel1();
  ASSERT_EQ(village.status, 0) << village.err << village.out;
  EXPECT_TRUE(village.outHas("scene: load_battle")) << village.out;
  EXPECT_EQ(get("level_goblin"), "1");
  EXPECT_EQ(get("modoonline"), "0");
  EXPECT_EQ(get("level_geral_campanha"), "1");

  // Victory comes at about 38 s and its panel 2 s later.
  const Result battle =
      run("battle", deploy("at 53 press \"/Battle HUD/Victory panel/Return\"\n"), 60);
  ASSERT_EQ(battle.status, 0) << battle.err << battle.out;
  EXPECT_TRUE(battle.outHas("battle result: victory, stars 3")) << battle.out;
  EXPECT_TRUE(battle.outHas("scene: gameplay")) << battle.out;
  const int gold = lootedGold(battle);
  ASSERT_GT(gold, 0) << battle.out;
  EXPECT_EQ(get("level_geral_campanha"), "2");
  EXPECT_EQ(get("estrela11"), "3");
  EXPECT_EQ(get("ganhoumoeda"), "0") << "the village clears the battle's tally";
  EXPECT_EQ(getInt("saque_moeda1"), 400 - gold);
  EXPECT_EQ(getInt("moeda"), 100 + gold + 100) << "the loot and the level's prize";
  EXPECT_EQ(get("trofeu"), "0");
  EXPECT_EQ(get("somahero"), "0");
  EXPECT_EQ(get("tropa0"), "0") << "the army was used up";
}

TEST_F(CampaignRun, ALostLevelOpensNothingAndLeadsBackToTheVillage) {
  ASSERT_EQ(intoLevel1().status, 0);
  // Without a deployed army the defenders take the castle at about 45 s.
  const Result battle = run("battle", R"(at 0.5 press "/Battle HUD/Start panel/Start"
at 67 press "/Battle HUD/Game over panel/Return"
)",
                            73);
  ASSERT_EQ(battle.status, 0) << battle.err << battle.out;
  EXPECT_TRUE(battle.outHas("battle result: defeat")) << battle.out;
  EXPECT_TRUE(battle.outHas("scene: gameplay")) << battle.out;
  EXPECT_EQ(get("level_geral_campanha"), "1");
  EXPECT_EQ(get("estrela11"), "0");
  EXPECT_EQ(get("moeda"), "100");
  EXPECT_EQ(get("trofeu"), "0");
}

TEST_F(CampaignRun, AWonOnlineBattlePaysItsPriceAndEarnsTrophies) {
  set("tropa3", 4);
  const Result village = run("gameplay", R"(at 1 press "/Village HUD/UIgame/Attack Button"
at 1.5 press "/Village HUD/Battle Choice/Online/Find opponent"
)",
                             2);
  ASSERT_EQ(village.status, 0) << village.err << village.out;
  EXPECT_TRUE(village.outHas("scene: load_battleon")) << village.out;
  EXPECT_EQ(get("moeda"), "50") << "a town hall of level 1 asks 50 gold";
  EXPECT_EQ(get("modoonline"), "1");
  EXPECT_EQ(get("level_goblin"), "0");

  const Result battle = run("BattleOn", deploy(R"(at 3.8 press "/Battle HUD/Character panel/Unit 3"
at 3.85 touch began 0 682,295
at 3.9 touch ended 0 682,295
at 3.95 touch began 0 556,295
at 4.0 touch ended 0 556,295
at 118 press "/Battle HUD/Victory panel/Return"
)"),
                            125);
  ASSERT_EQ(battle.status, 0) << battle.err << battle.out;
  EXPECT_TRUE(battle.outHas("battle result: victory")) << battle.out;
  EXPECT_TRUE(battle.outHas("scene: gameplay")) << battle.out;
  EXPECT_FALSE(get("usuario").empty());
  EXPECT_EQ(get("trofeu"), "12");
  EXPECT_EQ(get("level_geral_campanha"), "1") << "an online battle opens no level";
  EXPECT_EQ(getInt("moeda"), 50 + lootedGold(battle));
}

}  // namespace
