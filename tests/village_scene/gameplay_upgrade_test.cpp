// A gold mine of the "gameplay" scene through the road of one upgrade, from the tap to the
// new level's row, and through production and collection; with the failures that change
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/ui.h"
#include "village/construction/sample2timer.h"
#include "village/producers/producer.h"
#include "village_scene.h"

namespace village_scene {
namespace {

/// A new village whose tutorial is over, a few seconds after it loaded: the first gold mine
/// is built (level 1) and the first builder exists.
class GoldMineInTheVillage : public testing::Test {
 protected:
  void SetUp() override {
    writeNewGame(g);
    g.prefs.setInt("tutorial1", 30);
    ASSERT_TRUE(g.load("gameplay"));
    g.run(2.0);
    ASSERT_EQ(g.i("nivel1"), 1);
    ASSERT_EQ(g.i("build1"), 2);
    ASSERT_EQ(g.i("construtor1"), 1);
  }
  /// A tap on the mine, and what the selection does then: its body grows to 4.4 and
  /// "blockmove" tells the HUD.
  void select() {
    g.tap(kMine);
    g.get(kMine).transform().setLocalScale(glm::vec3(4.4f));
    g.prefs.setInt("blockmove", 1);
    g.step();
  }
  /// Upgrades the mine from its panel and lets the 60 s countdown run out.
  void upgradeAndWait() {
    select();
    ASSERT_TRUE(g.press(std::string(kMine) + "/Arrow/Panel/Upgrade"));
    g.run(61.0);
  }
  std::string text(const std::string& path) {
    if (auto* t = g.get(path).getComponent<engine::TextMesh>()) return t->text;
    return g.get(path).getComponent<engine::UiText>()->text;
  }
  village::goldmine& mine() { return g.component<village::goldmine>(kMine); }
  /// A finger down and up again on the screen point over a world point.
  void fingerTap(const glm::vec3& world) {
    engine::Camera* camera = engine::Camera::main(g.engine.scene());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 screen = camera->worldToScreenPoint(world);
    ASSERT_GT(screen.z, 0.0f) << "the point is in front of the camera";
    g.engine.input().feedPointerMove(glm::vec2(screen.x, screen.y));
    g.engine.input().feedMouseButton(0, true);
    g.step();
    g.engine.input().feedMouseButton(0, false);
    g.step(2);
  }

  GameHarness g;
};

TEST_F(GoldMineInTheVillage, TheRoadOfOneUpgrade) {
  // 1. The tap selects the mine.
  select();
  EXPECT_EQ(g.i("building"), 1);
  EXPECT_TRUE(shown(g, std::string(kMine) + "/Arrow/Panel")) << "the mine's controls show";
  EXPECT_EQ(text(std::string(kMine) + "/Arrow/Panel/Price"), "150");
  EXPECT_EQ(text(std::string(kMine) + "/Labels/Level"), "Level 1");
  EXPECT_EQ(text(std::string(kMine) + "/Labels/Name"), "Gold Mine");
  EXPECT_EQ(g.get("/Village HUD/Selected Building/Title").getComponent<engine::UiText>()->text,
            "Gold Mine (Level 1)");

  // 2. The upgrade control takes the first free builder and pays in elixir.
  const int elixir = g.i("elixir");
  ASSERT_TRUE(g.press(std::string(kMine) + "/Arrow/Panel/Upgrade"));
  EXPECT_EQ(g.i("elixir"), elixir - 150);
  EXPECT_EQ(g.i("construindo1"), 1);
  EXPECT_EQ(g.i("builder1"), 1);
  EXPECT_EQ(g.i("build1"), 1);

  // 3. The construction countdown restarts for "tempobuild1" (60 s at level 1) and shows it;
  //    the marker calls an idle walking builder to the site.
  for (int n = 1; n <= 5; ++n) g.prefs.setInt("temevolucao" + std::to_string(n), 1);
  g.step();
  EXPECT_FLOAT_EQ(g.f("tempobuild1"), 60.0f);
  const auto& countdown = g.component<village::Sample2timer>(kMine).countdown();
  EXPECT_NEAR(countdown.remaining().totalSeconds(), 60.0, 0.1);
  EXPECT_EQ(text(std::string(kMine) + "/Scaffold/Time"), "0:01:00");
  EXPECT_TRUE(shown(g, std::string(kMine) + "/Scaffold"));
  EXPECT_TRUE(shown(g, std::string(kMine) + "/Model")) << "the mine still stands while upgraded";
  EXPECT_TRUE(shown(g, std::string(kMine) + "/Marker"));
  EXPECT_EQ(g.i("temevolucao1"), 2);
  EXPECT_EQ(g.get(std::string(kMine) + "/Marker").tag(), "progress1");
  g.step();
  EXPECT_TRUE(shown(g, "/Village HUD/Selected Building (Under Construction)"));

  g.run(58.0);
  EXPECT_EQ(g.i("build1"), 1) << "still upgrading";
  EXPECT_EQ(g.i("builder1"), 1);
  EXPECT_EQ(g.i("nivel1"), 1);

  // 4. When the countdown ends: "Completed!", the builder is free, the level is raised and
  //    the player earns 20 experience.
  const int xp = g.i("xp");
  g.run(2.5);
  EXPECT_EQ(text(std::string(kMine) + "/Scaffold/Time"), "Completed!");
  EXPECT_EQ(g.i("builder1"), 0);
  EXPECT_EQ(g.i("nivel1"), 2);
  EXPECT_EQ(g.i("build1"), 2);
  EXPECT_EQ(g.i("xp"), xp + 20);
  EXPECT_FALSE(shown(g, std::string(kMine) + "/Scaffold"));
  EXPECT_FALSE(shown(g, std::string(kMine) + "/Marker"));

  // 5. From the next frame the mine writes the row of level 2.
  g.step();
  EXPECT_EQ(g.i("maxgoldprod1"), 1000);
  EXPECT_EQ(g.i("custoevolucao1"), 300);
  EXPECT_FLOAT_EQ(g.f("tempobuild1"), 300.0f);
  g.step();
  EXPECT_EQ(text(std::string(kMine) + "/Arrow/Panel/Price"), "300");
  EXPECT_EQ(text(std::string(kMine) + "/Labels/Level"), "Level 2");
}

TEST_F(GoldMineInTheVillage, AnUpgradeThatBringsExperienceTo250RaisesThePlayerLevel) {
  g.prefs.setInt("xp", 230);
  upgradeAndWait();
  EXPECT_EQ(g.i("nivel1"), 2);
  EXPECT_EQ(g.i("level"), 2);
  EXPECT_EQ(g.i("xp"), 0);
}

TEST_F(GoldMineInTheVillage, FinishingEarlyWithGemsCompletesAtOnceWithoutExperience) {
  select();
  ASSERT_TRUE(g.press(std::string(kMine) + "/Arrow/Panel/Upgrade"));
  g.step(2);
  const int gems = g.i("gema");
  const int xp = g.i("xp");
  EXPECT_EQ(text(std::string(kMine) + "/Arrow/Panel/Finish/Price"), "1") << "1 gem at level 1";
  ASSERT_TRUE(g.press(std::string(kMine) + "/Arrow/Panel/Finish/Gems"));
  EXPECT_EQ(g.i("gema"), gems - 1);
  EXPECT_EQ(g.i("build1"), 2);
  EXPECT_EQ(g.i("nivel1"), 2);
  EXPECT_EQ(g.i("builder1"), 0);
  g.step();
  EXPECT_EQ(g.i("xp"), xp);
  EXPECT_FALSE(shown(g, std::string(kMine) + "/Scaffold"));
}

TEST_F(GoldMineInTheVillage, TheControlsShowOnlyForTheSelectedBuildingTouchedLast) {
  const std::string panel = std::string(kMine) + "/Arrow/Panel";
  EXPECT_FALSE(shown(g, panel)) << "nothing selected";
  select();
  EXPECT_TRUE(shown(g, panel));
  g.prefs.setInt("building", 100);  // the town hall was touched since
  g.step();
  EXPECT_FALSE(shown(g, panel));
  g.get(kMine).transform().setLocalScale(glm::vec3(4.0f));  // deselected
  g.tap(kMine);
  g.step();
  EXPECT_FALSE(shown(g, panel)) << "touched but not selected";
}

TEST_F(GoldMineInTheVillage, AFingerOnTheMineSelectsItAndItsUpgradeControlWorks) {
  // A mine with something to collect takes the first tap for the collection (and blocks
  // selection meanwhile); this one has just been collected.
  mine().resetar();
  g.step(2);
  g.prefs.setInt("building", 0);
  fingerTap(g.get(kMine).transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(g.i("building"), 1) << "the mine's touch handler ran";
  EXPECT_FLOAT_EQ(g.get(kMine).transform().localScale().x, 4.4f) << "selected";
  EXPECT_EQ(g.i("blockmove"), 1);
  EXPECT_TRUE(shown(g, std::string(kMine) + "/Arrow"));
  ASSERT_TRUE(shown(g, std::string(kMine) + "/Arrow/Panel"));
  const int elixir = g.i("elixir");
  ASSERT_TRUE(g.press(std::string(kMine) + "/Arrow/Panel/Upgrade"));
  EXPECT_EQ(g.i("elixir"), elixir - 150);
  EXPECT_EQ(g.i("build1"), 1);
}

TEST_F(GoldMineInTheVillage, AFingerOnEmptyGroundLetsTheMineGo) {
  mine().resetar();
  g.step(2);
  fingerTap(g.get(kMine).transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  ASSERT_FLOAT_EQ(g.get(kMine).transform().localScale().x, 4.4f);
  // Open ground, clear of the HUD (the corner this test once tapped lies under the Army button).
  fingerTap(glm::vec3(-10.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(g.get(kMine).transform().localScale().x, 4.0f);
  EXPECT_EQ(g.i("blockmove"), 0);
  EXPECT_FALSE(shown(g, std::string(kMine) + "/Arrow/Panel"));
  EXPECT_FALSE(shown(g, "/Village HUD/Selected Building")) << "the title bar closes too";
}

TEST_F(GoldMineInTheVillage, NoFreeBuilderAsksForTheNoBuilderScreenAndChangesNothing) {
  g.prefs.setInt("builder1", 1);  // the only builder is busy elsewhere
  const int elixir = g.i("elixir");
  select();
  g.press(std::string(kMine) + "/Arrow/Panel/Upgrade");
  g.step();
  EXPECT_EQ(g.i("nobuilder"), 2);
  EXPECT_TRUE(shown(g, "/Village HUD/No Builder")) << "the village manager shows the screen";
  EXPECT_EQ(g.i("elixir"), elixir);
  EXPECT_EQ(g.i("build1"), 2);
  EXPECT_EQ(g.i("construindo1"), 0);
}

TEST_F(GoldMineInTheVillage, ShortOfElixirShowsTheNoticeAndChangesNothing) {
  g.prefs.setInt("elixir", 149);
  select();
  g.press(std::string(kMine) + "/Arrow/Panel/Upgrade");
  g.step();
  EXPECT_TRUE(shown(g, std::string(kMine) + "/Arrow/Panel/Not Enough Elixir"));
  EXPECT_EQ(g.i("elixir"), 149);
  EXPECT_EQ(g.i("builder1"), 0);
  EXPECT_EQ(g.i("build1"), 2);
}

TEST_F(GoldMineInTheVillage, ProducesWhileTimePassesAndATapCollectsIt) {
  mine().resetar();  // tempogeral is 0: production starts from nothing now
  g.step(2);         // the amount follows the countdown of the frame before
  EXPECT_LE(mine().goldmine1, 2.0f);
  EXPECT_FALSE(shown(g, std::string(kMine) + "/Ready Bubble"));

  g.trusted.advanceSeconds(1000.0);  // 1,000 s later the level-1 mine holds 100
  g.step(2);
  EXPECT_NEAR(mine().goldmine1, 100.0f, 0.1f);
  EXPECT_TRUE(shown(g, std::string(kMine) + "/Ready Bubble"));

  const int gold = g.i("moeda");
  g.tap(kMine);
  g.run(0.5);
  EXPECT_EQ(g.i("moeda"), gold + 99) << "9 steps of 11";
  EXPECT_EQ(mine().pode, 0);
  EXPECT_LE(mine().goldmine1, 2.0f) << "the countdown restarted after the collection";
  EXPECT_FALSE(shown(g, std::string(kMine) + "/Ready Bubble"));
}

TEST_F(GoldMineInTheVillage, HoldsNoMoreThanItsCap) {
  mine().resetar();
  g.trusted.advanceSeconds(6000.0);  // 600 would be held, the level-1 cap is 500
  g.step(2);
  EXPECT_FLOAT_EQ(mine().goldmine1, 500.0f);
}

}  // namespace
}  // namespace village_scene
