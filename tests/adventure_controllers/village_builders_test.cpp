// Builder figure 1 of the "gameplay" village walks from its hut to a gold mine being upgraded,
// hammers there while the countdown runs and walks home when it ends; the figure shows its
// work (a brisk walk, the working sound) and hides inside its hut.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "adventure/controllers/ai_character_controller.h"
#include "adventure/controllers/builder_walker.h"
#include "engine/anim/animation.h"
#include "engine/scene.h"
#include "village_scene/village_scene.h"

namespace {

using testing_support::GameHarness;

constexpr const char* kMine = "/Gold Mine 1";
constexpr const char* kSite = "/Gold Mine 1/Marker";
constexpr const char* kBuilder = "/Builder 1";

class VillageBuilder : public testing::Test {
 protected:
  void SetUp() override {
    village_scene::writeNewGame(g);
    g.prefs.setInt("tutorial1", 30);
    // The new village's first army camp is under construction and would call builder 1 first.
    g.prefs.setInt("build36", 2);
    g.prefs.setInt("nivel36", 1);
    ASSERT_TRUE(g.load("gameplay"));
    // The village file places builder 1 at this point; the figure prefab takes its place, as
    // the village generator instances it.
    engine::GameObject& old = g.get(kBuilder);
    const glm::vec3 at = old.transform().position();
    if (!old.getComponent<adventure::AICharacterController>()) {
      g.engine.scene().destroy(old);
      g.step();
      g.loadJson(
          R"({"objects": [{"prefab": "village/builder", "name": "Builder 1", "position": [)" +
          std::to_string(at.x) + ", 0, " + std::to_string(at.z) +
          R"(], "overrides": {"AICharacterController.tipo": 1, "BuilderWalker.tipo": 1, "velocidadeanima.tipo": 1}}]})");
    }
    g.run(2.0);
    ASSERT_EQ(g.i("build1"), 2);
  }
  glm::vec3 pos(const std::string& path) { return g.get(path).transform().position(); }
  float flat(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::distance(a, b);
  }
  glm::vec3 home() { return g.engine.scene().findWithTag("home1")->transform().position(); }
  adventure::BuilderWalker& walker() { return g.component<adventure::BuilderWalker>(kBuilder); }
  std::string clip() { return g.component<engine::Animation>(kBuilder).currentClip(); }
  // The figure's look (velocidadeanima): its parts, hidden in the hut, and its working sound.
  bool partsShown() { return g.get(std::string(kBuilder) + "/Body").activeSelf(); }
  bool hammering() { return g.get(std::string(kBuilder) + "/Hammering").activeSelf(); }

  GameHarness g;
};

TEST_F(VillageBuilder, WalksToTheSiteWorksThereAndWalksHome) {
  // At rest: at its hut, idle, "descanso1" 0.
  EXPECT_EQ(g.i("temevolucao1"), 1);
  EXPECT_EQ(g.i("descanso1"), 0);
  EXPECT_LE(flat(pos(kBuilder), home()), 1.5f + 0.02f);
  EXPECT_EQ(clip(), "idle");
  EXPECT_FALSE(partsShown()) << "a resting builder is inside its hut";
  EXPECT_FALSE(hammering());

  // The upgrade through the mine's panel claims the builder.
  g.tap(kMine);
  g.get(kMine).transform().setLocalScale(glm::vec3(4.4f));
  g.prefs.setInt("blockmove", 1);
  g.step();
  ASSERT_TRUE(g.press(std::string(kMine) + "/Arrow/Panel/Upgrade"));
  const float start = flat(pos(kBuilder), pos(kMine));
  ASSERT_GT(start, 10.0f) << "the hut is away from the mine";
  g.run(1.0);
  EXPECT_EQ(g.i("temevolucao1"), 2);
  EXPECT_EQ(g.i("descanso1"), 1);
  EXPECT_TRUE(walker().walking);
  EXPECT_EQ(clip(), "walk");
  const float after1s = flat(pos(kBuilder), pos(kMine));
  EXPECT_LT(after1s, start - 2.0f) << "it walks towards the site";
  EXPECT_TRUE(partsShown()) << "out of the hut it shows";
  EXPECT_FLOAT_EQ(g.component<engine::Animation>(kBuilder).state("walk")->speed, 4.0f);
  EXPECT_FALSE(hammering());

  // There it stops short of the site and hammers while the countdown runs.
  g.run(10.0);
  EXPECT_LE(flat(pos(kBuilder), pos(kSite)), 1.5f + 0.02f) << "it stands by the scaffold";
  EXPECT_FALSE(walker().walking);
  EXPECT_TRUE(walker().working);
  EXPECT_EQ(clip(), "attack1");
  EXPECT_TRUE(hammering()) << "the working sound plays while it hammers";
  EXPECT_TRUE(partsShown());
  EXPECT_EQ(g.i("build1"), 1);
  EXPECT_EQ(g.get(std::string(kMine) + "/Marker").tag(), "progress1");

  // The countdown ends: the site loses its tag and the builder goes home.
  g.run(50.0);
  EXPECT_EQ(g.i("build1"), 2);
  EXPECT_EQ(g.i("nivel1"), 2);
  EXPECT_EQ(g.i("temevolucao1"), 1);
  EXPECT_EQ(g.i("descanso1"), 0);
  g.run(1.0);
  EXPECT_TRUE(walker().walking);
  EXPECT_FALSE(hammering());
  g.run(10.0);
  EXPECT_LE(flat(pos(kBuilder), home()), 1.5f + 0.02f);
  EXPECT_FALSE(walker().working);
  EXPECT_EQ(clip(), "idle");
  EXPECT_FALSE(partsShown()) << "back in its hut";
}

}  // namespace
