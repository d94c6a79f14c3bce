// prefeitura buildings: the level table of each category written under the building's id every
// frame, the labels and copies, the start-up level check and the touch.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "building_test_scene.h"
#include "engine/log.h"
#include "producer_test_scene.h"
#include "save_snapshot.h"
#include "support/game_harness.h"
#include "village/producers/prefeitura.h"

namespace {

using producer_test::key;

// Every row case checks all three keys, so a building that also wrote another category's capacity
// would fail.
constexpr const char* kCapacityPrefixes[] = {"maxgold", "maxelixir", "maxtropa"};

/// A game with one prefeitura building.
class PrefeituraGame {
 public:
  // The level goes into the save before the scene loads, so the building finds it on its first
  // frame. Engine logging to stderr is off for the lifetime of this object, and the destructor
  // turns it back on.
  PrefeituraGame(int tipo, int categoria, int level) : tipo_(tipo) {
    engine::setLogToStderr(false);
    game.prefs.setInt(key("nivel", tipo), level);
    game.loadJson(producer_test::prefeituraScene(tipo, categoria));
  }
  ~PrefeituraGame() { engine::setLogToStderr(true); }

  village::prefeitura& building() { return game.component<village::prefeitura>("Building"); }
  int i(const char* prefix) { return game.i(key(prefix, tipo_)); }
  /// The integer under prefix+id, or nullopt when nothing was written there.
  std::optional<int> written(const char* prefix) {
    // has() is asked first because a stored 0 and a missing key mean different things here: a
    // level 0 barracks really does write "maxtropa" as 0, while a category without a row writes
    // nothing.
    const std::string name = key(prefix, tipo_);
    if (!game.prefs.has(name)) return std::nullopt;
    return game.prefs.getInt(name);
  }
  std::string label(const char* name) { return game.component<engine::TextMesh>(name).text; }

  testing_support::GameHarness game;

 private:
  int tipo_;
};

// ---- level tables -------------------------------------------------------------------------

/// What a building of a category writes at a level; a row of nullopt cells is "no row".
struct LevelRowCase {
  int categoria;
  int level;
  const char* capacityPrefix;  // nullptr: the category has no capacity
  // An empty cell in this and the fields below means that the key must be absent from the save,
  // not that it holds 0.
  std::optional<int> capacity;
  std::optional<int> hitpoint;
  std::optional<int> custoevolucao;
  // Unlike the other cells, this one is saved as a float, and the test checks the stored type as
  // well as the number.
  std::optional<float> tempobuild;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// failing case would be shown as raw bytes.
void PrintTo(const LevelRowCase& c, std::ostream* os) {
  *os << "category " << c.categoria << " level " << c.level;
}

constexpr std::nullopt_t kNo = std::nullopt;

/// A row without a capacity.
LevelRowCase row(int categoria, int level, std::optional<int> hitpoint, int custo, float tempo) {
  // With no capacity prefix, the test requires all three capacity keys to be absent.
  return {categoria, level, nullptr, kNo, hitpoint, custo, tempo};
}
/// A row with a capacity.
LevelRowCase rowWith(int categoria, int level, const char* prefix, int capacity, int hitpoint,
                     int custo, float tempo) {
  return {categoria, level, prefix, capacity, hitpoint, custo, tempo};
}
/// A level for which the category's table has no row: nothing is written.
LevelRowCase noRow(int categoria, int level) {
  // The price label is still checked for such a case, and it must read "0".
  return {categoria, level, nullptr, kNo, kNo, kNo, kNo};
}

// The cases sit mostly at the edges of each table: the lowest level, the last row, and a level
// beyond it. In most tables a level past the end repeats the last row, so category 1 gives the
// same numbers at 12 and 40. Category 6 is different: 11 is its last row, and 12 and 50 write
// nothing. When a table gains a level, its beyond-the-end case has to change with it.
const std::vector<LevelRowCase> kLevelRows = {
    // Storages: level 0 writes the row of level 1; the last row differs between gold and elixir.
    rowWith(1, 0, "maxgold", 1'500, 400, 750, 1'800),
    rowWith(1, 1, "maxgold", 1'500, 400, 750, 1'800),
    rowWith(1, 7, "maxgold", 100'000, 1'600, 50'000, 28'800),
    rowWith(1, 11, "maxgold", 1'750'000, 2'100, 2'500'000, 604'800),
    rowWith(1, 12, "maxgold", 2'000'000, 2'500, 4'000'000, 604'800),
    rowWith(1, 40, "maxgold", 2'000'000, 2'500, 4'000'000, 604'800),
    rowWith(2, 0, "maxelixir", 1'500, 400, 750, 1'800),
    rowWith(2, 5, "maxelixir", 25'000, 1'200, 12'000, 14'400),
    rowWith(2, 11, "maxelixir", 1'750'000, 2'100, 2'500'000, 604'800),
    rowWith(2, 12, "maxelixir", 2'000'000, 4'500, 2'500'000, 604'800),
    rowWith(2, 99, "maxelixir", 2'000'000, 4'500, 2'500'000, 604'800),
    noRow(1, -1),
    // Barracks: level 0 trains nothing and costs 200.
    rowWith(5, 0, "maxtropa", 0, 250, 200, 10),
    rowWith(5, 1, "maxtropa", 20, 250, 1'000, 10),
    rowWith(5, 10, "maxtropa", 75, 730, 3'000'000, 518'400),
    rowWith(5, 12, "maxtropa", 85, 900, 5'000'000, 864'000),
    rowWith(5, 30, "maxtropa", 85, 900, 5'000'000, 864'000),
    // Without a capacity.
    row(6, 0, 1'500, 1'000, 10),
    row(6, 4, 2'100, 150'000, 86'400),
    row(6, 11, 6'800, 10'000'000, 1'209'600),
    noRow(6, 12),
    noRow(6, 50),
    row(7, 1, 250, 250, 300),
    row(7, 7, 400, 2'250'000, 432'000),
    row(7, 8, 500, 6'750'000, 864'000),
    row(7, 20, 500, 6'750'000, 864'000),
    row(8, 2, 600, 1'000, 1'800),
    row(8, 11, 2'100, 3'200'000, 172'800),
    row(8, 12, 2'500, 6'400'000, 604'800),
    row(8, 13, 2'500, 6'400'000, 604'800),
    row(9, 0, 600, 1'000, 60),
    row(9, 7, 1'600, 360'000, 172'800),
    row(9, 8, 850, 720'000, 259'200),
    row(9, 9, 900, 1'000'000, 345'600),
    row(9, 15, 900, 1'000'000, 345'600),
    row(10, 0, 600, 180'000, 43'200),
    row(10, 8, 1'680, 5'200'000, 864'000),
    row(10, 9, 2'000, 9'200'000, 1'036'800),
    row(10, 10, 2'000, 9'200'000, 1'036'800),
    row(11, 1, 4'000, 8'000'000, 864'000),
    row(11, 2, 4'400, 10'000'000, 1'209'600),
    row(11, 5, 4'400, 10'000'000, 1'209'600),
    row(12, 3, 660, 1'500'000, 432'000),
    row(12, 9, 900, 8'000'000, 1'209'600),
    row(12, 100, 900, 8'000'000, 1'209'600),
    row(13, 0, 800, 1'000'000, 18'000),
    row(13, 8, 1'170, 5'000'000, 864'000),
    row(13, 9, 1'230, 8'000'000, 1'036'800),
    row(13, 12, 1'230, 8'000'000, 1'036'800),
    // Category 20 has no hit points.
    row(20, 0, kNo, 400, 900),
    row(20, 2, kNo, 1'000, 900),
    row(20, 3, kNo, 10'000, 7'200),
    row(20, 6, kNo, 1'500'000, 172'800),
    row(20, 10, kNo, 1'500'000, 172'800),
    // A number no table has.
    noRow(3, 1),
    noRow(0, 1),
};

class PrefeituraRows : public ::testing::TestWithParam<LevelRowCase> {};

TEST_P(PrefeituraRows, WritesTheRowOfItsCategoryAndLevelUnderItsId) {
  const LevelRowCase& c = GetParam();
  // The id must match the 30 used for "tempobuild" below. It also shows that keys are built from
  // the id and not from the category: category 5 at level 1 must write "maxtropa30" = 20.
  PrefeituraGame g(/*tipo=*/30, c.categoria, c.level);
  // Running past one second would let the level check raise levels 0 and -1 to 1, and those cases
  // would then see the wrong row.
  g.game.step(2);  // well before the level check

  for (const char* prefix : kCapacityPrefixes) {
    // For the one prefix that belongs to the category, the row's number is expected. For the
    // others nothing may be written, so a case without a prefix expects three missing keys.
    const bool ours = c.capacityPrefix && std::string(prefix) == c.capacityPrefix;
    EXPECT_EQ(g.written(prefix), ours ? c.capacity : std::nullopt) << prefix;
  }
  EXPECT_EQ(g.written("hitpoint"), c.hitpoint);
  EXPECT_EQ(g.written("custoevolucao"), c.custoevolucao);
  platform::PrefsStore& prefs = g.game.prefs;
  const platform::PrefKey tempobuild = prefs.key(key("tempobuild", 30));
  if (c.tempobuild) {
    // The type is checked apart from the value, so that a change to an integer entry is noticed
    // even if the number stays the same.
    EXPECT_EQ(prefs.type(tempobuild), platform::PrefType::Float);
    EXPECT_FLOAT_EQ(prefs.getFloat(tempobuild), *c.tempobuild);
  } else {
    EXPECT_FALSE(prefs.has(tempobuild));
  }
  // The price copy and its label follow the row.
  EXPECT_EQ(g.building().custoevolucao, c.custoevolucao.value_or(0));
  EXPECT_EQ(g.game.component<engine::UiText>("Price").text,
            std::to_string(c.custoevolucao.value_or(0)));
}

INSTANTIATE_TEST_SUITE_P(Categories, PrefeituraRows, ::testing::ValuesIn(kLevelRows),
                         [](const auto& info) {
                           const LevelRowCase& c = info.param;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so a minus sign is spelled out: category 1 at level -1 becomes
                           // "Category1LevelMinus1". Names must also be unique, so a category and
                           // level pair may appear only once in the table.
                           return "Category" + std::to_string(c.categoria) + "Level" +
                                  (c.level < 0 ? "Minus" + std::to_string(-c.level)
                                               : std::to_string(c.level));
                         });

TEST(PrefeituraTable, Category9HitPointsPeakAtLevel7) {
  PrefeituraGame g(44, 9, 1);
  std::vector<int> hitpoints;
  for (int level = 1; level <= 9; ++level) {
    g.game.prefs.setInt(key("nivel", 44), level);
    // Two frames are needed for each level: the first reads the new level, and the second writes
    // its row. With a single frame, each entry would hold the hit points of the level before.
    g.game.step(2);
    hitpoints.push_back(g.i("hitpoint"));
  }
  // The entries are for levels 1 to 9 in order, so 1'600 belongs to level 7, and level 8 falls
  // back to 850.
  EXPECT_EQ(hitpoints, (std::vector<int>{600, 630, 660, 690, 730, 770, 1'600, 850, 900}));
}

// The row cases start at level 12 with an empty save and find no keys. Here the keys already
// exist, and having no row means they are neither cleared nor replaced.
TEST(PrefeituraTable, Category6AboveLevel11KeepsWhatLevel11Wrote) {
  PrefeituraGame g(45, 6, 11);
  g.game.step(2);
  g.game.prefs.setInt(key("nivel", 45), 12);
  g.game.step(5);
  // This proves that the building did read level 12, so the old numbers below are not just the
  // result of a level it had not noticed yet.
  EXPECT_EQ(g.building().nivel, 12);
  EXPECT_EQ(g.i("hitpoint"), 6'800);
  EXPECT_EQ(g.i("custoevolucao"), 10'000'000);
  EXPECT_FLOAT_EQ(g.game.f(key("tempobuild", 45)), 1'209'600.0f);
}

// ---- the frame ----------------------------------------------------------------------------

TEST(PrefeituraFrame, TheRowAndTheLabelsFollowTheLevelOneFrameLate) {
  // A frame writes the row and labels from the level the building already holds, and only then
  // reads the saved level again. Going from 2 to 3, the first frame sets the field to 3 but still
  // writes 3'000, and the second writes 6'000. Swapping those steps would break the checks in
  // between.
  PrefeituraGame g(20, 1, 2);
  g.game.step();
  EXPECT_EQ(g.i("maxgold"), 3'000);
  EXPECT_EQ(g.label("Level 1"), "Level 2");
  EXPECT_EQ(g.label("Level 2"), "Level 2");
  EXPECT_EQ(g.label("Name 1"), "Storage");
  EXPECT_EQ(g.label("Name 2"), "Storage");
  EXPECT_EQ(g.game.component<engine::UiText>("Price").text, "1500");

  g.game.prefs.setInt(key("nivel", 20), 3);
  g.game.step();
  EXPECT_EQ(g.building().nivel, 3);
  EXPECT_EQ(g.i("maxgold"), 3'000);  // written with the level read the frame before
  EXPECT_EQ(g.label("Level 1"), "Level 2");
  g.game.step();
  EXPECT_EQ(g.i("maxgold"), 6'000);
  EXPECT_EQ(g.i("custoevolucao"), 3'000);
  EXPECT_EQ(g.label("Level 1"), "Level 3");
  EXPECT_EQ(g.game.component<engine::UiText>("Price").text, "3000");
}

// The values are saved after the load and before the first frame, so a single frame must be enough
// to copy them all.
TEST(PrefeituraFrame, CopiesTheSaveIntoItsFields) {
  PrefeituraGame g(25, 2, 4);
  platform::PrefsStore& prefs = g.game.prefs;
  prefs.setInt("moeda", 1'234);
  prefs.setInt("elixir", 5'678);
  prefs.setInt("building", 7);
  prefs.setInt(key("build", 25), 2);
  prefs.setInt("construtor1", 1);
  prefs.setInt("construtor2", 1);
  prefs.setInt("builder2", 1);
  g.game.step();
  const village::prefeitura& b = g.building();
  EXPECT_EQ(b.moeda, 1'234);
  EXPECT_EQ(b.elixir, 5'678);
  EXPECT_EQ(b.building1, 7);
  EXPECT_EQ(b.build, 2);
  EXPECT_EQ(b.nivel, 4);
  // The test never stores this number. It is the cost in the category 2 row for level 4, which the
  // building writes and reads back within the same frame.
  EXPECT_EQ(b.custoevolucao, 6'000);
  EXPECT_EQ(b.construtor1, 1);
  EXPECT_EQ(b.construtor2, 1);
  // This and "builder1" were never saved, so a missing key has to read as 0.
  EXPECT_EQ(b.construtor3, 0);
  EXPECT_EQ(b.builder1, 0);
  EXPECT_EQ(b.builder2, 1);
}

TEST(PrefeituraFrame, TouchSelectsTheBuilding) {
  PrefeituraGame g(40, 5, 1);
  // The first frame writes the building's row, so those keys are already in the snapshot and
  // cannot be mistaken for an effect of the touch.
  g.game.step();
  const auto before = producer_test::snapshot(g.game.prefs);
  g.game.tap("Building");
  // The whole save is compared, not only the key of interest: the tap may set "building" to this
  // building's id, 40, and change nothing else.
  auto expected = before;
  expected["building"] = "i:40";
  EXPECT_EQ(producer_test::snapshot(g.game.prefs), expected);
}

// ---- the level check one second after the start -------------------------------------------

struct LevelCheckCase {
  const char* name;
  // Saved before the scene loads. Zero and negative levels are the ones the check has to correct.
  int startLevel;
  int after;  // "nivel"+id one second after the start
};

void PrintTo(const LevelCheckCase& c, std::ostream* os) {
  *os << c.name;
}

const LevelCheckCase kLevelChecks[] = {
    {"NeverBuilt", 0, 1},
    {"Negative", -3, 1},
    {"AlreadyLevel1", 1, 1},
    {"Level4", 4, 4},
};

class PrefeituraLevelCheck : public ::testing::TestWithParam<LevelCheckCase> {};

TEST_P(PrefeituraLevelCheck, RaisesALevelOfZeroOrBelowToOneAfterASecond) {
  const LevelCheckCase& c = GetParam();
  PrefeituraGame g(41, 5, c.startLevel);
  // The two runs stand on either side of the one-second mark: at 0.9 s the level must be
  // untouched, and at 1.1 s the check must have happened.
  g.game.run(0.9);
  EXPECT_EQ(g.i("nivel"), c.startLevel);
  g.game.run(0.2);
  EXPECT_EQ(g.i("nivel"), c.after);
  // The row follows the level one frame late, so the raised level needs these frames before its
  // capacity shows.
  g.game.step(2);
  // The barracks writes the row of its level from then on (level 1 trains 20, level 4 35).
  EXPECT_EQ(g.i("maxtropa"), c.after == 1 ? 20 : 35);
}

INSTANTIATE_TEST_SUITE_P(Prefeitura, PrefeituraLevelCheck, ::testing::ValuesIn(kLevelChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefeituraLevelCheckOnce, ALevelLoweredLaterIsLeftAlone) {
  PrefeituraGame g(42, 5, 2);
  // By 1.5 s the start-up check has passed, and it left level 2 as it was.
  g.game.run(1.5);
  g.game.prefs.setInt(key("nivel", 42), 0);
  // Three more seconds would be enough for a check that repeated every second to raise the level
  // again.
  g.game.run(3.0);
  EXPECT_EQ(g.i("nivel"), 0);  // the check runs once, at the start
  // The frame still follows the lowered level: the barracks goes back to its level 0 row, with a
  // capacity of 0 and a cost of 200.
  EXPECT_EQ(g.i("maxtropa"), 0);
  EXPECT_EQ(g.i("custoevolucao"), 200);
}

}  // namespace
