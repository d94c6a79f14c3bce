// The selected-building bar's titles: one prefix per range of building ids, the builder's
// huts without a level, ids outside the table without a title; and the bar in the HUD.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "village/manager/building_titles.h"
#include "village_manager/hud_prefab.h"

namespace {

using testing_support::GameHarness;
using village::buildingTitle;

// Ids from first to last, both included, share one title. The name only labels the test case, and
// the prefix stops right before the level number.
struct TitleRange {
  int first, last;
  const char* prefix;  // nullptr: the whole title is "Builder's Hut"
  const char* name;
};
void PrintTo(const TitleRange& r, std::ostream* os) {
  *os << r.name << " " << r.first << "-" << r.last;
}

// The titles as the village shows them.
const TitleRange kRanges[] = {
    {1, 7, "Gold Mine (Level ", "GoldMine"},
    {8, 14, "Elixir Collector (Level ", "ElixirCollector"},
    {15, 19, nullptr, "BuildersHut"},
    {20, 24, "Gold Storage (Level ", "GoldStorage"},
    {25, 28, "Elixir Storage (Level ", "ElixirStorage"},
    {29, 35, "Cannon (Level ", "Cannon"},
    {36, 39, "Army Camp (Level ", "ArmyCamp"},
    {40, 43, "Barrack (Level ", "Barrack"},
    {44, 48, "Super Cannon (Level ", "SuperCannon"},
    {49, 50, "Dragon Fire (Level ", "DragonFire"},
    {51, 54, "Air Defense (Level ", "AirDefense"},
    {55, 60, "Super Defense (Level ", "SuperDefense"},
    {61, 63, "Archer Tower (Level ", "ArcherTower"},
    {64, 67, "Tesla (Level ", "Tesla"},
    {68, 74, "Tower (Level ", "Tower"},
    {75, 78, "Wizard Tower (Level ", "WizardTower"},
    {79, 86, "Bomb (Level ", "Bomb"},
    {87, 91, "Multi Bomb (Level ", "MultiBomb"},
    {100, 100, "Town Hall (Level ", "TownHall"},
};

class TitleRanges : public ::testing::TestWithParam<TitleRange> {};

TEST_P(TitleRanges, EveryIdOfTheRangeReadsItsTitleWithTheLevel) {
  const TitleRange& r = GetParam();
  // Walks the whole range including its last id, so Town Hall (100 to 100) is checked once for
  // each level.
  for (int id = r.first; id <= r.last; ++id) {
    for (int level : {0, 1, 3, 12}) {
      // A prefix is completed with the level and a closing bracket: "Cannon (Level " with 12 gives
      // "Cannon (Level 12)". Level 0 is written out like any other. Huts have no prefix, and the
      // level must leave their title unchanged.
      std::string expected =
          r.prefix ? r.prefix + std::to_string(level) + ")" : std::string("Builder's Hut");
      EXPECT_EQ(buildingTitle(id, level), expected) << "id " << id << " level " << level;
    }
  }
}

// The label becomes part of the test name, which must be unique and free of spaces, so the prefix
// cannot be used for it.
INSTANTIATE_TEST_SUITE_P(Village, TitleRanges, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildingTitles, IdsOutsideTheTableHaveNoTitle) {
  // The ids sit at the edges of the table: 0 is just below the first range, 92 and 99 bound the
  // gap before 100, and 101 is just past the end. The result is no value at all, not an empty
  // string, so a caller can tell when to keep its old text.
  for (int id : {-1, 0, 92, 95, 99, 101, 1000}) {
    EXPECT_EQ(buildingTitle(id, 3), std::nullopt) << "id " << id;
  }
}

// ---- the bar in the HUD ----------------------------------------------------------------------

const std::string kBar = hud_test::kHud + "/Selected Building";
// The bar for construction states 0 and 1; state 2 uses the other one. Both have a child called
// Title.
const std::string kBar2 = hud_test::kHud + "/Selected Building (Under Construction)";

TEST(SelectedBuildingBar, BothTitlesFollowTheSelectedBuilding) {
  GameHarness g;
  hud_test::loadHud(g);
  // Marks a building as selected. Without this key set to 1 the titles are not updated.
  g.prefs.setInt("blockmove", 1);
  // The hut has level 7 to show that its title drops the level, while the other rows carry theirs.
  struct Case {
    int id, level;
    const char* title;
  } cases[] = {{3, 3, "Gold Mine (Level 3)"},
               {18, 7, "Builder's Hut"},
               {24, 2, "Gold Storage (Level 2)"},
               {100, 5, "Town Hall (Level 5)"}};
  for (const Case& c : cases) {
    g.prefs.setInt("building", c.id);
    g.prefs.setInt("nivel" + std::to_string(c.id), c.level);
    g.step();
    // No construction state is stored, and both titles are read whichever bar is visible, so a
    // hidden bar must be kept up to date too.
    EXPECT_EQ(hud_test::text(g, kBar + "/Title"), c.title);
    EXPECT_EQ(hud_test::text(g, kBar2 + "/Title"), c.title);
  }
  // An id without a title keeps what the bar said last.
  g.prefs.setInt("building", 95);
  g.step();
  EXPECT_EQ(hud_test::text(g, kBar + "/Title"), "Town Hall (Level 5)");
  EXPECT_EQ(hud_test::text(g, kBar2 + "/Title"), "Town Hall (Level 5)");
}

TEST(SelectedBuildingBar, TheConstructionStateChoosesTheBar) {
  GameHarness g;
  hud_test::loadHud(g);
  g.prefs.setInt("blockmove", 1);
  g.prefs.setInt("building", 9);
  struct Case {
    int build;
    bool completedBar, otherBar;
  } cases[] = {{2, true, false}, {0, false, true}, {2, true, false}, {1, false, true}};
  // The rows return to state 2 between 0 and 1, so each of those two has to switch the bars itself
  // and cannot pass on what the row before left.
  for (const Case& c : cases) {
    g.prefs.setInt("build9", c.build);
    g.step();
    EXPECT_EQ(hud_test::shown(g, kBar), c.completedBar) << "build " << c.build;
    EXPECT_EQ(hud_test::shown(g, kBar2), c.otherBar) << "build " << c.build;
  }
  // Any other state leaves both bars as they were.
  g.prefs.setInt("build9", 7);
  // State 7 follows state 1, so the bar that stays visible is the one for unfinished buildings.
  g.step();
  EXPECT_FALSE(hud_test::shown(g, kBar));
  EXPECT_TRUE(hud_test::shown(g, kBar2));
  // Nothing selected: both hidden, whatever the state.
  g.prefs.setInt("build9", 2);
  // State 2 would show the completed bar, so finding both hidden proves that the missing selection
  // takes precedence.
  g.prefs.setInt("blockmove", 0);
  g.step();
  EXPECT_FALSE(hud_test::shown(g, kBar));
  EXPECT_FALSE(hud_test::shown(g, kBar2));
}

// Id 3 and level 4 would give "Gold Mine (Level 4)". With "blockmove" at 0 the title must still be
// empty after three frames, as it was when the HUD loaded.
TEST(SelectedBuildingBar, WithoutASelectionTheTitleIsNotTouched) {
  GameHarness g;
  hud_test::loadHud(g);
  g.prefs.setInt("blockmove", 0);
  g.prefs.setInt("building", 3);
  g.prefs.setInt("nivel3", 4);
  g.step(3);
  EXPECT_EQ(hud_test::text(g, kBar + "/Title"), "");
}

}  // namespace
