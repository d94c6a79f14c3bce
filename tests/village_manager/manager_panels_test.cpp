// The HUD's panel operations, pressed through the shipped HUD's buttons where the HUD has
// them, and called on panels of other parts of the village (set as the scene would).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "village_manager/hud_prefab.h"

namespace {

using hud_test::kHud;
using hud_test::shown;
using testing_support::GameHarness;
using village::gerenciador;

const std::string kShop = kHud + "/Shop";

struct Tab {
  const char* category;  // the category button on the shop's first page
  const char* tab;       // the tab it opens
};
void PrintTo(const Tab& t, std::ostream* os) {
  *os << t.tab;
}
const Tab kTabs[] = {{"Treasure", "Treasure"},       {"Resources", "Resources"},
                     {"Decorations", "Decorations"}, {"Army", "Army"},
                     {"Defense", "Defense"},         {"Shields", "Shields"}};

/// A village with the HUD and tutorial finished, one frame in.
class Panels : public ::testing::Test {
 protected:
  void SetUp() override {
    g.prefs.setInt("tutorial1", 30);
    hud_test::loadHud(g);
    g.step();
  }
  GameHarness g;
};

class ShopTabs : public Panels, public ::testing::WithParamInterface<Tab> {};

TEST_P(ShopTabs, TheShopButtonOpensTheShopAndACategoryOpensItsTab) {
  const Tab& t = GetParam();
  EXPECT_FALSE(shown(g, kShop));
  ASSERT_TRUE(g.press(kHud + "/UIgame/Shop Button"));
  EXPECT_TRUE(shown(g, kShop));
  const std::string tab = kShop + "/" + t.tab;
  EXPECT_FALSE(shown(g, tab));
  ASSERT_TRUE(g.press(kShop + "/Categories/" + t.category));
  EXPECT_TRUE(shown(g, tab));
  g.step();
  // The tab's close button closes everything.
  ASSERT_TRUE(g.press(tab + "/Close"));
  EXPECT_FALSE(shown(g, tab));
  EXPECT_FALSE(shown(g, kShop));
}

INSTANTIATE_TEST_SUITE_P(Manager, ShopTabs, ::testing::ValuesIn(kTabs),
                         [](const auto& info) { return std::string(info.param.tab); });

TEST_F(Panels, FechargeralHidesEveryTabAndTheShop) {
  gerenciador& m = hud_test::manager(g);
  m.chamarshop();
  for (const Tab& t : kTabs) g.get(kShop + "/" + t.tab).setActive(true);
  ASSERT_TRUE(g.press(kShop + "/Close"));
  for (const Tab& t : kTabs) EXPECT_FALSE(shown(g, kShop + "/" + t.tab)) << t.tab;
  EXPECT_FALSE(shown(g, kShop));
}

TEST_F(Panels, OpeningTheTreasureTabHidesTheGemWarning) {
  const std::string warning = kHud + "/Gem Warning";
  g.get(warning).setActive(true);
  hud_test::manager(g).chamarshop();
  ASSERT_TRUE(g.press(warning + "/Get Gems"));
  EXPECT_FALSE(shown(g, warning));
  EXPECT_TRUE(shown(g, kShop + "/Treasure"));
  g.get(warning).setActive(true);
  ASSERT_TRUE(g.press(warning + "/Close"));
  EXPECT_FALSE(shown(g, warning));
}

/// Panels of other parts of the village, as the scene hands them to the manager.
class OtherPanels : public Panels {
 protected:
  void SetUp() override {
    Panels::SetUp();
    g.loadJson(R"({"objects": [
        {"name": "Army Screen", "active": false}, {"name": "Unlock Screen", "active": false},
        {"name": "Battle Panel", "active": false}, {"name": "Gem Screen"},
        {"name": "Training Panel", "active": false}]})");
    gerenciador& m = hud_test::manager(g);
    m.telaexercito = engine::ObjectRef(&g.get("/Army Screen"));
    m.teladesbloqueio = engine::ObjectRef(&g.get("/Unlock Screen"));
    m.telabatalha = engine::ObjectRef(&g.get("/Battle Panel"));
    m.telagema = engine::ObjectRef(&g.get("/Gem Screen"));
    m.telatreino = engine::ObjectRef(&g.get("/Training Panel"));
  }
};

TEST_F(OtherPanels, OpenAndCloseOperationsShowAndHideTheirPanel) {
  gerenciador& m = hud_test::manager(g);
  struct Pair {
    void (gerenciador::*open)();
    void (gerenciador::*close)();
    const char* panel;
  } pairs[] = {
      {&gerenciador::chamarteexercito, &gerenciador::fecharteexercito, "/Army Screen"},
      {&gerenciador::chamarteladesbloqueio, &gerenciador::fecharteladesbloqueio, "/Unlock Screen"}};
  for (const Pair& p : pairs) {
    (m.*p.open)();
    EXPECT_TRUE(shown(g, p.panel));
    (m.*p.close)();
    EXPECT_FALSE(shown(g, p.panel));
  }
  m.fechargema();
  EXPECT_FALSE(shown(g, "/Gem Screen"));
}

TEST_F(OtherPanels, TheArmyButtonOpensTheArmyScreen) {
  ASSERT_TRUE(g.press(kHud + "/UIgame/Army Button"));
  EXPECT_TRUE(shown(g, "/Army Screen"));
  ASSERT_TRUE(g.press(kHud + "/UIgame/Unlock Button"));
  EXPECT_TRUE(shown(g, "/Unlock Screen"));
}

TEST_F(OtherPanels, ABattleWithoutTrainedTroopsOpensTheTrainingAlertInstead) {
  ASSERT_TRUE(g.press(kHud + "/UIgame/Attack Button"));
  EXPECT_TRUE(shown(g, kHud + "/Train First"));
  EXPECT_FALSE(shown(g, "/Battle Panel"));

  // The alert's train button opens the training panel and hides the alert.
  ASSERT_TRUE(g.press(kHud + "/Train First/Train"));
  EXPECT_FALSE(shown(g, kHud + "/Train First"));
  EXPECT_TRUE(shown(g, "/Training Panel"));
  hud_test::manager(g).fechartreino();
  EXPECT_FALSE(shown(g, "/Training Panel"));

  g.prefs.setInt("treinadas", 3);
  g.step();
  ASSERT_TRUE(g.press(kHud + "/UIgame/Attack Button"));
  EXPECT_TRUE(shown(g, "/Battle Panel"));
  EXPECT_FALSE(shown(g, kHud + "/Train First"));
  hud_test::manager(g).fecharbattle();
  EXPECT_FALSE(shown(g, "/Battle Panel"));
}

TEST_F(OtherPanels, TheTrainButtonOpensTrainingAndHidesTheAlert) {
  g.get(kHud + "/Train First").setActive(true);
  ASSERT_TRUE(g.press(kHud + "/Train Button"));
  EXPECT_TRUE(shown(g, "/Training Panel"));
  EXPECT_FALSE(shown(g, kHud + "/Train First"));
  // The alert's own close button hides the alert and leaves the training panel as it is.
  g.get(kHud + "/Train First").setActive(true);
  ASSERT_TRUE(g.press(kHud + "/Train First/Close"));
  EXPECT_TRUE(shown(g, "/Training Panel"));
  EXPECT_FALSE(shown(g, kHud + "/Train First"));
}

TEST_F(Panels, OperationsOnPanelsTheSceneDidNotSetDoNothing) {
  gerenciador& m = hud_test::manager(g);
  // The HUD prefab leaves the other parts' panels to the scene: every operation on them is
  // harmless until they are set.
  m.chamarteexercito();
  m.fecharteexercito();
  m.chamarteladesbloqueio();
  m.fecharteladesbloqueio();
  m.fechargema();
  m.chamartreino();
  m.fechartreino();
  g.prefs.setInt("treinadas", 1);
  g.step();
  m.chamarbatalha();
  m.fecharbattle();
  g.step();
  EXPECT_FALSE(shown(g, kHud + "/Train First"));
}

TEST(HudInstance, ASceneRenamesTheHudAndHandsItsOwnPanelsOverByOverrides) {
  GameHarness g;
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("treinadas", 5);
  g.loadJson(R"({"objects": [
      {"name": "Battle Choice", "active": false},
      {"name": "Tutorial"},
      {"prefab": "hud/village_hud", "name": "HUD",
       "overrides": {"gerenciador.telabatalha": "@/Battle Choice",
                     "gerenciador.gerenciartu": "@/Tutorial"}}]})");
  g.step();
  EXPECT_FALSE(shown(g, "/Tutorial"));
  ASSERT_TRUE(g.press("/HUD/UIgame/Attack Button"));
  EXPECT_TRUE(shown(g, "/Battle Choice"));
  ASSERT_TRUE(g.press("/HUD/UIgame/Shop Button"));
  EXPECT_TRUE(shown(g, "/HUD/Shop"));
}

}  // namespace
