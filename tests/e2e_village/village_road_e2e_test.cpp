// A new player's first village, end to end: the quillmoor binary starts on an empty save,
// passes the first scene, collects the gold mine, buys an elixir collector in the shop, lets
// it build, and upgrades the gold mine to level 2 while the trusted clock runs on. The save is
// read back with `quillmoor prefs` after each stage.
//
// Every stage runs the same script on a fresh save, cut at the stage's end time, so a broken
// stage names itself instead of showing up as a wrong total at the end. The run is
// deterministic: simulated clocks from a fixed start, a fixed random seed, frames of 1/60 s.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/quillmoor_process.h"
#include "support/save_prefs.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

// What the player does, and how each step reaches the game:
// - tap   = the finger on a building: its touch handlers run (collection, "building");
// - touch = a finger down and up at a screen point: the camera's gestures see it too, and the
//           selection picks the building under it (body 4.4, its panel shown, "blockmove" 1);
// - press = a screen button by its path, refused while the button is hidden.
// No step calls an operation directly: every one goes through a control the player has.
//
// Gold Mine 1 stands at (12.24, 0, 4.07). The camera rig looks down from (4, 0, 2) at 52
// degrees, 56.5 away (zoom ratio 0.7 between 25 and 70), 50 degrees of view on 1280 x 720, so
// the mine is drawn around (752, 390) from the bottom left.
constexpr const char* kScript =
    R"(# The first scene resets the new game and opens the village after 8 s.

# A new game is still in the tutorial: the normal HUD, with its shop button, stays hidden.
at 8.3 press "/Village HUD/UIgame/Shop Button"
# The tutorial's first screen offers to skip it: the tutorial is marked finished and the
# village opens again with the normal HUD.
at 8.5 press "/Tutorial/Screens/Welcome/Skip"

# An hour passes; the gold mine has filled up. The finger on the mine collects it.
at 10 clock +3600
at 10.5 tap "Gold Mine 1"

# The shop, its resources tab and the elixir collector's card.
at 12 press "/Village HUD/UIgame/Shop Button"
at 12.5 press "/Village HUD/Shop/Categories/Resources"
at 13 press "/Village HUD/Shop/Resources/Cards/Elixir Collector/Buy"
# The shop closes 0.1 s after a purchase: its cards are out of reach again.
at 13.5 press "/Village HUD/Shop/Resources/Cards/Gold Mine/Buy"
# The new collector follows the finger until it is set down on free ground.
at 14 touch began 0 300,300
at 14.1 touch ended 0 300,300

# The upgrade: a finger on the mine (now holding almost nothing, so the touch only selects it)
# opens its panel; its Upgrade button takes a builder and pays in elixir.
at 15 touch began 0 752,390
at 15.1 touch ended 0 752,390
at 15.5 press "/Gold Mine 1/Arrow/Panel/Upgrade"

# A level-1 mine upgrades in 60 s: half of it, then the rest.
at 16 clock +30
at 18 clock +31
)";

/// One key of the save and the value `quillmoor prefs get` prints ("<missing>": not saved).
struct Key {
  std::string name;
  std::string value;
};

/// A point of the road: the script cut at `seconds` of game time, and what the save holds then.
struct Stage {
  std::string name;
  double seconds;
  std::vector<Key> keys;
};

void PrintTo(const Stage& s, std::ostream* os) {
  *os << s.name << " (" << s.seconds << " s)";
}

// Expected values, worked out from the game's rules:
// - New game: 750 gold, 750 elixir, 500 gems, level 1, xp 0; one gold mine, hut and army camp.
//   Without storages the village has no cap, so nothing is clamped once the tutorial is over.
// - Gold mine 1 starts at level 0, which has no level row, so its construction has no duration:
//   it completes in its first frame as a new building (+10 xp, level 1) and then writes the
//   level-1 row: cap 500, next upgrade 150 elixir in 60 s.
// - The army camp's level-0 row gives it 300 s of construction; the hour the test lets pass
//   finishes it as a running construction (+20 xp) on top of its level check (level 1 after
//   1 s), so it ends at level 2.
// - Starting to play reopens the village (8.52 s) with the tutorial over; the mine's countdown
//   ends 60 s later, so at the tap, an hour on, it holds about 354 gold. The payout adds 2 + 35 to
//   its counter and 1 + 35 to the gold per frame: 10 steps, 360 gold.
// - The elixir collector costs 150 gold; at level 0 it completes at once (+10 xp).
// - The mine's upgrade takes builder slot 1 and 150 elixir; completion frees the slot, raises
//   the level to 2 (+20 xp) and the next frame writes the level-2 row.
const Stage kStages[] = {
    {"VillageOpens",
     9.8,
     {{"tutorial1", "30"},
      {"moeda", "750"},
      {"elixir", "750"},
      {"gema", "500"},
      {"level", "1"},
      {"xp", "10"},
      {"nivel1", "1"},
      {"build1", "2"},
      {"maxgoldprod1", "500"},
      {"custoevolucao1", "150"},
      {"tempobuild1", "60"},
      {"nivel100", "1"},
      {"maxtotalmine", "1"},
      {"maxtotalcollector", "1"},
      {"construtor1", "1"},
      {"builder1", "<missing>"},
      {"build36", "1"},
      {"collector", "0"}}},
    {"MineCollected",
     11.5,
     {{"moeda", "1110"},
      {"elixir", "750"},
      {"building", "1"},
      {"build36", "2"},
      {"nivel36", "2"},
      {"xp", "30"}}},
    {"CollectorBought",
     14.5,
     {{"moeda", "960"},
      {"elixir", "750"},
      {"collector", "1"},
      {"nivel8", "1"},
      {"build8", "2"},
      {"maxelixirprod8", "500"},
      {"xp", "40"}}},
    {"UpgradeRunning",
     17,
     {{"elixir", "600"},
      {"moeda", "960"},
      {"build1", "1"},
      {"construindo1", "1"},
      {"builder1", "1"},
      {"nivel1", "1"},
      {"blockmove", "1"},
      {"xp", "40"},
      {"nobuilder", "<missing>"}}},
    {"UpgradeComplete",
     20,
     {{"moeda", "960"},
      {"elixir", "600"},
      {"gema", "500"},
      {"level", "1"},
      {"xp", "60"},
      {"nivel1", "2"},
      {"build1", "2"},
      {"builder1", "0"},
      {"construtor1", "1"},
      {"maxgoldprod1", "1000"},
      {"custoevolucao1", "300"},
      {"tempobuild1", "300"},
      {"hitpoint1", "450"},
      {"nivel8", "1"},
      {"build8", "2"},
      {"collector", "1"},
      {"mine", "1"},
      {"nobuilder", "<missing>"}}},
};

/// What became of a script action, as the run's report tells.
enum class Outcome { NotRun, Ran, NothingHappened };

void PrintTo(Outcome o, std::ostream* os) {
  *os << (o == Outcome::NotRun ? "not run" : o == Outcome::Ran ? "ran" : "nothing happened");
}

/// The outcome of the script action run at game time `at`: its report line, and whether the
/// run's "nothing happens" note (a hidden button or object) follows it.
Outcome outcome(const std::string& report, double at, const std::string& action) {
  char time[32];
  std::snprintf(time, sizeof time, "[%8.3f] ", at);
  for (std::size_t pos = report.find(time); pos != std::string::npos;
       pos = report.find(time, pos + 1)) {
    const std::size_t end = report.find('\n', pos);
    if (end == std::string::npos) break;
    if (end - pos < action.size() ||
        report.compare(end - action.size(), action.size(), action) != 0)
      continue;
    const std::size_t next = report.find('\n', end + 1);
    const bool nothing =
        report.substr(end + 1, next - end - 1).find("nothing happens") != std::string::npos;
    return nothing ? Outcome::NothingHappened : Outcome::Ran;
  }
  return Outcome::NotRun;
}

class VillageRoad : public testing::TestWithParam<Stage> {
 protected:
  std::string save() const { return (dir_ / "save").string(); }

  Result run(double seconds) {
    const std::string script = dir_.write("village.txt", kScript);
    return quillmoor({"run", "--headless", "--save-dir", save(), "--seconds",
                      std::to_string(seconds), "--clock-start", "2026-01-01T00:00:00Z", "--seed",
                      "1", "--script", script});
  }
  /// The value of a key, or "<missing>".
  std::string get(const std::string& key) { return testing_support::getPref(save(), key); }

  e2e::TempDir dir_;
};

TEST_P(VillageRoad, SaveHoldsTheStage) {
  const Stage& stage = GetParam();
  Result r = run(stage.seconds);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  ASSERT_FALSE(r.outHas("script error")) << r.out;
  ASSERT_TRUE(r.outHas("scene: gameplay")) << r.out;
  // The tutorial keeps the normal HUD hidden in a new game; once it is over the HUD shows.
  const std::string shopButton = "press \"/Village HUD/UIgame/Shop Button\"";
  EXPECT_EQ(outcome(r.out, 8.3, shopButton), Outcome::NothingHappened) << r.out;
  EXPECT_EQ(outcome(r.out, 8.5, "press \"/Tutorial/Screens/Welcome/Skip\""), Outcome::Ran) << r.out;
  if (stage.seconds > 13.5) {
    EXPECT_EQ(outcome(r.out, 12, shopButton), Outcome::Ran) << r.out;
    EXPECT_EQ(
        outcome(r.out, 13, "press \"/Village HUD/Shop/Resources/Cards/Elixir Collector/Buy\""),
        Outcome::Ran)
        << r.out;
    EXPECT_EQ(outcome(r.out, 13.5, "press \"/Village HUD/Shop/Resources/Cards/Gold Mine/Buy\""),
              Outcome::NothingHappened)
        << "the shop stays open after the purchase\n"
        << r.out;
  }
  if (stage.seconds > 15.5) {
    EXPECT_EQ(outcome(r.out, 15.5, "press \"/Gold Mine 1/Arrow/Panel/Upgrade\""), Outcome::Ran)
        << "the touch did not select the mine: its panel stayed hidden\n"
        << r.out;
  }
  for (const Key& k : stage.keys) EXPECT_EQ(get(k.name), k.value) << k.name;
}

INSTANTIATE_TEST_SUITE_P(FirstVillage, VillageRoad, testing::ValuesIn(kStages),
                         [](const testing::TestParamInfo<Stage>& info) { return info.param.name; });

}  // namespace
