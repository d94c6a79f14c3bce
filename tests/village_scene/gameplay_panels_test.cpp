// Every kind's first slot in the "gameplay" scene gets built once bought, and the upgrade
// control of its panel starts an upgrade paid in the kind's currency.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui.h"
#include "village_scene.h"

namespace village_scene {
namespace {

/// Kinds whose upgrade is paid in elixir; every other kind pays gold.
bool paysElixir(const Kind& k) {
  static const std::set<std::string> elixir = {"Gold Mine", "Gold Storage", "Army Camp", "Barrack"};
  return elixir.count(k.name) > 0;
}

std::vector<Kind> upgradableKinds() {
  std::vector<Kind> out;
  for (const Kind& k : kinds()) {
    if (std::string(k.component) != "temhut") out.push_back(k);  // huts are not upgraded
  }
  return out;
}

class UpgradeOfKind : public testing::TestWithParam<Kind> {};

TEST_P(UpgradeOfKind, TheFirstSlotIsBuiltAndItsPanelUpgradesIt) {
  const Kind& kind = GetParam();
  const int id = kind.ids[0];
  const std::string slot = slotPath(kind, id);
  const std::string currency = paysElixir(kind) ? "elixir" : "moeda";
  const std::string other = paysElixir(kind) ? "moeda" : "elixir";
  GameHarness g;
  writeNewGame(g);
  g.prefs.setInt("moeda", 50'000'000);
  g.prefs.setInt("elixir", 50'000'000);
  if (*kind.counter) g.prefs.setInt(kind.counter, 1);  // bought
  ASSERT_TRUE(g.load("gameplay"));
  g.run(1.5);
  ASSERT_TRUE(shown(g, slot));
  g.trusted.advanceSeconds(2'000'000.0);  // longer than any kind's first construction
  g.step(3);
  ASSERT_EQ(g.i("build" + std::to_string(id)), 2) << "built";
  const int level = g.i("nivel" + std::to_string(id));
  EXPECT_GE(level, 1);
  EXPECT_TRUE(shown(g, slot + "/Model"));
  EXPECT_FALSE(shown(g, slot + "/Scaffold"));

  // A producer's tap collects what it holds first; its arrow stays as it was until it holds
  // less than 20 again.
  g.tap(slot);
  g.get(slot).transform().setLocalScale(glm::vec3(4.4f));
  g.run(0.5);
  ASSERT_TRUE(shown(g, slot + "/Arrow/Panel"));
  const int price = g.i("custoevolucao" + std::to_string(id));
  EXPECT_EQ(g.get(slot + "/Arrow/Panel/Price").getComponent<engine::UiText>()->text,
            std::to_string(price));
  const int paying = g.i(currency), notPaying = g.i(other);
  ASSERT_TRUE(g.press(slot + "/Arrow/Panel/Upgrade"));
  EXPECT_EQ(g.i(currency), paying - price);
  EXPECT_EQ(g.i(other), notPaying);
  EXPECT_EQ(g.i("build" + std::to_string(id)), 1);
  EXPECT_EQ(g.i("builder1"), 1);
  g.step(2);
  EXPECT_TRUE(shown(g, slot + "/Scaffold")) << "the upgrade is under way";
  EXPECT_NE(g.get(slot + "/Scaffold/Time").getComponent<engine::TextMesh>()->text, "");
}

INSTANTIATE_TEST_SUITE_P(GameplayScene, UpgradeOfKind, testing::ValuesIn(upgradableKinds()),
                         kindName);

}  // namespace
}  // namespace village_scene
