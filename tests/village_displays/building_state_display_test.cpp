// The building-state displays: scaffold, finished model and the driven building component by
// construction state, the selection arrow, selecting by touch, and ger_building2's start.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/log.h"
#include "platform/clock/date_time.h"
#include "support/game_harness.h"
#include "village/producers/prefeitura.h"
#include "village/producers/producer.h"

namespace {

/// A building slot: the building component (if any), the display, and its parts.
std::string buildingScene(const std::string& display, const std::string& building, int tipo) {
  // The building component and the display get the same id, so both work from one set of
  // per-building keys, such as "build20" and "nivel20" for tipo 20.
  const std::string t = std::to_string(tipo);
  // The building component goes first because the tests reach it with components().front(). Its
  // text carries its own trailing comma, so an empty name leaves valid JSON with the display
  // alone. The name must arrive already quoted.
  const std::string driven =
      building.empty() ? "" : R"({"type": )" + building + R"(, "tipo": )" + t + "},";
  // Base starts at scale 4, the unselected size that select(false) restores. Seta starts hidden
  // while Pronto and Obra start active, so a display has to act before the arrow shows or either
  // of the other two disappears.
  return R"({"objects": [{"name": "Building", "components": [)" + driven + R"(
      {"type": ")" +
         display + R"(", "tipo": )" + t + R"(, "base1": "@/Building/Base",
       "setaverde": "@/Building/Seta", "pronto": "@/Building/Pronto",
       "progresso": "@/Building/Obra", "scriptgold": "@/Building"}],
    "children": [{"name": "Base", "scale": 4}, {"name": "Seta", "active": false},
                 {"name": "Pronto"}, {"name": "Obra"}]}]})";
}

// Holds one game and the id of its only building. Stderr logging is a process-wide switch, turned
// off for the object's lifetime; the destructor turns it on whatever it was before.
class DisplayGame {
 public:
  explicit DisplayGame(int tipo) : tipo_(tipo) { engine::setLogToStderr(false); }
  ~DisplayGame() { engine::setLogToStderr(true); }

  // Quotes a non-empty component name for buildingScene and passes an empty one through unchanged.
  // Prefs that a component reads on creation must be set before this call.
  void load(const std::string& display, const std::string& building) {
    game.loadJson(buildingScene(display, building.empty() ? "" : "\"" + building + "\"", tipo_));
  }
  // Appends the id to the prefix: with tipo 20, "build" writes "build20".
  void set(const char* prefix, int value) {
    game.prefs.setInt(prefix + std::to_string(tipo_), value);
  }
  bool shown(const char* part) { return game.get(std::string("/Building/") + part).activeSelf(); }
  // Selection is expressed only through the width of Base: x becomes 4.4 or goes back to 4.0,
  // while y and z keep their values. The arrow tests depend on the displays telling these two
  // widths apart.
  void select(bool selected) {
    {
      engine::Transform& t = game.get("/Building/Base").transform();
      glm::vec3 v = t.localScale();
      v.x = selected ? 4.4f : 4.0f;
      t.setLocalScale(v);
    }
  }
  /// The driven component's enabled flag (the first component on the object).
  bool drivenEnabled() { return game.get("/Building").components().front()->enabled(); }

  testing_support::GameHarness game;

 private:
  int tipo_;
};

// One row of starting prefs and flag, with the state expected two frames later. A building at
// level 0 with build 1 is on its first construction; at a higher level the same build value is an
// upgrade.
struct StateCase {
  const char* name;
  const char* display;
  const char* building;
  int tipo;
  int build;
  int nivel;
  bool enabledBefore;  ///< the driven component's flag before the frame
  bool enabled, scaffold, model;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* os) {
  *os << c.name;
}

class DisplayStates : public testing::TestWithParam<StateCase> {};

TEST_P(DisplayStates, ShowTheSiteAndSwitchTheBuilding) {
  const StateCase& c = GetParam();
  DisplayGame d(c.tipo);
  d.set("build", c.build);
  d.set("nivel", c.nivel);
  d.load(c.display, c.building);
  // Set after loading and before the first frame, so the row's own value is what the display
  // meets. Without it, a flag that was left alone could not be told from one that was switched.
  d.game.get("/Building").components().front()->setEnabled(c.enabledBefore);
  d.game.step(2);
  EXPECT_EQ(d.drivenEnabled(), c.enabled);
  EXPECT_EQ(d.shown("Obra"), c.scaffold);
  EXPECT_EQ(d.shown("Pronto"), c.model);
}

// In each row the flag starts opposite to the expected value, so a pass needs a real switch.
// Producers run during an upgrade (build 1, nivel 3) but not during first construction (build 1,
// nivel 0), and the model appears only once there is a finished level.
INSTANTIATE_TEST_SUITE_P(
    Producers, DisplayStates,
    testing::Values(
        StateCase{"MineNeverBuilt", "ger_building", "goldmine", 1, 0, 1, true, false, true, false},
        StateCase{"MineUpgrading", "ger_building", "goldmine", 2, 1, 3, false, true, true, true},
        StateCase{"MineBuildingAtLevel0", "ger_building", "goldmine", 3, 1, 0, true, false, true,
                  false},
        StateCase{"MineComplete", "ger_building", "goldmine", 4, 2, 2, false, true, false, true},
        StateCase{"CollectorNeverBuilt", "gerbuildin3", "elixirmine", 8, 0, 0, true, false, true,
                  false},
        StateCase{"CollectorUpgrading", "gerbuildin3", "elixirmine", 9, 1, 5, false, true, true,
                  true},
        StateCase{"CollectorComplete", "gerbuildin3", "elixirmine", 10, 2, 1, false, true, false,
                  true}),
    [](const testing::TestParamInfo<StateCase>& i) { return std::string(i.param.name); });

// Unlike the producers, this building is switched off during an upgrade. During first construction
// its flag is left alone, which takes two rows to prove: one starts on and stays on, the other
// starts off and stays off.
INSTANTIATE_TEST_SUITE_P(
    Buildings, DisplayStates,
    testing::Values(
        StateCase{"NeverBuilt", "gerbuilding4", "prefeitura", 20, 0, 1, true, false, true, false},
        StateCase{"Upgrading", "gerbuilding4", "prefeitura", 21, 1, 2, true, false, true, true},
        StateCase{"BuildingAtLevel0LeavesItOn", "gerbuilding4", "prefeitura", 22, 1, 0, true, true,
                  true, false},
        StateCase{"BuildingAtLevel0LeavesItOff", "gerbuilding4", "prefeitura", 23, 1, 0, false,
                  false, true, false},
        StateCase{"Complete", "gerbuilding4", "prefeitura", 25, 2, 3, false, true, false, true}),
    [](const testing::TestParamInfo<StateCase>& i) { return std::string(i.param.name); });

TEST(ProducerDisplay, MineNeverBuiltProducesNothingAndProducesWhileUpgrading) {
  for (int build : {0, 1}) {
    DisplayGame d(1);
    d.set("build", build);
    d.set("nivel", 3);
    // Production is worked out from this stored time, so an end 1000 s in the past stands for 1000
    // s of output. It is stored before the scene loads so that the mine finds it when it starts.
    const auto end = d.game.trusted.nowUtc() - platform::TimeSpan::fromSeconds(1000.0);
    d.game.prefs.setString("unbiasedTimer1",
                           std::to_string(platform::encodeStoredTimeAsLocal(end)));
    d.load("ger_building", "goldmine");
    d.game.step(5);
    const float held = d.game.component<village::goldmine>("Building").goldmine1;
    if (build == 0) {
      // The display disables the mine at build 0, so the elapsed time adds nothing and the amount
      // is exactly zero.
      EXPECT_FLOAT_EQ(held, 0.0f);
    } else {
      // At level 3 the 1000 s yield about 100, or 0.1 per second. The tolerance of 1 covers the
      // little that is added while the five frames run.
      EXPECT_NEAR(held, 100.0f, 1.0f);
    }
  }
}

TEST(BuildingDisplay, StorageStopsWritingItsLevelTableDuringItsUpgrade) {
  DisplayGame d(20);
  d.set("build", 1);
  d.set("nivel", 2);
  // The storage is listed before its display and gets to write "maxgold20" once before being
  // disabled. The display's part references are left out because only the enabled flag matters
  // here.
  d.game.loadJson(R"({"objects": [{"name": "Building", "components": [
      {"type": "prefeitura", "tipo": 20, "categoria": 1},
      {"type": "gerbuilding4", "tipo": 20, "scriptgold": "@/Building"}]}]})");
  d.game.step(3);
  ASSERT_EQ(d.game.i("maxgold20"), 3000);  // written before the display switched it off
  // The level changes while the storage is off, so the capacity for level 2 has to stay at 3000.
  d.set("nivel", 5);
  d.game.step(3);
  EXPECT_EQ(d.game.i("maxgold20"), 3000);
  // Completion enables the storage again, and it then writes the value for level 5, which is
  // 25000.
  d.set("build", 2);
  d.game.step(3);
  EXPECT_EQ(d.game.i("maxgold20"), 25000);
}

// An empty building name gives a slot with the display alone, for displays that are tested without
// a driven component.
struct ArrowCase {
  const char* name;
  const char* display;
  const char* building;
  int tipo;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << c.name;
}

class DisplayArrow : public testing::TestWithParam<ArrowCase> {};

TEST_P(DisplayArrow, ShowsExactlyWhileTheBuildingIsSelected) {
  const ArrowCase& c = GetParam();
  DisplayGame d(c.tipo);
  d.set("build", 2);
  d.set("nivel", 1);
  d.load(c.display, c.building);
  // The arrow is checked after a single frame at every step, so it must follow the width in the
  // same frame, both when showing and when hiding.
  d.game.step();
  EXPECT_FALSE(d.shown("Seta"));
  d.select(true);
  d.game.step();
  EXPECT_TRUE(d.shown("Seta"));
  d.select(false);
  d.game.step();
  EXPECT_FALSE(d.shown("Seta"));
}

// No construction state is stored, so touch has to work on a slot that was never built. The tap
// must write the slot's own id to "building".
TEST_P(DisplayArrow, TouchSelectsTheBuilding) {
  const ArrowCase& c = GetParam();
  DisplayGame d(c.tipo);
  d.load(c.display, c.building);
  d.game.step();
  d.game.tap("/Building");
  EXPECT_EQ(d.game.i("building"), c.tipo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayArrow,
    testing::Values(ArrowCase{"GoldMine", "ger_building", "goldmine", 5},
                    ArrowCase{"ElixirCollector", "gerbuildin3", "elixirmine", 12},
                    ArrowCase{"Storage", "gerbuilding4", "prefeitura", 26},
                    ArrowCase{"Ready", "gerbuildingready", "", 30},
                    ArrowCase{"BuiltAtStart", "ger_building2", "", 31}),
    [](const testing::TestParamInfo<ArrowCase>& i) { return std::string(i.param.name); });

TEST(ProducerDisplay, ArrowKeepsItsStateWhileTheProducerHoldsTwentyOrMore) {
  for (bool selectedWhenCrossing : {false, true}) {
    DisplayGame d(1);
    d.set("build", 2);
    d.set("nivel", 1);
    // The mine holds 25 (250 s after its end) from its first frames on.
    const auto end = d.game.trusted.nowUtc() - platform::TimeSpan::fromSeconds(250.0);
    d.game.prefs.setString("unbiasedTimer1",
                           std::to_string(platform::encodeStoredTimeAsLocal(end)));
    d.load("ger_building", "goldmine");
    // Selection comes before the first frame because the arrow stops following it once the mine
    // holds 20. In the true case the arrow starts hidden, so an early frame must show it before it
    // freezes.
    d.select(selectedWhenCrossing);
    d.game.step(5);
    // Guards the premise: below 20 the arrow would still follow the selection and the final check
    // would mean nothing.
    ASSERT_GE(d.game.component<village::goldmine>("Building").goldmine1, 20.0f);
    EXPECT_EQ(d.shown("Seta"), selectedWhenCrossing);
    d.select(!selectedWhenCrossing);
    d.game.step(3);
    // The selection has been reversed, yet the expected value is still the earlier one.
    EXPECT_EQ(d.shown("Seta"), selectedWhenCrossing);
  }
}

TEST(BuiltAtStartDisplay, CompletesANeverBuiltBuildingWhenItStarts) {
  for (int build : {0, 1, 2}) {
    DisplayGame d(60);
    d.set("build", build);
    d.load("ger_building2", "");
    // Loading alone must not touch the state. The change from 0 to 2 belongs to the first frame,
    // and states 1 and 2 pass through unchanged.
    EXPECT_EQ(d.game.i("build60"), build);
    d.game.step();
    EXPECT_EQ(d.game.i("build60"), build == 0 ? 2 : build) << build;
  }
}

TEST(BuiltAtStartDisplay, ReadsTheStateWhenCreatedNotWhenStarted) {
  DisplayGame d(61);
  // The object is created inactive, which separates creation from start. The component sees 1 when
  // created, so the later reset to 0 goes unnoticed and stays 0; a read at start would find 0 and
  // store 2.
  d.set("build", 1);
  d.game.loadJson(R"({"objects": [{"name": "Building", "active": false, "components": [
      {"type": "ger_building2", "tipo": 61}]}]})");
  d.set("build", 0);  // reset after creation, before the building is shown
  d.game.get("/Building").setActive(true);
  d.game.step();
  EXPECT_EQ(d.game.i("build61"), 0);
}

}  // namespace
