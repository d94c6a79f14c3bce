// The guided tutorial, end to end: the quillmoor binary starts on an empty save and a new
// player is led from step 0 to 30 in four sittings (tests/e2e_village/tutorial/*.script). The
// player leaves after the raid warning (step 7) and after each battle, and each time the game
// starts again on its first scene, which sets up a fresh village only the first time: a
// player coming back resumes the village they left, at the step reached. After every sitting
// the save is read back with `quillmoor prefs`.
//
// The scripts press the screens' own buttons and tap the raiders as a finger would; the
// checks inside them say what the player sees at each step.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/quillmoor_process.h"
#include "support/save_prefs.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

struct Sitting {
  const char* script;                       ///< in tests/e2e_village/tutorial
  std::map<std::string, int> before;        ///< keys set in the save before the sitting
  std::map<std::string, std::string> keys;  ///< the save afterwards
};

// Gold: 750 in a new village, 250 for the cannon, 400 looted in each tutorial battle. Elixir:
// 750, 400 looted in each battle, 200 for the barrack, 18 x 25 for the Swordsmen. Gems: 500,
// and a pack of 1000 bought between the first two sittings stays bought.
const std::vector<Sitting>& sittings() {
  static const std::vector<Sitting> all = {
      {"1_welcome_and_cannon",
       {},
       {{"tutorial1", "7"},
        {"wp_cannon", "1"},
        {"build30", "1"},
        {"moeda", "500"},
        {"elixir", "750"},
        {"gema", "500"}}},
      // Started again at 7 with the village as left: the cannon stands, paid for once, the
      // raid is beaten off, the first battle is fought with six Swordsmen and its camp looted.
      {"2_raid_and_first_battle",
       {{"gema", 1500}},
       {{"tutorial1", "15"},
        {"wp_cannon", "1"},
        {"moeda", "900"},
        {"elixir", "1150"},
        {"gema", "1500"},
        {"saque_moeda0", "0"},
        {"tropa0", "0"}}},
      // Started again at 15 with the loot of the first battle: the barrack, eighteen
      // Swordsmen, the second battle with them; the way back to the village empties the army.
      {"3_training_and_second_battle",
       {},
       {{"tutorial1", "30"},
        {"barrack", "1"},
        {"moeda", "1300"},
        {"elixir", "900"},
        {"tropa0", "0"},
        {"treinadas", "0"}}},
      // Finished: the first scene writes nothing any more.
      {"4_normal_game", {}, {{"tutorial1", "30"}, {"moeda", "1300"}, {"elixir", "900"}}},
  };
  return all;
}

class TutorialRoad : public testing::Test {
 protected:
  std::string save() const { return (dir_ / "save").string(); }

  Result run(const std::string& script) {
    return quillmoor({"run", "--headless", "--save-dir", save(), "--clock-start",
                      "2026-01-01T00:00:00Z", "--seed", "1", "--script",
                      std::string(QUILL_TUTORIAL_SCRIPTS) + "/" + script + ".script"});
  }
  std::string get(const std::string& key) { return testing_support::getPref(save(), key); }

  e2e::TempDir dir_;
};

TEST_F(TutorialRoad, ANewPlayerIsLedFromStepZeroToThirtyAcrossFourSittings) {
  for (const Sitting& s : sittings()) {
    SCOPED_TRACE(s.script);
    for (const auto& [key, value] : s.before) testing_support::setPref(save(), key, value);
    Result r = run(s.script);
    const std::string tail = r.err.size() > 2000 ? r.err.substr(r.err.size() - 2000) : r.err;
    ASSERT_EQ(r.status, 0) << tail;
    ASSERT_FALSE(r.errHas("check failed")) << tail;
    for (const auto& [key, value] : s.keys) EXPECT_EQ(get(key), value) << key;
  }
}

}  // namespace
