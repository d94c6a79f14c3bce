// The limits manager: limit keys by town-hall level and slot visibility by the counters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/game_harness.h"
#include "village/catalogue/gerenciarbuilding.h"

namespace {

using testing_support::GameHarness;

// Limits as the game design gives them, one town-hall level per row.
const char* const kLimitKeys[18] = {"maxtotalmine",      "maxtotalcollector", "maxtotalgstorage",
                                    "maxtotalestorage",  "maxtotalbarrack",   "maxtotalcamp",
                                    "maxtotalcannon",    "maxtotalcannon2",   "maxtotalbomb",
                                    "maxtotalmultibomb", "maxtotalmuro",      "maxtotaldragao",
                                    "maxtotalarcher",    "maxtotaltesla",     "maxtotalwizard",
                                    "maxtotalair",       "maxtotaltower",     "maxtotalair2"};
// clang-format off
const int kLimitsByLevel[10][18] = {
    // mine coll gst est bar camp can can2 bomb mb muro drag arch tesla wiz air tower air2
    {1, 1, 1, 1, 1, 1, 2, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0},   // level 1
    {2, 2, 1, 1, 2, 2, 2, 0, 0, 0,  25, 0, 0, 0, 0, 0, 1, 0},   // level 2
    {3, 3, 2, 2, 2, 2, 2, 0, 2, 0,  50, 0, 0, 0, 0, 0, 1, 0},   // level 3
    {4, 4, 2, 2, 3, 3, 2, 1, 2, 0,  75, 0, 0, 0, 0, 1, 2, 0},   // level 4
    {5, 5, 2, 2, 3, 3, 3, 1, 4, 0, 100, 0, 0, 0, 1, 1, 3, 0},   // level 5
    {6, 6, 2, 2, 3, 3, 3, 2, 4, 1, 125, 0, 0, 0, 2, 1, 3, 2},   // level 6
    {6, 6, 2, 2, 4, 4, 5, 3, 6, 2, 175, 0, 0, 2, 2, 2, 4, 3},   // level 7
    {6, 6, 3, 3, 4, 4, 5, 3, 6, 3, 225, 0, 1, 3, 3, 3, 5, 4},   // level 8
    {6, 6, 4, 4, 4, 4, 6, 4, 7, 4, 250, 1, 2, 4, 4, 4, 6, 5},   // level 9
    {7, 7, 4, 4, 4, 4, 7, 5, 8, 5, 275, 2, 3, 4, 4, 4, 7, 6},   // level 10
};
// clang-format on

/// One group of slots in the test village: the field that lists them, the counter that
/// shows them, how many there are and whether the kind's first slot always stands.
struct Group {
  const char* name;  // test-name part
  const char* field;
  const char* counter;
  int slots;
  bool firstAlwaysStands;
};
const Group kGroups[] = {
    {"GoldMines", "slotsmine", "mine", 7, true},
    {"ElixirCollectors", "slotscollector", "collector", 7, false},
    {"BuilderHuts", "slotshut", "hut", 5, true},
    {"BuilderFigures", "buildershut", "hut", 5, true},
    {"GoldStorages", "slotsgstorage", "gstorage", 4, false},
    {"ElixirStorages", "slotsestorage", "estorage", 4, false},
    {"ArmyCamps", "slotscamp", "camp", 4, true},
    {"Barracks", "slotsbarrack", "barrack", 4, false},
    {"Cannons", "slotscannon", "wp_cannon", 7, false},
    {"SuperCannons", "slotscannon2", "wp_cannon2", 5, false},
    {"DragonFires", "slotsdragao", "wp_dragao", 2, false},
    {"AirDefenses", "slotsair", "wp_air", 4, false},
    {"SuperDefenses", "slotsair2", "wp_air2", 6, false},
    {"ArcherTowers", "slotsarcher", "wp_archer", 3, false},
    {"Teslas", "slotstesla", "wp_tesla", 4, false},
    {"Towers", "slotstower", "wp_tower", 7, false},
    {"WizardTowers", "slotswizard", "wp_wizard", 4, false},
    {"Bombs", "slotsbomb", "wp_bomb", 8, false},
    {"MultiBombs", "slotsmultibomb", "wp_multibomb", 5, false},
};

void PrintTo(const Group& g, std::ostream* os) {
  *os << g.name << " (" << g.counter << ", " << g.slots << " slots)";
}

std::string slotName(const Group& g, int k) {
  return std::string(g.field) + " " + std::to_string(k);
}

/// A village of empty slot objects (all hidden but the always-standing first ones) and the
/// limits manager listing them.
std::string villageScene() {
  std::string objects, fields;
  for (const Group& g : kGroups) {
    std::string list;
    for (int k = 1; k <= g.slots; ++k) {
      bool stands = g.firstAlwaysStands && k == 1;
      objects += "{\"name\": \"" + slotName(g, k) +
                 "\", \"active\": " + (stands ? "true" : "false") + "},";
      if (stands) continue;  // the manager does not list a slot that always stands
      if (!list.empty()) list += ",";
      list += "\"@/" + slotName(g, k) + "\"";
    }
    fields += ", \"" + std::string(g.field) + "\": [" + list + "]";
  }
  return "{\"objects\": [" + objects +
         "{\"name\": \"Limits\", \"components\": [{\"type\": \"gerenciarbuilding\"" + fields +
         "}]}]}";
}

bool shown(GameHarness& g, const std::string& name) {
  engine::GameObject* o = g.engine.scene().findByPath("/" + name);
  return o && o->activeSelf();
}

class LimitsAtTownHallLevel : public testing::TestWithParam<int> {};

TEST_P(LimitsAtTownHallLevel, EveryLimitKeyIsWrittenFromTheTable) {
  const int level = GetParam();
  GameHarness g;
  g.loadJson(villageScene());
  g.prefs.setInt("nivel100", level);
  g.step();
  for (int k = 0; k < 18; ++k) {
    EXPECT_EQ(g.i(kLimitKeys[k]), kLimitsByLevel[level - 1][k]) << kLimitKeys[k];
  }
  EXPECT_EQ(g.component<village::gerenciarbuilding>("Limits").townhall, level);
}

INSTANTIATE_TEST_SUITE_P(BuildingLimits, LimitsAtTownHallLevel, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& info) {
                           return "TownHallLevel" + std::to_string(info.param);
                         });

TEST(BuildingLimits, TheLimitsFollowTheTownHallAsItRisesAndFalls) {
  GameHarness g;
  g.loadJson(villageScene());
  for (int level : {1, 2, 5, 10, 3}) {
    g.prefs.setInt("nivel100", level);
    g.step();
    for (int k = 0; k < 18; ++k) {
      EXPECT_EQ(g.i(kLimitKeys[k]), kLimitsByLevel[level - 1][k])
          << kLimitKeys[k] << " at town-hall level " << level;
    }
  }
}

TEST(BuildingLimits, ATownHallLevelOutsideTheTableKeepsTheLastLimits) {
  GameHarness g;
  g.loadJson(villageScene());
  g.step();
  for (const char* key : kLimitKeys) EXPECT_EQ(g.i(key), 0) << "no limits before a town hall";
  g.prefs.setInt("nivel100", 7);
  g.step();
  for (int level : {0, 11, 25, -1}) {
    g.prefs.setInt("nivel100", level);
    g.step();
    for (int k = 0; k < 18; ++k) {
      EXPECT_EQ(g.i(kLimitKeys[k]), kLimitsByLevel[6][k]) << kLimitKeys[k] << " at " << level;
    }
  }
}

class SlotsOfKind : public testing::TestWithParam<Group> {};

TEST_P(SlotsOfKind, SlotKIsShownExactlyWhenItsCounterReachesK) {
  const Group& grp = GetParam();
  GameHarness g;
  g.loadJson(villageScene());
  for (int count : {0, 1, 3, 8, 2, 0}) {  // rising and dropping again
    g.prefs.setInt(grp.counter, count);
    g.step();
    for (int k = 1; k <= grp.slots; ++k) {
      bool expected = count >= k || (grp.firstAlwaysStands && k == 1);
      EXPECT_EQ(shown(g, slotName(grp, k)), expected)
          << slotName(grp, k) << " with " << grp.counter << " = " << count;
    }
  }
}

TEST(BuildingLimits, EachCounterShowsOnlyItsOwnKind) {
  GameHarness g;
  g.loadJson(villageScene());
  for (const Group& raised : kGroups) {
    for (const Group& grp : kGroups) g.prefs.setInt(grp.counter, 0);
    g.prefs.setInt(raised.counter, 2);
    g.step();
    for (const Group& grp : kGroups) {
      bool sameCounter = std::string(grp.counter) == raised.counter;
      EXPECT_EQ(shown(g, slotName(grp, 2)), sameCounter)
          << slotName(grp, 2) << " with only " << raised.counter << " = 2";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BuildingLimits, SlotsOfKind, testing::ValuesIn(kGroups),
                         [](const testing::TestParamInfo<Group>& info) {
                           return std::string(info.param.name);
                         });

TEST(BuildingLimits, CountersAreMirroredAndWallsAreNeverRead) {
  GameHarness g;
  g.loadJson(villageScene());
  g.prefs.setInt("wp_cannon", 3);
  g.prefs.setInt("mine", 2);
  g.prefs.setInt("wp_tesla", 4);
  g.prefs.setInt("wp_muro", 40);
  g.prefs.setInt("nivel100", 5);
  g.step();
  auto& m = g.component<village::gerenciarbuilding>("Limits");
  EXPECT_EQ(m.canon, 3);
  EXPECT_EQ(m.mine, 2);
  EXPECT_EQ(m.wp_tesla, 4);
  EXPECT_EQ(m.wp_muro, 0);
  EXPECT_EQ(m.townhall, 5);
}

TEST(BuildingLimits, EconomySlotsAreRightBeforeTheFirstUpdate) {
  // A slot listed before the manager starts hidden; the manager's start shows it, so the
  // slot's own components start in the very first frame.
  GameHarness g;
  g.prefs.setInt("mine", 2);
  g.prefs.setInt("wp_cannon", 1);
  g.loadJson(villageScene());
  auto& m = g.component<village::gerenciarbuilding>("Limits");
  m.start();  // what the first frame does before any update
  EXPECT_TRUE(shown(g, "slotsmine 2"));
  EXPECT_FALSE(shown(g, "slotscannon 1")) << "defence slots wait for the first update";
}

}  // namespace
