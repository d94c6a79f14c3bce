// The village's look on the real "gameplay" scene, through a player's finger: the name and
// level labels, the build grid and the footprint show only while a building is selected to be
// moved; the model's tier follows the level; the walls the village owns stand.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/scene.h"
#include "engine/shape.h"
#include "engine/ui.h"
#include "village/displays/building_look.h"
#include "village/producers/producer.h"
#include "village_fingers.h"

namespace village_scene {
namespace {

class GameplayLook : public testing::Test {
 protected:
  void start() {
    writeNewGame(g);
    g.prefs.setInt("tutorial1", 30);
    ASSERT_TRUE(g.load("gameplay"));
    g.run(1.5);
  }
  bool tierShown(const std::string& slot, int tier) {
    return g.get(slot + "/Model/Tier " + std::to_string(tier)).activeInHierarchy();
  }
  GameHarness g;
  VillageFinger finger{g};
};

TEST_F(GameplayLook, LabelsGridAndFootprintShowOnlyForTheSelectedBuilding) {
  start();
  const std::string mine = kMine;
  EXPECT_FALSE(shown(g, mine + "/Labels"));
  EXPECT_FALSE(shown(g, kTownHall + std::string("/Labels")));
  EXPECT_FALSE(shown(g, "/Build Grid"));
  EXPECT_FALSE(shown(g, mine + "/Footprint Tint"));

  finger.tap(finger.screenOfObject(kMine));
  g.step(2);
  ASSERT_EQ(g.i("blockmove"), 1);
  EXPECT_TRUE(shown(g, mine + "/Labels"));
  EXPECT_EQ(g.component<engine::TextMesh>(mine + "/Labels/Name").text, "Gold Mine");
  EXPECT_FALSE(shown(g, kTownHall + std::string("/Labels"))) << "only the selected one";
  EXPECT_TRUE(shown(g, "/Build Grid"));
  ASSERT_TRUE(shown(g, mine + "/Footprint Tint"));
  auto& tint = g.component<village::FootprintTint>(mine + "/Footprint Tint");
  EXPECT_FALSE(tint.overlapping) << "the mine stands on free ground";
  EXPECT_EQ(g.component<engine::Shape>(mine + "/Footprint Tint").color, tint.free);

  // A tap on bare ground lets go of the mine: everything goes away again.
  const glm::vec2 bare = finger.screenOf({-12.0f, 0.0f, -6.0f});
  ASSERT_TRUE(finger.nothingUnder(bare));
  finger.tap(bare);
  g.step(2);
  EXPECT_EQ(g.i("blockmove"), 0);
  EXPECT_FALSE(shown(g, mine + "/Labels"));
  EXPECT_FALSE(shown(g, "/Build Grid"));
  EXPECT_FALSE(shown(g, mine + "/Footprint Tint"));
}

TEST_F(GameplayLook, TheFootprintTurnsRedOverAnotherBuilding) {
  start();
  finger.tap(finger.screenOfObject(kMine));
  g.step(2);
  ASSERT_EQ(g.i("blockmove"), 1);
  // Put the mine half onto the town hall (as a drag frame would) and look at this frame's
  // tint, before the jump away runs in the physics step.
  auto& tint = g.component<village::FootprintTint>(std::string(kMine) + "/Footprint Tint");
  glm::vec3 hall = g.get(kTownHall).transform().position();
  g.get(kMine).transform().setPosition(hall + glm::vec3(2.0f, 0.0f, 0.0f));
  tint.lateUpdate();
  EXPECT_TRUE(tint.overlapping);
  EXPECT_EQ(g.component<engine::Shape>(std::string(kMine) + "/Footprint Tint").color, tint.blocked);
}

struct TierCase {
  int nivel;
  int tier;
};

TEST_F(GameplayLook, TheTownHallModelShowsTheTierOfItsLevel) {
  for (const TierCase c : {TierCase{1, 1}, TierCase{3, 1}, TierCase{4, 2}, TierCase{6, 2},
                           TierCase{7, 3}, TierCase{10, 3}}) {
    GameHarness fresh;
    writeNewGame(fresh);
    fresh.prefs.setInt("tutorial1", 30);
    fresh.prefs.setInt("nivel100", c.nivel);
    ASSERT_TRUE(fresh.load("gameplay"));
    fresh.step(2);
    const std::string model = std::string(kTownHall) + "/Model";
    EXPECT_EQ(fresh.get(model + "/Tier 2").activeInHierarchy(), c.tier >= 2) << c.nivel;
    EXPECT_EQ(fresh.get(model + "/Tier 3").activeInHierarchy(), c.tier == 3) << c.nivel;
    const float grow = c.tier == 3 ? 1.14f : c.tier == 2 ? 1.07f : 1.0f;
    EXPECT_FLOAT_EQ(fresh.get(model).transform().localScale().x, grow) << c.nivel;
  }
}

TEST_F(GameplayLook, AsManyWallsStandAsTheVillageOwns) {
  writeNewGame(g);
  g.prefs.setInt("tutorial1", 30);
  g.prefs.setInt("wp_muro", 12);
  ASSERT_TRUE(g.load("gameplay"));
  g.step(2);
  const engine::GameObject& walls = g.get("/Walls");
  ASSERT_EQ(walls.children().size(), 275u) << "room for the most walls a town hall allows";
  int standing = 0;
  for (const engine::GameObject* w : walls.children()) standing += w->activeSelf() ? 1 : 0;
  EXPECT_EQ(standing, 12);
  // Buying one more shows one more.
  g.prefs.setInt("wp_muro", 13);
  g.step(1);
  standing = 0;
  for (const engine::GameObject* w : walls.children()) standing += w->activeSelf() ? 1 : 0;
  EXPECT_EQ(standing, 13);
}

TEST_F(GameplayLook, ACollectionBurstsCoinsAndShowsTheAmountRisingOverTheMine) {
  start();
  auto& mine = g.component<village::goldmine>(kMine);
  mine.resetar();
  g.step(2);
  g.trusted.advanceSeconds(1000.0);  // the level-1 mine holds 100
  g.step(2);
  auto named = [&](const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* o : g.engine.scene().objectsInOrder()) {
      if (o->name() == name && !o->destroyed()) found.push_back(o);
    }
    return found;
  };
  EXPECT_TRUE(named("Floating Text").empty()) << "producing shows nothing";
  const int gold = g.i("moeda");
  g.tap(kMine);
  g.step(3);
  EXPECT_EQ(named("Coins").size(), 1u) << "a burst of coins as the collection starts";
  g.run(0.5);
  const int paid = g.i("moeda") - gold;
  ASSERT_GT(paid, 90);
  auto texts = named("Floating Text");
  ASSERT_EQ(texts.size(), 1u) << "one +N for one collection";
  const std::string shownText = texts[0]->getComponent<engine::TextMesh>()->text;
  ASSERT_EQ(shownText.substr(0, 1), "+");
  EXPECT_NEAR(std::stoi(shownText.substr(1)), paid, 2) << shownText;
  const float y0 = texts[0]->transform().position().y;
  g.run(0.5);
  EXPECT_GT(texts[0]->transform().position().y, y0) << "it rises";
  g.run(1.5);
  EXPECT_TRUE(named("Floating Text").empty()) << "and is gone after its lifetime";
}

TEST_F(GameplayLook, TheGoldCounterCountsUpToACollection) {
  start();
  const std::string counter = "/Village HUD/Resources/Gold/Amount";
  auto& mine = g.component<village::goldmine>(kMine);
  mine.resetar();
  g.step(2);
  g.trusted.advanceSeconds(1000.0);  // the level-1 mine holds 100
  g.step(2);
  const int gold = g.i("moeda");
  ASSERT_EQ(g.component<engine::UiText>(counter).text, std::to_string(gold));
  g.tap(kMine);
  // The collection pays out over a moment; the counter follows a little behind, never ahead.
  int behind = 0;
  for (int frame = 0; frame < 150; ++frame) {
    g.step();
    const int showing = std::stoi(g.component<engine::UiText>(counter).text);
    EXPECT_LE(showing, g.i("moeda"));
    EXPECT_GE(showing, gold);
    if (showing < g.i("moeda")) ++behind;
  }
  ASSERT_GT(g.i("moeda"), gold + 50) << "the collection paid out";
  EXPECT_GT(behind, 10) << "it counts up instead of jumping";
  g.run(0.7);
  EXPECT_EQ(g.component<engine::UiText>(counter).text, std::to_string(g.i("moeda")));
  // A payment shows at once.
  g.prefs.setInt("moeda", 5);
  g.step();
  EXPECT_EQ(g.component<engine::UiText>(counter).text, "5");
}

TEST_F(GameplayLook, NoSurfaceLiesLevelWithTheLawn) {
  // Two faces at one height fight over the depth buffer: the lawn shows stripes of whatever
  // lies level with it.
  start();
  const float lawn = g.get("/Ground").transform().position().y;
  int checked = 0;
  for (const char* root : {"/Water", "/Shore", "/Grass Patches", "/Dirt Path", "/Build Grid"}) {
    std::vector<engine::GameObject*> parts{&g.get(root)};
    for (engine::GameObject* c : g.get(root).children()) parts.push_back(c);
    for (engine::GameObject* o : parts) {
      const auto* shape = o->getComponent<engine::Shape>();
      if (!shape) continue;
      const float half = shape->mesh == "plane" ? 0.0f : shape->size.y / 2.0f;
      const float scale = o->transform().lossyScale().y;
      const float centre = o->transform().position().y + shape->offset.y * scale;
      for (float face : {centre - half * scale, centre + half * scale}) {
        EXPECT_GT(std::abs(face - lawn), 0.02f) << o->path() << " has a face level with the lawn";
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

TEST_F(GameplayLook, EveryButtonOfABuildingsPanelClicks) {
  start();
  // Just the upgrade's gold, and nothing to finish it early with: the finish buttons (shown
  // while the hall is upgrading) stay, each refusing.
  g.prefs.setInt("moeda", g.i("custoevolucao100"));
  g.prefs.setInt("gema", 0);
  g.prefs.setInt("elixir", 0);
  // Selected as the panel tests select it: the touch and the selected scale.
  g.tap(kTownHall);
  g.get(kTownHall).transform().setLocalScale(glm::vec3(4.4f));
  g.run(0.5);
  const std::string panel = std::string(kTownHall) + "/Arrow/Panel";
  ASSERT_TRUE(shown(g, panel));
  for (const char* button : {"/Upgrade", "/Finish/Gems", "/Finish/Gold", "/Finish/Elixir"}) {
    const int clicks = g.engine.audio().playCount("click");
    ASSERT_TRUE(g.press(panel + button)) << button;
    g.step(2);
    EXPECT_EQ(g.engine.audio().playCount("click"), clicks + 1) << button;
  }
  EXPECT_EQ(g.i("build100"), 1) << "still upgrading";
}

}  // namespace
}  // namespace village_scene
