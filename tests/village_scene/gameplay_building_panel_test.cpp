// A selected building's panel on the real "gameplay" scene, through the player's finger and
// buttons: the finish-early row and the progress bar only while the building is being built,
// the bar filling with the work done, and the barrack's info panel (next level, hit points,
// price, the troops it unlocks, "coming soon", its elixir upgrade).
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/ui.h"
#include "village_fingers.h"

namespace village_scene {
namespace {

constexpr const char* kMine = "/Gold Mine 1";
constexpr const char* kBarrack = "/Barrack 40";

class BuildingPanel : public testing::Test {
 protected:
  void SetUp() override { writeNewGame(g); }
  void open(int barracks = 0) {
    g.prefs.setInt("tutorial1", 30);
    g.prefs.setInt("barrack", barracks);
    ASSERT_TRUE(g.load("gameplay"));
    g.run(1.5);
  }
  /// The finger on the building selects it (the camera's gesture) and touches it (its own
  /// handler names it the panel's building): its panel shows.
  void select(const std::string& slot) {
    finger.tap(finger.screenOfObject(slot));
    g.tap(slot);
    g.step(2);
    ASSERT_TRUE(shown(g, slot + "/Arrow/Panel")) << slot << " was not selected";
  }
  std::string text(const std::string& path) { return g.component<engine::UiText>(path).text; }
  GameHarness g;
  VillageFinger finger{g};
};

TEST_F(BuildingPanel, FinishRowAndBarShowOnlyWhileBuildingAndTheBarFillsWithTheWorkDone) {
  open();
  select(kMine);
  const std::string panel = std::string(kMine) + "/Arrow/Panel";
  EXPECT_FALSE(shown(g, panel + "/Finish")) << "nothing is being built";
  EXPECT_FALSE(shown(g, panel + "/Progress"));
  EXPECT_TRUE(shown(g, panel + "/Price Icon"));

  ASSERT_TRUE(g.press(panel + "/Upgrade"));
  g.step(2);
  ASSERT_EQ(g.i("build1"), 1);
  EXPECT_TRUE(shown(g, panel + "/Finish"));
  EXPECT_TRUE(shown(g, panel + "/Finish/Gems/Icon"));
  ASSERT_TRUE(shown(g, panel + "/Progress"));
  // A quarter of the work done: the bar is a quarter full (not three quarters).
  // (The countdown counts whole seconds: a second of frames on each side of the jump.)
  g.run(1.0);
  g.trusted.advanceSeconds(g.f("tempobuild1") / 4.0 - 2.0);
  g.run(1.0);
  const float fill = g.component<engine::UiImage>(panel + "/Progress").fillAmount;
  EXPECT_NEAR(fill, 0.25f, 0.03f);

  // Finished early with gems: the row and the bar go away.
  g.prefs.setInt("gema", 500);
  ASSERT_TRUE(g.press(panel + "/Finish/Gems"));
  g.step(2);
  EXPECT_EQ(g.i("build1"), 2);
  EXPECT_FALSE(shown(g, panel + "/Finish"));
  EXPECT_FALSE(shown(g, panel + "/Progress"));
}

TEST_F(BuildingPanel, TheBarracksInfoShowsTheNextLevelAndItsTroopsAndUpgradesForElixir) {
  g.prefs.setInt("build40", 2);  // a barrack that stands complete at level 1
  g.prefs.setInt("nivel40", 1);
  open(1);
  select(kBarrack);
  const std::string info = std::string(kBarrack) + "/Arrow/Panel/Building Info";
  EXPECT_FALSE(shown(g, info));
  ASSERT_TRUE(g.press(std::string(kBarrack) + "/Arrow/Panel/Info"));
  g.step(3);  // the panel's labels show what it read a frame before
  ASSERT_TRUE(shown(g, info));
  const int nivel = g.i("nivel40");
  EXPECT_EQ(text(info + "/Next Level"), std::to_string(nivel + 1));
  EXPECT_EQ(text(info + "/Price"), std::to_string(g.i("custoevolucao40")));
  const int hp = g.i("hitpoint40");
  EXPECT_EQ(text(info + "/Hit Points"), std::to_string(hp) + " + " + std::to_string(hp + 40));
  EXPECT_EQ(text(info + "/Unlocks/Troop 1"), "Archer (level 2) 1:00");
  EXPECT_TRUE(shown(g, info + "/Upgrade 1")) << "the first barrack's button";
  EXPECT_FALSE(shown(g, info + "/Upgrade 2"));

  // No troop waits for this level yet: "coming soon"; one unlocked beyond it: ready to train.
  EXPECT_TRUE(shown(g, info + "/Coming Soon"));
  EXPECT_FALSE(shown(g, info + "/Ready To Train"));
  g.prefs.setInt("heroblock", nivel + 1);
  g.step(2);
  EXPECT_FALSE(shown(g, info + "/Coming Soon"));
  EXPECT_TRUE(shown(g, info + "/Ready To Train"));

  // Short of elixir: the notice, nothing paid. Enough: one builder, paid once.
  const int price = g.i("custoevolucao40");
  g.prefs.setInt("elixir", price - 1);
  ASSERT_TRUE(g.press(info + "/Upgrade 1"));
  g.step();
  EXPECT_TRUE(shown(g, info + "/Not Enough Elixir"));
  EXPECT_EQ(g.i("build40"), 2);
  g.prefs.setInt("elixir", price + 10);
  ASSERT_TRUE(g.press(info + "/Upgrade 1"));
  g.step();
  ASSERT_TRUE(g.press(info + "/Upgrade 1"));
  g.step();
  EXPECT_EQ(g.i("build40"), 1);
  EXPECT_EQ(g.i("builder1"), 1);
  EXPECT_EQ(g.i("elixir"), 10) << "a second press while it upgrades pays nothing";

  ASSERT_TRUE(g.press(info + "/Close"));
  g.step();
  EXPECT_FALSE(shown(g, info));
}

}  // namespace
}  // namespace village_scene
