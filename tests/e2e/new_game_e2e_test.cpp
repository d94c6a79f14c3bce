// The first scene's new-game reset, seen from outside: seed a save with `quillmoor prefs set`,
// run the game headless, read the save back.
#include <gtest/gtest.h>

#include "quillmoor_process.h"
#include "support/save_prefs.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

// Each test gets its own temporary directory, seeds keys into the save, runs the game for a chosen
// time and compares what the save holds afterwards. Seeding has to come before `run`, because the
// reset decides from the stored keys, `tutorial1` above all, whether to write starting values. The
// run length picks how far the game gets: 7.9 s still ends in the first scene, 9 s in the village.
class NewGame : public testing::Test {
 protected:
  std::string save() const { return (dir_ / "save").string(); }

  void seed(const std::string& key, const std::string& type, const std::string& value) {
    testing_support::setPref(save(), key, type, value);
  }
  /// The value of a key, or "<missing>".
  std::string get(const std::string& key) { return testing_support::getPref(save(), key); }
  std::string dump() { return testing_support::dumpPrefs(save()); }
  // Starts the clocks at a fixed moment so that results do not depend on the day. A bad exit
  // status is recorded here without stopping the test, so callers may ignore the returned result.
  Result run(const std::string& seconds) {
    Result r = quillmoor({"run", "--headless", "--save-dir", save(), "--seconds", seconds,
                          "--clock-start", "2026-01-01T00:00:00Z"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return r;
  }

  e2e::TempDir dir_;
};

TEST_F(NewGame, FirstStartLeavesTheStartingVillageAndAnUnwrittenTutorialStep) {
  Result r = run("9");
  EXPECT_TRUE(r.outHas("scene: start")) << r.out;
  EXPECT_TRUE(r.outHas("scene: gameplay")) << r.out;
  EXPECT_TRUE(r.outHas("summary: frames=540 ")) << r.out;
  EXPECT_TRUE(r.outHas(" scene=gameplay ")) << r.out;

  testing_support::expectPrefs(save(), {{"moeda", "750"},
                                        {"elixir", "750"},
                                        {"gema", "500"},
                                        {"level", "1"},
                                        {"mine", "1"},
                                        {"hut", "1"},
                                        {"camp", "1"},
                                        {"heroblock", "0"},
                                        {"saque_moeda7", "2500"}});
  const std::string d = dump();
  // The position in this list is the number in the key: entry 2 is `tempoheroblock2` with 120. The
  // loop bound of 12 must match its length.
  const char* times[] = {"10", "60", "120", "30",  "150", "60",
                         "60", "90", "90",  "180", "180", "180"};
  for (int k = 0; k < 12; ++k) {
    // The space after the number keeps key 1 from matching key 10 or 11, and the line break keeps
    // 60 from matching a longer value.
    const std::string line = "tempoheroblock" + std::to_string(k) + " float " + times[k] + "\n";
    EXPECT_NE(d.find(line), std::string::npos) << line << d;
  }
  EXPECT_EQ(d.find("tutorial1 "), std::string::npos) << d;
  EXPECT_EQ(get("tutorial1"), "<missing>");
}

TEST_F(NewGame, FinishedTutorialWritesNothingAndTheVillageLoadsAfterEightSeconds) {
  seed("tutorial1", "int", "30");
  seed("moeda", "int", "1234");
  seed("casax8", "float", "2.5");
  seed("usuario", "string", "Rival of the north");
  const std::string before = dump();

  Result early = run("7.9");
  EXPECT_TRUE(early.outHas(" scene=start ")) << early.out;
  // The whole dump can be compared only here, while the run is still in the first scene; after the
  // village has loaded, the test checks single keys instead.
  EXPECT_EQ(dump(), before);

  Result r = run("9");
  EXPECT_TRUE(r.outHas(" scene=gameplay ")) << r.out;
  EXPECT_EQ(get("moeda"), "1234");
  EXPECT_EQ(get("casax8"), "2.5");
  EXPECT_EQ(get("tutorial1"), "30");
  // The reset writes `heroblock` as 0, so its absence shows that no reset took place.
  EXPECT_EQ(get("heroblock"), "<missing>");
}

TEST_F(NewGame, AnUnfinishedTutorialWhoseVillageWasNeverSetUpStartsFreshAndKeepsTheStep) {
  seed("tutorial1", "int", "12");
  seed("moeda", "int", "99999");
  seed("level", "int", "9");
  seed("tempoheroblock2", "float", "1");
  Result r = run("9");
  EXPECT_TRUE(r.outHas(" scene=gameplay ")) << r.out;
  EXPECT_EQ(get("tutorial1"), "12");
  // The first scene gave back 750 gold; the village then puts back the cannon the tutorial
  // sold at its step 5, paid for again.
  EXPECT_EQ(get("moeda"), "500");
  EXPECT_EQ(get("wp_cannon"), "1");
  EXPECT_EQ(get("level"), "1");
  EXPECT_EQ(get("tempoheroblock2"), "120");
  EXPECT_EQ(get("heroblock"), "0");
}

TEST_F(NewGame, StartingPositionsAreWrittenAndOtherPositionsKeepTheirValues) {
  // Keys 8 and 9 belong to the starting layout and are overwritten, the latter with 0, while 24
  // and 30 lie outside it and stay. Keeping `casax30` must not create its missing partner
  // `casay30` either.
  seed("casax8", "float", "1");
  seed("casax9", "float", "5");
  seed("casax24", "float", "7.5");
  seed("casax30", "float", "-3.25");
  run("9");
  EXPECT_EQ(get("casax8"), "18.42232");
  EXPECT_EQ(get("casax9"), "0");
  EXPECT_EQ(get("casax24"), "7.5");
  EXPECT_EQ(get("casax30"), "-3.25");
  EXPECT_EQ(get("casay30"), "<missing>");
}

}  // namespace
