// The new-game reset of the first scene, driven through the real "start" scene file.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "state/reset.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

/// Every key of the save with its type and value, for "nothing changed" checks.
std::map<std::string, std::string> snapshot(platform::PrefsStore& prefs) {
  std::map<std::string, std::string> out;
  // The type is looked up first because each type has its own getter. The leading letter keeps
  // entries of different types apart: an int 1 becomes "i1" and a string "1" becomes "s1", so a
  // key that changes type also shows up as a difference.
  prefs.forEachSorted([&](const std::string& name, platform::PrefType type) {
    switch (type) {
      case platform::PrefType::Int:
        out[name] = "i" + std::to_string(prefs.getInt(name));
        break;
      case platform::PrefType::Float:
        // std::to_string prints six decimals, so two floats that differ by less than that can
        // compare as equal.
        out[name] = "f" + std::to_string(prefs.getFloat(name));
        break;
      default:
        out[name] = "s" + prefs.getString(name);
        break;
    }
  });
  return out;
}

struct IntKey {
  const char* key;
  int value;
};
// The id is the number appended to "casax", "casay" and "casaz", so one row stands for three float
// keys.
struct Position {
  int id;
  float x, y, z;
};

// The starting village as the game design gives it (table A).
const IntKey kTableAInts[] = {
    {"level", 1},
    {"xp", 0},
    {"moeda", 750},
    {"elixir", 750},
    {"gema", 500},
    {"trofeu", 0},
    {"temevolucao1", 1},
    {"mine", 1},
    {"hut", 1},
    {"camp", 1},
    {"collector", 0},
    {"gstorage", 0},
    {"estorage", 0},
    {"barrack", 0},
    {"wp_cannon", 0},
    {"wp_cannon2", 0},
    {"level_goblin", 0},
    {"level_geral_campanha", 1},
    {"estrela11", 0},
    {"estrela15", 0},
    {"estrela19", 0},
    {"estrela110", 0},
    {"estrela111", 0},
    {"estrela112", 0},
    {"somahero", 0},
    {"totalcomprado1", 1},
    {"totalcomprado15", 1},
    {"totalcomprado35", 1},
    {"saque_moeda", 400},
    {"saque_elixir", 400},
};
// Indexed by the number in the key: kLootGold[4] = 1000 is expected under "saque_moeda4". The key
// without a number is a separate one, listed in the table above.
const int kLootGold[14] = {400,  400,  400,  700,  1000, 1000, 1500,
                           2500, 3500, 3500, 4500, 6000, 6500, 6500};
const int kLootElixir[14] = {400,  400,  700,  700,  1000, 1500, 2000,
                             2500, 2500, 5000, 6000, 5000, 6000, 6000};
const Position kPlaced[] = {
    {1, 12.23714f, 0, 4.071667f},  {8, 18.42232f, 0, 11.91105f},   {15, -6.233223f, 0, 4.575367f},
    {16, -5.30961f, 0, 13.07211f}, {20, 20.52364f, 0, 0.9078484f}, {25, 25.46722f, 0, 11.15136f},
    {29, 19.38035f, 0, -8.00527f}, {35, 3.943535f, 0, 3.369038f},  {36, -1.89698f, 0, -9.74879f},
    {40, 9.0898f, 0, -10.4439f},   {100, 5.084095f, 0, 11.97841f},
};
// Ids whose three coordinates are written as 0. These 26 and the 11 in kPlaced do not overlap and
// make up the 37 positions of the every-frame table; an id in neither list, such as 24 or 30, must
// be left alone.
const int kAtOrigin[] = {2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 17,
                         18, 19, 21, 22, 23, 26, 27, 28, 37, 38, 41, 42, 43};
// Indexed by the number in "tempoheroblock"; entry 3, for example, is 30.
const float kTrainingTimes[12] = {10, 60, 120, 30, 150, 60, 60, 90, 90, 180, 180, 180};

// Compares the save with the every-frame table. It reads values through the harness and changes
// nothing, so tests can call it after any frame in which that table should have had the last word.
void expectStartingVillage(GameHarness& g) {
  for (const IntKey& k : kTableAInts) EXPECT_EQ(g.i(k.key), k.value) << k.key;
  for (int n = 0; n < 14; ++n) {
    EXPECT_EQ(g.i("saque_moeda" + std::to_string(n)), kLootGold[n]) << n;
    EXPECT_EQ(g.i("saque_elixir" + std::to_string(n)), kLootElixir[n]) << n;
  }
  for (const Position& p : kPlaced) {
    const std::string id = std::to_string(p.id);
    // Compared with a tolerance of a few float steps, since the literals are rounded decimals; the
    // zeros further down are exact and use plain equality.
    EXPECT_FLOAT_EQ(g.f("casax" + id), p.x) << p.id;
    EXPECT_FLOAT_EQ(g.f("casay" + id), p.y) << p.id;
    EXPECT_FLOAT_EQ(g.f("casaz" + id), p.z) << p.id;
    EXPECT_EQ(g.prefs.type(g.prefs.key("casax" + id)), platform::PrefType::Float) << p.id;
  }
  for (int id : kAtOrigin) {
    for (const char* axis : {"casax", "casay", "casaz"}) {
      const std::string key = axis + std::to_string(id);
      // Zero has to be a stored value here, so the key's presence is checked as well as what it
      // reads as.
      EXPECT_TRUE(g.prefs.has(key)) << key;
      EXPECT_EQ(g.f(key), 0.0f) << key;
    }
  }
}

// Compares the save with the table that is written a single time. Its keys are disjoint from those
// of the every-frame table, so both helpers can hold in the same frame.
void expectOnceTable(GameHarness& g) {
  // An int key that is absent also reads as 0, so the value alone would not prove that the key was
  // written.
  EXPECT_TRUE(g.prefs.has("heroblock"));
  EXPECT_EQ(g.i("heroblock"), 0);
  for (int k = 0; k < 12; ++k) {
    const std::string key = "tempoheroblock" + std::to_string(k);
    EXPECT_EQ(g.prefs.type(g.prefs.key(key)), platform::PrefType::Float) << key;
    EXPECT_EQ(g.f(key), kTrainingTimes[k]) << key;
  }
  // Starts at 2 because "temevolucao1" belongs to the every-frame table.
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(g.i("temevolucao" + std::to_string(n)), 1) << n;
}

TEST(NewGameReset, FirstStartWritesTheStartingVillageFromTheFirstFrame) {
  GameHarness g;
  ASSERT_TRUE(g.load("start"));
  // A single frame is 1/60 s, about 0.017 s, far short of the 0.2 s the once-table waits, so just
  // the first table can have run.
  g.step();
  expectStartingVillage(g);
  EXPECT_FALSE(g.prefs.has("heroblock")) << "the once-table waits 0.2 s";
  EXPECT_FALSE(g.prefs.has("tempoheroblock0"));
  EXPECT_FALSE(g.prefs.has("temevolucao2"));
}

TEST(NewGameReset, OnceTableAfterAFifthOfASecondAndTheEveryFrameTableWinsWhereBothWrite) {
  GameHarness g;
  ASSERT_TRUE(g.load("start"));
  // Frame by frame until the once-table has run.
  int frames = 0;
  // "heroblock" serves as the sign that the once-table has run. The cap of 60 frames, one second,
  // ends the loop if the key never appears, and the ASSERT after it then reports that.
  while (!g.prefs.has("heroblock") && frames < 60) {
    g.step();
    ++frames;
  }
  ASSERT_TRUE(g.prefs.has("heroblock"));
  // The expected time is about 0.217 s with a margin of 0.025 s, so anything from roughly 0.192 to
  // 0.242 s passes. The margin absorbs the whole-frame steps and floating-point rounding.
  EXPECT_NEAR(g.engine.time().time, 0.2 + GameHarness::kFrame, 1.5 * GameHarness::kFrame);
  expectOnceTable(g);
  // The once-table runs after the frame's updates: in its frame it has the last word...
  for (int id : {8, 16, 20, 25}) EXPECT_EQ(g.f("casax" + std::to_string(id)), 0.0f) << id;
  // ...and the next frame's pass puts the starting village back.
  g.step();
  expectStartingVillage(g);
  expectOnceTable(g);
}

/// The keys the every-frame table writes, listed from the game design rather than the code.
std::set<std::string> everyFrameKeys() {
  std::set<std::string> keys = {"level",
                                "xp",
                                "moeda",
                                "elixir",
                                "gema",
                                "trofeu",
                                "temevolucao1",
                                "mine",
                                "hut",
                                "camp",
                                "collector",
                                "gstorage",
                                "estorage",
                                "barrack",
                                "wp_cannon",
                                "wp_cannon2",
                                "level_goblin",
                                "level_geral_campanha",
                                "somahero",
                                "totalcomprado1",
                                "totalcomprado15",
                                "totalcomprado35",
                                "saque_moeda",
                                "saque_elixir"};
  // The prefix already ends in 1, so these are "estrela11" to "estrela112". The value table lists
  // just six of the twelve.
  for (int n = 1; n <= 12; ++n) keys.insert("estrela1" + std::to_string(n));
  for (int n = 0; n <= 13; ++n) {
    keys.insert("saque_moeda" + std::to_string(n));
    keys.insert("saque_elixir" + std::to_string(n));
  }
  auto place = [&](int id) {
    for (const char* axis : {"casax", "casay", "casaz"}) keys.insert(axis + std::to_string(id));
  };
  for (const Position& p : kPlaced) place(p.id);
  for (int id : kAtOrigin) place(id);
  return keys;
}

// Reuses snapshot and drops the values, leaving a sorted set that can be compared with the
// expected names in one step.
std::set<std::string> keysIn(platform::PrefsStore& prefs) {
  std::set<std::string> out;
  for (const auto& [name, value] : snapshot(prefs)) out.insert(name);
  return out;
}

TEST(NewGameReset, TheTablesWriteTheirKeysAndNoOthers) {
  GameHarness g;
  ASSERT_TRUE(g.load("start"));
  g.step();
  const std::set<std::string> a = everyFrameKeys();
  // 24 single names, 12 "estrela1" keys, 28 loot keys and 37 positions with 3 axes make 175. A
  // name listed twice would collapse in the set and make the size fall short.
  EXPECT_EQ(a.size(), 24u + 12u + 28u + 37u * 3u);
  EXPECT_EQ(keysIn(g.prefs), a);

  while (!g.prefs.has("heroblock") && g.engine.time().time < 1.0) g.step();
  // One more frame lets the every-frame table run again after the once-table, so the comparison
  // covers both of them.
  g.step();
  // The once-table adds 1 + 12 + 4 = 17 names, which brings the set to 192.
  std::set<std::string> b = a;
  b.insert("heroblock");
  for (int k = 0; k < 12; ++k) b.insert("tempoheroblock" + std::to_string(k));
  for (int n = 2; n <= 5; ++n) b.insert("temevolucao" + std::to_string(n));
  EXPECT_EQ(keysIn(g.prefs), b);
}

TEST(NewGameReset, FirstStartEndsInTheVillageWithTheNewGameAndTutorialStillUnwritten) {
  GameHarness g;
  ASSERT_TRUE(g.load("start"));
  // 7.9 s and then 0.2 s bracket the change of scene: still "start" at 7.9 s, "gameplay" by 8.1 s.
  // The tables are compared before the change because the village's components write to the save
  // too.
  g.run(7.9);
  EXPECT_EQ(g.engine.scene().name(), "start");
  expectStartingVillage(g);
  expectOnceTable(g);
  g.run(0.2);
  EXPECT_EQ(g.engine.scene().name(), "gameplay");
  // The village's own components run from here (its builders, for one, set "temevolucao"+N);
  // what the village does not touch is still the new game's.
  EXPECT_EQ(g.i("heroblock"), 0);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(g.f("tempoheroblock" + std::to_string(k)), kTrainingTimes[k]) << k;
  }
  EXPECT_FALSE(g.prefs.has("tutorial1")) << "the reset never writes the tutorial step";
  EXPECT_EQ(g.i("tutorial1"), 0);
}

// A save that holds a tutorial step but no village yet (the step set by hand, or a first start
// left before the once-table ran) is set up as a first start; the step is kept.
TEST(NewGameReset, AStepWithoutAVillageGetsTheStartingVillageAndKeepsTheStep) {
  // Step 0 is stored explicitly, so this also covers a save where the key exists but holds the
  // value an absent key would read as.
  for (int step : {0, 12}) {
    SCOPED_TRACE(step);
    GameHarness g;
    g.prefs.setInt("tutorial1", step);
    // Each of these differs from the tables and must be replaced: 99999 becomes 750, 3 becomes
    // 500, the time 1 becomes 150 and -50 becomes 12.23714.
    g.prefs.setInt("moeda", 99999);
    g.prefs.setInt("gema", 3);
    g.prefs.setFloat("tempoheroblock4", 1.0f);
    g.prefs.setFloat("casax1", -50.0f);
    ASSERT_TRUE(g.load("start"));
    // Read before any frame runs, so the step must already have been picked up while the scene was
    // loading.
    EXPECT_EQ(g.component<state::reset>("Game reset").tutorial, step);
    g.run(1.0);
    expectStartingVillage(g);
    expectOnceTable(g);
    EXPECT_EQ(g.i("tutorial1"), step);
  }
}

// Coming back to an unfinished tutorial resumes the village as it was left: the loot of the
// first battle, bought gems, the barrack and the moved mine all stay, and nothing is written.
TEST(NewGameReset, AResumedTutorialKeepsWhatWasEarnedBuiltAndBought) {
  for (int step : {1, 7, 15, 26}) {
    SCOPED_TRACE(step);
    GameHarness g;
    ASSERT_TRUE(g.load("start"));
    g.run(1.0);  // a first start has set the village up
    g.prefs.setInt("tutorial1", step);
    // Chosen to differ from the starting village, for example 900 against 750 and a barrack count
    // of 1 against 0, so a single pass of the every-frame table would show in the comparison.
    g.prefs.setInt("moeda", 900);
    g.prefs.setInt("elixir", 1150);
    g.prefs.setInt("gema", 1500);
    g.prefs.setInt("xp", 20);
    g.prefs.setInt("barrack", 1);
    g.prefs.setInt("wp_cannon", 1);
    g.prefs.setInt("saque_moeda0", 0);
    g.prefs.setFloat("casax1", -50.0f);
    // Taken after the edits and before the reload; any later would hide a write made while
    // loading.
    const auto before = snapshot(g.prefs);
    ASSERT_TRUE(g.load("start"));
    EXPECT_EQ(g.component<state::reset>("Game reset").tutorial, step);
    g.run(7.9);
    // Compared while "start" is still the current scene, because the village may change the save
    // as soon as it runs.
    EXPECT_EQ(snapshot(g.prefs), before);
    g.run(0.2);
    EXPECT_EQ(g.engine.scene().name(), "gameplay");
  }
}

TEST(NewGameReset, FinishedTutorialWritesNothingAndStillMovesOnToTheVillage) {
  GameHarness g;
  // This save has no "heroblock", yet nothing may be filled in. With step 12 the same gap leads to
  // a full setup, so a finished tutorial has to be enough on its own to hold the reset back.
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("moeda", 1234);
  g.prefs.setInt("level", 7);
  g.prefs.setFloat("casax8", 2.5f);
  g.prefs.setString("unbiasedTimer1", "-8584343812854775808");
  const auto before = snapshot(g.prefs);
  ASSERT_TRUE(g.load("start"));
  EXPECT_EQ(g.component<state::reset>("Game reset").tutorial, 30);
  g.run(7.9);
  EXPECT_EQ(snapshot(g.prefs), before);
  EXPECT_EQ(g.engine.scene().name(), "start");
  g.run(0.2);
  EXPECT_EQ(g.engine.scene().name(), "gameplay");
}

TEST(NewGameReset, PositionsOutsideTheTablesKeepWhatTheyHeld) {
  GameHarness g;
  // Three stray coordinates that must survive, next to two that must not: "casax8" is in kPlaced
  // and "casax9" in kAtOrigin.
  g.prefs.setFloat("casax24", 7.5f);    // no building has id 24
  g.prefs.setFloat("casax30", -3.25f);  // the second cannon is in neither table
  g.prefs.setFloat("casaz39", 1.5f);
  g.prefs.setFloat("casax8", 1.0f);
  g.prefs.setFloat("casax9", 5.0f);
  ASSERT_TRUE(g.load("start"));
  // Long enough for both tables and for the move to the village, so the checks also cover the
  // village's first frames.
  g.run(8.1);
  ASSERT_EQ(g.engine.scene().name(), "gameplay");
  EXPECT_FLOAT_EQ(g.f("casax8"), 18.42232f);
  EXPECT_EQ(g.f("casax9"), 0.0f);
  EXPECT_EQ(g.f("casax24"), 7.5f);
  EXPECT_EQ(g.f("casax30"), -3.25f);
  EXPECT_EQ(g.f("casaz39"), 1.5f);
  // The test itself stored no "casay" for these ids, so finding one would mean that the reset or
  // the village had created it.
  for (int id : {24, 30, 31, 32, 33, 34, 39, 44, 91}) {
    EXPECT_FALSE(g.prefs.has("casay" + std::to_string(id))) << id;
  }
}

}  // namespace
