// The campaign and online components on small inline scenes: the battle choice panel's price
// and notice, the level buttons, the store fillers and the skip, the loot-left display, the
// result screen and the awards, the opponent search and the level markers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/campaign/ganhoelixir.h"
#include "battle/campaign/geradoroff.h"
#include "battle/campaign/gerlevel.h"
#include "battle/campaign/modobatalha.h"
#include "battle/campaign/procurarusuarios.h"
#include "battle/campaign/store_filler.h"
#include "battle_campaign/campaign_support.h"
#include "battle_units/battle_harness.h"
#include "engine/ui.h"

namespace {

using battle_test::BattleHarness;
using campaign_test::shown;
using campaign_test::text;

// ---- the battle choice panel ----

constexpr const char* kChoice = R"({"objects": [
  {"name": "Panel", "components": [{"type": "modobatalha", "avisonao": "@/Panel/Short",
     "precobatalhatx": "@/Panel/Price", "saldogold": "@/Panel/Gold", "saldoelixir": "@/Panel/Elixir",
     "trofeutx": "@/Panel/Trophies", "geralestrelastx": "@/Panel/Stars"}],
   "children": [{"name": "Short", "active": false}, {"name": "Price", "text": {"text": ""}},
     {"name": "Gold", "text": {"text": ""}}, {"name": "Elixir", "text": {"text": ""}},
     {"name": "Trophies", "text": {"text": ""}}, {"name": "Stars", "text": {"text": ""}}]}]})";

// Opens the panel for a given town hall level and amount of gold. The preferences are written
// before the scene is loaded, and level_goblin and modoonline get values that an online battle
// would change, so a test can see whether one was started.
class BattleChoice : public testing::Test {
 protected:
  void open(int hall, int gold) {
    g.prefs.setInt("tutorial1", 30);
    g.prefs.setInt("nivel100", hall);
    g.prefs.setInt("moeda", gold);
    g.prefs.setInt("modoonline", 0);
    g.prefs.setInt("level_goblin", 2);
    g.loadJson(kChoice);
    g.step(2);
  }
  BattleHarness g;
};

TEST_F(BattleChoice, TooLittleGoldShowsTheNoticeAndPaysNothing) {
  // A level 3 hall asks 150, so 149 is the largest amount that must be refused.
  open(3, 149);
  EXPECT_EQ(text(g, "/Panel/Price"), "150");
  g.component<battle::modobatalha>("/Panel").chamaronline();
  // Half a second is longer than the wait before a battle loads, so a scene change started by
  // mistake would be seen below.
  g.run(0.5);
  EXPECT_TRUE(shown(g, "/Panel/Short"));
  EXPECT_EQ(g.i("moeda"), 149);
  EXPECT_EQ(g.i("modoonline"), 0);
  EXPECT_EQ(g.i("level_goblin"), 2);
  EXPECT_EQ(g.engine.scene().name(), "") << "still the inline scene";
  g.component<battle::modobatalha>("/Panel").fechar();
  EXPECT_FALSE(shown(g, "/Panel/Short"));
}

TEST_F(BattleChoice, EnoughGoldPaysThePriceAndLeavesForTheOnlineBattle) {
  // Exactly the price is enough and leaves 0, so the comparison must accept an equal amount.
  open(3, 150);
  g.component<battle::modobatalha>("/Panel").chamaronline();
  // The payment and the switch to online mode happen in the call itself; only the scene change
  // comes later.
  EXPECT_EQ(g.i("moeda"), 0);
  EXPECT_EQ(g.i("modoonline"), 1);
  EXPECT_EQ(g.i("level_goblin"), 0);
  EXPECT_FALSE(shown(g, "/Panel/Short"));
  g.run(0.2);
  EXPECT_EQ(g.engine.scene().name(), "load_battleon");
}

TEST_F(BattleChoice, ThePriceIsRightInTheFirstFrame) {
  g.prefs.setInt("nivel100", 4);
  g.prefs.setInt("moeda", 100);
  g.loadJson(kChoice);
  // One frame only, unlike open(), which steps two. If the price were still unset at this point,
  // 100 gold would be enough and the battle would start.
  g.step();
  g.component<battle::modobatalha>("/Panel").chamaronline();
  EXPECT_EQ(g.i("moeda"), 100) << "a town hall of level 4 asks 200";
  EXPECT_TRUE(shown(g, "/Panel/Short"));
}

TEST_F(BattleChoice, ShowsTheStarTotalTrophiesAndTheSelectedLevelsPools) {
  // The key is estrela1 followed by the level number, so estrela113 belongs to level 13. Levels 1
  // to 3 add up to 3 + 2 + 1 = 6, and the maximum of 36 is 12 levels with 3 stars each; counting
  // level 13 would give 9.
  g.prefs.setInt("estrela11", 3);
  g.prefs.setInt("estrela12", 2);
  g.prefs.setInt("estrela13", 1);
  g.prefs.setInt("estrela113", 3);  // level 13 is not on the map
  g.prefs.setInt("trofeu", 42);
  g.prefs.setInt("saque_moeda2", 400);
  g.prefs.setInt("saque_elixir2", 700);
  // open() selects level 2, which is why the pools shown are saque_moeda2 and saque_elixir2.
  open(1, 0);
  EXPECT_EQ(text(g, "/Panel/Stars"), "6/36");
  EXPECT_EQ(text(g, "/Panel/Trophies"), "42");
  EXPECT_EQ(text(g, "/Panel/Gold"), "400");
  EXPECT_EQ(text(g, "/Panel/Elixir"), "700");
}

// ---- level buttons ----

std::string levelButton(int level) {
  // Makes the scene for one button. The stars, the locked picture and the attack button start
  // hidden, so whatever is visible later was switched on by the component.
  const std::string n = std::to_string(level);
  return R"({"objects": [{"name": "Level", "components": [{"type": "gerlevel", "level": )" + n +
         R"(, "ativo": "@./Open", "desativo": "@./Locked", "est1": "@./Open/S1", "est2": "@./Open/S2",
         "est3": "@./Open/S3", "botaoatacar": "@./Attack"}],
       "children": [{"name": "Open", "children": [{"name": "S1", "active": false},
         {"name": "S2", "active": false}, {"name": "S3", "active": false}]},
         {"name": "Locked", "active": false}, {"name": "Attack", "active": false}]}]})";
}

TEST(LevelButton, LockedAboveTheOpenLevelsAndOpenWithItsStarsOtherwise) {
  struct Case {
    int level, open, stars;
    bool isOpen;
    bool s1, s2, s3;
  };
  // With 3 levels open, level 4 is locked and level 3 is just inside the limit. The other cases
  // show that n stars light the first n pictures.
  for (const Case c :
       {Case{4, 3, 0, false, false, false, false}, Case{3, 3, 0, true, false, false, false},
        Case{2, 3, 2, true, true, true, false}, Case{1, 3, 3, true, true, true, true}}) {
    // A new harness for each case keeps preferences and lit stars from carrying over to the next
    // one.
    BattleHarness g;
    g.prefs.setInt("level_geral_campanha", c.open);
    g.prefs.setInt("estrela1" + std::to_string(c.level), c.stars);
    g.loadJson(levelButton(c.level));
    g.step(2);
    const std::string at = "level " + std::to_string(c.level);
    EXPECT_EQ(shown(g, "/Level/Open"), c.isOpen) << at;
    EXPECT_EQ(shown(g, "/Level/Locked"), !c.isOpen) << at;
    EXPECT_EQ(shown(g, "/Level/Open/S1"), c.s1) << at;
    EXPECT_EQ(shown(g, "/Level/Open/S2"), c.s2) << at;
    EXPECT_EQ(shown(g, "/Level/Open/S3"), c.s3) << at;
  }
}

TEST(LevelButton, SelectingShowsItsAttackButtonAndGoingLoadsTheCampaign) {
  BattleHarness g;
  g.prefs.setInt("level_geral_campanha", 5);
  g.prefs.setInt("level_goblin", 1);
  g.prefs.setInt("modoonline", 1);
  g.loadJson(levelButton(5));
  g.step();
  // The selected level is still 1, so the button for level 5 does not offer its attack.
  EXPECT_FALSE(shown(g, "/Level/Attack"));
  auto& button = g.component<battle::gerlevel>("/Level");
  button.chamar();
  // chamar() only selects the level; the attack button appears when the component updates.
  g.step();
  EXPECT_EQ(g.i("level_goblin"), 5);
  EXPECT_EQ(g.i("modoonline"), 0);
  EXPECT_TRUE(shown(g, "/Level/Attack"));
  button.chamar2();
  // The load comes after a short delay: not yet after 0.15 s, but done by 0.25 s.
  g.run(0.15);
  EXPECT_EQ(g.engine.scene().name(), "") << "still the inline scene";
  g.run(0.1);
  EXPECT_EQ(g.engine.scene().name(), "load_battle");
}

TEST(LevelButton, StarsAreNeverPutOut) {
  BattleHarness g;
  g.prefs.setInt("level_geral_campanha", 2);
  g.prefs.setInt("estrela12", 3);
  g.loadJson(levelButton(2));
  g.step();
  // The stored value drops from 3 to 1 while the scene runs. The third star stays lit because the
  // component only ever switches stars on.
  g.prefs.setInt("estrela12", 1);
  g.step();
  EXPECT_TRUE(shown(g, "/Level/Open/S3"));
}

// ---- online stores, skip and loot display ----

constexpr const char* kOnline = R"({"objects": [
  {"name": "Gold A", "components": [{"type": "saque"}]},
  {"name": "Gold B", "components": [{"type": "saque"}]},
  {"name": "Elixir A", "components": [{"type": "saque2"}]},
  {"name": "Skip", "components": [{"type": "geradoroff"}]}]})";

TEST(OnlineStores, TheFillersAddUpAndASkipEmptiesThePoolsFirst) {
  BattleHarness g;
  g.prefs.setInt("saque_moeda", 120);  // left over from the last online battle
  g.prefs.setInt("saque_elixir", 80);
  g.prefs.setInt("moeda", 50);
  g.loadJson(kOnline);
  g.step();
  // The amounts are drawn at random, so they are read from the components and the totals below are
  // built from them.
  const int a = g.component<battle::saque>("/Gold A").valor;
  const int b = g.component<battle::saque>("/Gold B").valor;
  const int e = g.component<battle::saque2>("/Elixir A").valor;
  EXPECT_EQ(g.i("saque_moeda"), 120) << "nothing is added before 0.2 s";
  g.run(0.25);
  // Both gold fillers add to the same pool and on top of what was there: 120 + a + b. The fillers
  // do not clear the old amount; the skip does.
  EXPECT_EQ(g.i("saque_moeda"), 120 + a + b);
  EXPECT_EQ(g.i("saque_elixir"), 80 + e);

  g.component<battle::geradoroff>("/Skip").chamar();
  EXPECT_EQ(g.i("moeda"), 0) << "exactly 50 gold pays the skip";
  // The pools are emptied in the call, before the next scene loads. Otherwise the new opponent's
  // stores would be added to the old ones.
  EXPECT_EQ(g.i("saque_moeda"), 0);
  EXPECT_EQ(g.i("saque_elixir"), 0);
  g.run(0.15);
  EXPECT_EQ(g.engine.scene().name(), "BattleOn");
}

TEST(OnlineStores, TheAmountsSpanTheirWholeRanges) {
  // A fixed seed makes the draws the same in each run, so the test cannot pass one time and fail
  // the next.
  engine::Random random(99);
  // The lows start above and the highs below the expected ranges, so the first draw replaces them.
  int loG = 1000, hiG = 0, loE = 1000, hiE = 0;
  // The ranges hold 150 and 200 values. With 5000 draws each value comes up dozens of times on
  // average, so both ends are reached.
  for (int i = 0; i < 5000; ++i) {
    const int vg = battle::saque::draw(random), ve = battle::saque2::draw(random);
    loG = std::min(loG, vg), hiG = std::max(hiG, vg);
    loE = std::min(loE, ve), hiE = std::max(hiE, ve);
  }
  EXPECT_EQ(loG, 200);
  EXPECT_EQ(hiG, 349);
  EXPECT_EQ(loE, 200);
  EXPECT_EQ(hiE, 399);
}

TEST(OnlineStores, WithoutEnoughGoldTheSkipLeavesForTheVillage) {
  BattleHarness g;
  g.prefs.setInt("moeda", 49);
  g.prefs.setInt("saque_moeda", 300);
  g.loadJson(kOnline);
  // Runs past the 0.2 s at which the fillers add their amounts, so the pool no longer changes by
  // itself when it is read.
  g.run(0.3);
  const int pool = g.i("saque_moeda");
  g.component<battle::geradoroff>("/Skip").chamar();
  g.step();
  EXPECT_EQ(g.engine.scene().name(), "load_gameplay");
  EXPECT_EQ(g.i("moeda"), 49);
  // A skip that cannot be paid leaves the pool alone as well as the gold.
  EXPECT_EQ(g.i("saque_moeda"), pool);
}

TEST(LootLeft, ShowsThePoolOfTheBattleBeingFought) {
  struct Case {
    int tutorial, level;
    const char* gold;
  };
  // After the tutorial, level 0 reads the online pool saque_moeda and level 4 reads saque_moeda4.
  // During the tutorial, level 0 reads saque_moeda0 instead. The three pools hold different
  // amounts, so the text shows which one was used.
  for (const Case c : {Case{30, 0, "11"}, Case{30, 4, "44"}, Case{5, 0, "7"}}) {
    BattleHarness g;
    g.prefs.setInt("tutorial1", c.tutorial);
    g.prefs.setInt("level_goblin", c.level);
    g.prefs.setInt("saque_moeda", 11);
    g.prefs.setInt("saque_moeda4", 44);
    g.prefs.setInt("saque_moeda0", 7);
    g.prefs.setInt("saque_elixir4", 45);
    g.loadJson(R"({"objects": [{"name": "Left", "components": [{"type": "saqueamento",
      "lotmoeda": "@./G", "lotelixir": "@./E"}], "children": [{"name": "G", "text": {"text": ""}},
      {"name": "E", "text": {"text": ""}}]}]})");
    g.step();
    EXPECT_EQ(text(g, "/Left/G"), "0") << "the first frame shows the pools as not yet read";
    g.step();
    EXPECT_EQ(text(g, "/Left/G"), c.gold) << c.tutorial << "/" << c.level;
    // Only level 4 has an elixir pool set up above.
    if (c.level == 4) {
      EXPECT_EQ(text(g, "/Left/E"), "45");
    }
  }
}

// ---- result screens and awards ----

constexpr const char* kResults = R"({"objects": [
  {"name": "Won", "active": false, "components": [
     {"type": "gerenciaganhopilhagem", "ganhoumoedatx": "@./G", "ganhouelixirtx": "@./E"},
     {"type": "ganhotrofeus", "premio": 12}, {"type": "premiacao"},
     {"type": "ganhoelixir", "valorpremio": 30, "valorpremio2": 20, "playOnStart": true}],
   "children": [{"name": "G", "text": {"text": ""}}, {"name": "E", "text": {"text": ""}}]}]})";

// Holds a result screen that starts hidden. open() first steps three frames with it hidden, to
// show that nothing is paid early, and then shows it for one frame, in which the awards are made.
class Results : public testing::Test {
 protected:
  void open(int online) {
    g.prefs.setInt("modoonline", online);
    g.prefs.setInt("trofeu", 100);
    g.prefs.setInt("level_geral_campanha", 5);
    g.prefs.setInt("somahero", 17);
    g.prefs.setInt("ganhoumoeda", 321);
    // These are the amounts the screen displays as won; they differ from the balances below so the
    // texts cannot be mistaken for them.
    g.prefs.setInt("ganhouelixir", 123);
    g.prefs.setInt("moeda", 1000);
    g.prefs.setInt("elixir", 1000);
    g.loadJson(kResults);
    g.step(3);
    EXPECT_EQ(g.i("trofeu"), 100) << "nothing is paid while the screen is hidden";
    EXPECT_EQ(g.i("level_geral_campanha"), 5);
    g.get("/Won").setActive(true);
    g.step();
  }
  BattleHarness g;
};

TEST_F(Results, AWonOnlineBattlePaysTrophiesOnceEvenWhenShownAgain) {
  open(1);
  // The 100 trophies from the setup plus the premio of 12.
  EXPECT_EQ(g.i("trofeu"), 112);
  EXPECT_EQ(g.i("somahero"), 0) << "the army's housing is free again";
  EXPECT_EQ(text(g, "/Won/G"), "321");
  EXPECT_EQ(text(g, "/Won/E"), "123");
  // Hiding and showing the screen enables its components a second time. The trophies must stay at
  // 112 and the open level at 6, not go on to 124 and 7.
  g.get("/Won").setActive(false);
  g.step();
  g.get("/Won").setActive(true);
  g.run(1.0);
  EXPECT_EQ(g.i("trofeu"), 112);
  EXPECT_EQ(g.i("level_geral_campanha"), 6);
}

TEST_F(Results, ACampaignBattleEarnsNoTrophiesAndOpensOneLevelWhateverWasWon) {
  // Set before open(), which leaves this key alone. The open level still goes from 5 to 6, so the
  // step does not depend on which level was played.
  g.prefs.setInt("level_goblin", 2);  // an old level replayed
  open(0);
  EXPECT_EQ(g.i("trofeu"), 100);
  EXPECT_EQ(g.i("level_geral_campanha"), 6);
  EXPECT_EQ(g.i("elixir"), 1000) << "the prize comes 0.4 s later";
  // With the frame already stepped in open(), this passes the 0.4 s delay. The component has
  // playOnStart, so nobody has to call valores(): elixir gains valorpremio, 30, and moeda gains
  // valorpremio2, 20.
  g.run(0.45);
  EXPECT_EQ(g.i("elixir"), 1030);
  EXPECT_EQ(g.i("moeda"), 1020);
  g.get("/Won").setActive(false);
  g.step();
  g.get("/Won").setActive(true);
  g.run(1.0);
  EXPECT_EQ(g.i("level_geral_campanha"), 6);
  // The prize is not paid again when the screen is shown a second time.
  EXPECT_EQ(g.i("elixir"), 1030);
}

TEST(Prize, EachStartOfTheRoutinePaysOnce) {
  BattleHarness g;
  g.loadJson(R"({"objects": [{"name": "P", "components": [{"type": "ganhoelixir",
      "valorpremio": 5, "valorpremio2": 7}]}]})");
  g.step();
  auto& prize = g.component<battle::ganhoelixir>("/P");
  // The component has no playOnStart here, so these two calls are the only starts. Each runs its
  // own delay and pays by itself: 2 * 5 = 10 elixir and 2 * 7 = 14 moeda.
  prize.valores();
  prize.valores();
  // Still inside the 0.4 s delay; the next run goes past it.
  g.run(0.35);
  EXPECT_EQ(g.i("elixir"), 0);
  g.run(0.1);
  EXPECT_EQ(g.i("elixir"), 10);
  EXPECT_EQ(g.i("moeda"), 14);
}

// ---- opponent search, markers ----

TEST(OpponentSearch, DrawsANameAndVictoriesAndTheDisplayShowsIt) {
  BattleHarness g;
  g.loadJson(R"({"objects": [
    {"name": "Search", "components": [{"type": "procurarusuarios", "names": ["Ana", "Bo", "Cy"]}]},
    {"name": "Display", "components": [{"type": "useronline", "nomeuser": "@./Name"}],
     "children": [{"name": "Name", "text": {"text": ""}}]}]})");
  // Two frames, so that the display can show the name whichever of the two components updates
  // first.
  g.step(2);
  const std::string name = g.s("usuario");
  // The draw is random, so any of the three names is right. What matters is that the preference,
  // the display and the component agree on it.
  EXPECT_TRUE(name == "Ana" || name == "Bo" || name == "Cy") << name;
  EXPECT_EQ(text(g, "/Display/Name"), name);
  EXPECT_EQ(g.component<battle::procurarusuarios>("/Search").usuario, name);
  EXPECT_GE(g.i("victory"), 33);
  EXPECT_LE(g.i("victory"), 1499);
}

TEST(OpponentSearch, TheShippedTableHoldsAtLeast990DifferentNames) {
  BattleHarness g;
  g.loadJson(R"({"objects": [{"name": "Search", "components": [{"type": "procurarusuarios",
      "namesTable": "opponent_names"}]}]})");
  g.step();
  const auto& names = g.component<battle::procurarusuarios>("/Search").names;
  ASSERT_GE(names.size(), 990u);
  // A set drops duplicates, so equal sizes mean that no name appears twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_FALSE(g.s("usuario").empty());
}

TEST(Markers, TheTutorialMarkerHoldsItsLevelAndTheTestInitialiserOpensLevel1) {
  BattleHarness g;
  // Starts from a value other than 0, so that the 0 below must come from the marker.
  g.prefs.setInt("level_goblin", 7);
  g.loadJson(R"({"objects": [{"name": "M", "components": [{"type": "tutorial_level"}]}]})");
  g.step();
  EXPECT_EQ(g.i("level_goblin"), 0);
  g.prefs.setInt("level_goblin", 3);
  g.step();
  EXPECT_EQ(g.i("level_goblin"), 0) << "held every frame";

  // A separate harness, because the marker in the first scene would set level_goblin back to 0 in
  // each frame.
  BattleHarness t;
  // Starts at 9, so the initialiser has to lower the open level to 1, not just fill in a missing
  // value.
  t.prefs.setInt("level_geral_campanha", 9);
  t.loadJson(R"({"objects": [{"name": "T", "components": [{"type": "testando111"}]}]})");
  t.step();
  EXPECT_EQ(t.i("level_goblin"), 1);
  EXPECT_EQ(t.i("level_geral_campanha"), 1);
}

TEST(LevelMaps, TheSelectedLevelsMapIsShownAndNoOther) {
  // The level is the index into fase. Level 5 is past the end of the three entries, and then no
  // map is shown.
  for (int level : {0, 1, 2, 5}) {
    BattleHarness g;
    g.prefs.setInt("level_goblin", level);
    g.loadJson(R"({"objects": [{"name": "Maps", "components": [{"type": "gerenciarfasaes",
        "fase": ["@./A", "@./B", "@./C"]}], "children": [{"name": "A", "active": false},
        {"name": "B", "active": false}, {"name": "C", "active": false}]}]})");
    g.step();
    EXPECT_EQ(shown(g, "/Maps/A"), level == 0) << level;
    EXPECT_EQ(shown(g, "/Maps/B"), level == 1) << level;
    EXPECT_EQ(shown(g, "/Maps/C"), level == 2) << level;
  }
}

}  // namespace
