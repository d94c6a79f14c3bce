// The key catalogue: numbered key names, catalogue types and the building-id table.
#include <gtest/gtest.h>

#include <map>

#include "state/save_keys.h"

namespace {

using platform::PrefType;
using state::SaveKeys;

// Pins down the names and types under which the game saves its values, and the id range of each
// kind of building. The key tests go both ways: from a family and a number to a name, and from a
// name back to its type. The building tests do the same between ids and kinds, then fix the exact
// borders. A changed name or border would make existing saves read differently, so the expected
// values are spelled out here and not computed.
TEST(SaveKeys, NumberedKeysArePrefixAndDecimalNumberWithoutSeparator) {
  struct Case {
    std::string built, expected;
  };
  const Case cases[] = {
      {SaveKeys::nivel(20), "nivel20"},
      {SaveKeys::casax(100), "casax100"},
      {SaveKeys::tempobuild(8), "tempobuild8"},
      {SaveKeys::tropa(0), "tropa0"},
      {SaveKeys::tempoheroblock(11), "tempoheroblock11"},
      {SaveKeys::estrela1(12), "estrela112"},
      {SaveKeys::estrela1(0), "estrela10"},
      {SaveKeys::saque_moedaLevel(13), "saque_moeda13"},
      {SaveKeys::maxgoldStorage(20), "maxgold20"},
      {SaveKeys::buildingCopy(15), "building15"},
      {SaveKeys::builder(5), "builder5"},
      {SaveKeys::unbiasedTimer(1), "unbiasedTimer1"},
      {SaveKeys::novotempo(3), "novotempo3"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(SaveKeys, InternedNumberedKeyIsTheSameKeyAsItsName) {
  platform::PrefsStore prefs;
  prefs.setInt("nivel20", 3);
  // Written by name and read through the interned key, so both must reach the same entry.
  EXPECT_EQ(prefs.getInt(SaveKeys::nivel.intern(prefs, 20)), 3);
  EXPECT_EQ(prefs.getInt(SaveKeys::moeda), 0) << "a fixed key converts to its name";
}

TEST(SaveKeys, TypeOfKnowsFixedKeysAndNumberedFamilies) {
  // Several names share a beginning, so a plain prefix match is not enough: "maxgoldprod3" must
  // not be taken for "maxgold" with a bad number, and "building" is a key both with and without
  // one.
  const std::map<std::string, std::optional<PrefType>> cases = {
      {"moeda", PrefType::Int},
      {"tutorial1", PrefType::Int},
      {"usuario", PrefType::String},
      {"landingpage", PrefType::String},
      {"camMoveSpeed", PrefType::Float},
      {"building", PrefType::Int},
      {"building15", PrefType::Int},
      {"maxgold", PrefType::Int},
      {"maxgold20", PrefType::Int},
      {"maxgoldprod3", PrefType::Int},
      {"tempoheroblock0", PrefType::Float},
      {"tempobuild100", PrefType::Float},
      {"casaz24", PrefType::Float},
      {"unbiasedTimer7", PrefType::String},
      {"novotempo11", PrefType::String},
      {"builder1", PrefType::Int},
      {"estrela112", PrefType::Int},
      {"saque_elixir0", PrefType::Int},
      // Not keys of the catalogue: no number, a sign, trailing text, other modes' keys.
      {"nivel", std::nullopt},
      {"nivel-1", std::nullopt},
      {"nivel2x", std::nullopt},
      {"casa1", std::nullopt},
      {"GAME_CHARACTER", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [key, type] : cases) EXPECT_EQ(SaveKeys::typeOf(key), type) << key;
}

TEST(BuildingIds, EveryIdFrom1To100BelongsToExactlyTheKindWhoseRangeHoldsIt) {
  int used = 0;
  // Runs past both ends so that ids just outside the table are tried too.
  for (int id = -1; id <= 101; ++id) {
    std::optional<state::BuildingKind> kind = state::kindOf(id);
    int owners = 0;
    for (const state::BuildingIds& row : state::kBuildingIds) {
      if (row.ids.contains(id)) ++owners;
    }
    EXPECT_LE(owners, 1) << id;
    // kindOf must agree with a direct count over the table: a kind when one row holds the id,
    // nothing when none does.
    EXPECT_EQ(kind.has_value(), owners == 1) << id;
    if (kind) {
      EXPECT_TRUE(state::idsOf(*kind).contains(id)) << id;
      ++used;
    }
  }
  // 100 ids less 24 and the eight from 92 to 99 leave 91.
  EXPECT_EQ(used, 91) << "ids 1..100 without 24 and 92..99";
  for (int unused : {0, 24, 92, 95, 99, 101}) EXPECT_FALSE(state::isBuildingId(unused)) << unused;
}

TEST(BuildingIds, KindBoundariesAndCounts) {
  using K = state::BuildingKind;
  // Both ends are inclusive, so count is last - first + 1: 20 to 23 gives 4. The counts add up to
  // the 91 used ids of the test above.
  struct Case {
    K kind;
    int first, last, count;
  };
  const Case cases[] = {
      {K::GoldMine, 1, 7, 7},      {K::ElixirCollector, 8, 14, 7}, {K::BuilderHut, 15, 19, 5},
      {K::GoldStorage, 20, 23, 4}, {K::ElixirStorage, 25, 28, 4},  {K::Cannon, 29, 35, 7},
      {K::ArmyCamp, 36, 39, 4},    {K::Barracks, 40, 43, 4},       {K::SuperCannon, 44, 48, 5},
      {K::DragonFire, 49, 50, 2},  {K::AirDefence, 51, 54, 4},     {K::SuperDefence, 55, 60, 6},
      {K::ArcherTower, 61, 63, 3}, {K::Tesla, 64, 67, 4},          {K::Tower, 68, 74, 7},
      {K::WizardTower, 75, 78, 4}, {K::Bomb, 79, 86, 8},           {K::MultiBomb, 87, 91, 5},
      {K::TownHall, 100, 100, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(state::kindOf(c.first), c.kind) << state::nameOf(c.kind);
    EXPECT_EQ(state::kindOf(c.last), c.kind) << state::nameOf(c.kind);
    EXPECT_EQ(state::idsOf(c.kind).count(), c.count) << state::nameOf(c.kind);
  }
}

}  // namespace
