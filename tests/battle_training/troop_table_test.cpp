// The shared troop table (assets/tables/troops.json), which names and colours the kinds on
// every screen, agrees with the prices, housing and training times the game code applies, and
// names the battle template of each kind as the battle shows it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "battle/common/troop_kinds.h"
#include "engine/data/assets.h"
#include "state/building_ids.h"

namespace {

nlohmann::json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(TroopTable, AgreesWithTheCodeAndTheBattleTemplates) {
  const auto root = engine::Assets::defaultRoot();
  const nlohmann::json kinds = readJson(root / "tables" / "troops.json")["kinds"];
  ASSERT_EQ(kinds.size(), 12u);
  for (int k = 0; k < 12; ++k) {
    const nlohmann::json& row = kinds[static_cast<std::size_t>(k)];
    SCOPED_TRACE(row.dump());
    EXPECT_EQ(row["kind"], k);
    EXPECT_EQ(row["elixir"], battle::troopKind(k).elixirCost);
    EXPECT_EQ(row["housing"], battle::troopKind(k).housing);
    EXPECT_EQ(row["seconds"].get<float>(), state::kTrainingTimes[static_cast<std::size_t>(k)]);
    const nlohmann::json unit =
        readJson(root / "prefabs" / "units" / (row["unit"].get<std::string>() + ".json"));
    EXPECT_EQ(unit["overrides"]["name"], row["name"]) << "the battle calls the kind the same";
  }
}

}  // namespace
