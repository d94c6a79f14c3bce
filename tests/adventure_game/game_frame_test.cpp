// The offline game frame on small levels with the real swordsman: spawning, the door protocol
// (arrival at the door of the same id, plus its offset), respawn after death at that door,
// the pause and death pages stopping the game, and save and exit to the landing scene.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "adventure/character/character_status.h"
#include "adventure/controllers/markers.h"
#include "adventure/game/game_manager.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/game/spawner_trigger.h"
#include "adventure/game/teleporter.h"
#include "adventure_game/frame_scenes.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

// Each test starts in level A with the frame objects loaded on top and a freshly spawned hero
// named Ann, then drives the game through doors, manager calls or scripted button presses and
// steps frames to let the effects happen. The hero is looked up anew on each call, because death
// and level changes replace it; a pointer kept across them would dangle. The tests check where the
// hero ends up, what was saved under its name and which objects survived.
class GameFrame : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.load("level_a"));
    g.loadJson(frame_test::frameObjects());
    g.prefs.setString("landingpage", "landing");
    // The manager spawns heroes from this template, so it has to outlive the change to level B and
    // the respawn there.
    g.get("/Template").setDontDestroyOnLoad(true);  // as the character screen's Start does
    g.step();
    g.prefs.setString("PlayerTemp", "");
    gm().RespawnPlayer();  // as the launcher's first spawn does
    ASSERT_NE(hero(), nullptr);
    heroStatus().Name = "Ann";
    // Set only once the hero carries the same name. The exit test reads saved values by that name,
    // as in "EXP_Ann".
    g.prefs.setString("PlayerTemp", "Ann");
    g.step(3);
  }
  adventure::GameManager& gm() { return g.component<adventure::GameManager>("/Game Manager"); }
  adventure::MultiplayerManager& mp() {
    return g.component<adventure::MultiplayerManager>("/Multiplayer");
  }
  // Null while no PlayerManager is in the scene, as after death or in the landing scene.
  engine::GameObject* hero() {
    auto* pm = g.engine.scene().findFirst<adventure::PlayerManager>();
    return pm ? &pm->gameObject() : nullptr;
  }
  // Needs a living hero: the pointer is not checked, so assert hero() first wherever it may be
  // gone.
  adventure::CharacterStatus& heroStatus() {
    return *hero()->getComponent<adventure::CharacterStatus>();
  }
  /// Puts the hero in the zone of a door and lets the trigger see it.
  void walkInto(const std::string& door) {
    // The doors stand at height 1, so taking 1 off puts the hero on the ground: North Door at (8,
    // 1, 0) gives (8, 0, 0).
    hero()->transform().setPosition(g.get(door).transform().position() - glm::vec3(0, 1, 0));
    g.step(2);
  }
  // Compares x and z only, so the height at which the hero stands or settles does not matter.
  static float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }
  // Declared before the harness, which is built from its root and must be destroyed before it.
  frame_test::FrameAssets assets;
  GameHarness g{assets.root()};
};

TEST_F(GameFrame, ThroughTheDoorTheHeroArrivesAtTheDoorOfTheSameIdFromItsSave) {
  heroStatus().STR = 9;  // to be saved by the level change and loaded on arrival
  walkInto("/North Door");
  auto& door = g.component<adventure::Teleporter>("/North Door");
  ASSERT_TRUE(door.entering);
  // Capturing starts before Enter so that messages from the call itself and from the following
  // steps are both caught.
  engine::LogCapture log;
  door.Enter();
  g.step(3);
  EXPECT_EQ(g.engine.scene().name(), "level_b");
  EXPECT_TRUE(log.contains("Go to new level"));
  EXPECT_TRUE(log.contains("Load level level_b"));
  EXPECT_TRUE(log.contains("Teleported Gate"));
  ASSERT_NE(hero(), nullptr);
  // The Gate (D1) at (10, _, 10) with offset (0, 0, -3); not the Cave Door (D2), not the spawner.
  EXPECT_LT(flatDistance(hero()->transform().position(), {10, 0, 7}), 0.3f);
  EXPECT_EQ(heroStatus().Name, "Ann");
  EXPECT_EQ(heroStatus().STR, 9);
  // One of each: the objects carried over from level A must not appear twice after the change.
  EXPECT_EQ(g.engine.scene().findAll<adventure::PlayerManager>().toVector().size(), 1u);
  EXPECT_EQ(g.engine.scene().findAll<adventure::GameManager>().toVector().size(), 1u);
}

TEST_F(GameFrame, ADoorOffersItsButtonOnlyWhileTheHeroIsNear) {
  engine::ScriptedGui gui;
  g.engine.tick(GameHarness::kFrame, &gui);
  EXPECT_FALSE(gui.drew("button", "Enter - North Door"));
  walkInto("/North Door");
  g.engine.tick(GameHarness::kFrame, &gui);
  EXPECT_TRUE(gui.drew("button", "Enter - North Door"));
  // The press is queued first and takes effect in the next tick that draws the button, so
  // pressNext has to precede that tick.
  gui.pressNext("Enter - North Door");
  g.engine.tick(GameHarness::kFrame, &gui);
  g.step(3);
  EXPECT_EQ(g.engine.scene().name(), "level_b");
  // More than 3 units away the door stops offering.
  hero()->transform().setPosition({0, 0, -12});
  // The Gate is at x 10, z 10 and the hero at x 0, z -12, about 24 units apart.
  g.engine.tick(GameHarness::kFrame, &gui);
  EXPECT_FALSE(g.component<adventure::Teleporter>("/Gate").entering);
}

TEST_F(GameFrame, ADoorThatEntersByItselfNeedsNoButton) {
  g.component<adventure::Teleporter>("/North Door").Enter();  // no hero at it: nothing
  g.step(2);
  EXPECT_EQ(g.engine.scene().name(), "level_a");
  walkInto("/North Door");
  g.component<adventure::Teleporter>("/North Door").Enter();
  g.step(3);
  ASSERT_EQ(g.engine.scene().name(), "level_b");
  // Walking in is enough here; no Enter call follows, unlike at the North Door.
  walkInto("/Cave Door");  // a TeleporterHitEnter to level A, door D2 (none there)
  g.step(3);
  EXPECT_EQ(g.engine.scene().name(), "level_a");
  ASSERT_NE(hero(), nullptr);
  EXPECT_LT(flatDistance(hero()->transform().position(), {0, 0, 0}), 0.3f)
      << "without a door of the arrival id the hero stays at the spawner";
}

TEST_F(GameFrame, AfterDeathRespawnPutsTheHeroAtTheArrivalDoorAgain) {
  walkInto("/North Door");
  g.component<adventure::Teleporter>("/North Door").Enter();
  g.step(3);
  // Moves the hero about 12 units from its arrival point before it dies, so that a respawn at (10,
  // 7) cannot be mistaken for one at the place of death.
  hero()->transform().setPosition({0, 0, 0});
  heroStatus().HP = 0;
  g.step(2);
  EXPECT_EQ(hero(), nullptr);
  EXPECT_FALSE(gm().IsPlaying);
  EXPECT_EQ(gm().Page, 1);
  engine::ScriptedGui gui;
  g.engine.tick(GameHarness::kFrame, &gui);
  EXPECT_TRUE(gui.drew("label", "You Died!"));
  engine::LogCapture log;
  gui.pressNext("Respawn");
  // This one tick both handles the press and respawns the hero; the checks below run without
  // further steps.
  g.engine.tick(GameHarness::kFrame, &gui);
  EXPECT_TRUE(log.contains("Respawn!!"));
  EXPECT_TRUE(gm().IsPlaying);
  ASSERT_NE(hero(), nullptr);
  EXPECT_LT(flatDistance(hero()->transform().position(), {10, 0, 7}), 0.3f);
  EXPECT_EQ(heroStatus().Name, "Ann");
}

TEST_F(GameFrame, ThePausePageStopsTheGameUntilResume) {
  gm().Pause();
  // Lets the pause take effect before the time and position are sampled.
  g.step();
  const double t = g.engine.time().time;
  const glm::vec3 at = hero()->transform().position();
  // A low value leaves room for regeneration, so the same number shows that it stops during the
  // pause and that it resumes afterwards.
  hero()->getComponent<adventure::CharacterStatus>()->HP = 5;
  g.step(30);
  EXPECT_DOUBLE_EQ(g.engine.time().time, t) << "game time stands still";
  EXPECT_EQ(heroStatus().HP, 5) << "no regeneration while paused";
  EXPECT_EQ(hero()->transform().position(), at);
  engine::ScriptedGui gui;
  g.engine.tick(GameHarness::kFrame, &gui);
  EXPECT_TRUE(gui.drew("label", "Pause Game"));
  gui.pressNext("Resume");
  g.engine.tick(GameHarness::kFrame, &gui);
  // At 60 frames a second, 70 steps make about 1.17 seconds, just over the one second required
  // below.
  g.step(70);
  EXPECT_GT(g.engine.time().time, t + 1.0);
  EXPECT_GT(heroStatus().HP, 5);
}

TEST_F(GameFrame, ExitSavesTheHeroAndGoesToTheLandingScene) {
  // A marker value, expected again in the saved "EXP_Ann" after the exit.
  heroStatus().EXP = 1;
  engine::ScriptedGui gui;
  gm().Pause();
  g.engine.tick(GameHarness::kFrame, &gui);
  gui.pressNext("Exit");
  g.engine.tick(GameHarness::kFrame, &gui);
  g.step(2);
  EXPECT_EQ(g.engine.scene().name(), "landing");
  EXPECT_FALSE(g.s("SAVEDATE_Ann").empty());
  EXPECT_EQ(g.i("EXP_Ann"), 1);
  EXPECT_EQ(hero(), nullptr) << "the hero is released, not carried to the menu";
  EXPECT_EQ(g.engine.scene().findFirst<adventure::GameManager>(), nullptr);
  // The pause had stopped game time; the landing scene must not inherit that.
  EXPECT_EQ(g.engine.time().timeScale, 1.0f);
}

TEST_F(GameFrame, ASpawnTriggerPlacesItsCopiesAtWholeOffsetsAndGoes) {
  g.loadJson(R"({"objects": [{"name": "Ambush", "position": [-8, 0.5, 0],
      "collider": {"type": "box", "size": [2, 2, 2], "isTrigger": true},
      "components": [{"type": "SpawnerTrigger", "ObjectSpawn": "fx/hit_sparks", "SpawnNum": 12,
                      "Duration": 2}]}]})");
  g.step();
  // The trigger box is 2 units high around y 0.5, so it spans -0.5 to 1.5 and a hero on the ground
  // is inside it.
  hero()->transform().setPosition({-8, 0, 0});
  g.step(2);
  EXPECT_EQ(g.find("/Ambush"), nullptr) << "DestroyAfterActive";
  int copies = 0;
  // Looks at root objects only, so the copies have to be spawned without a parent to be counted.
  for (engine::GameObject* o : g.engine.scene().roots()) {
    if (o->name() != "Hit Sparks" && o->name().find("park") == std::string::npos) continue;
    const glm::vec3 p = o->transform().position();
    ++copies;
    // The offset on each axis is -1 or 0: from -8 that gives x -9 or -8, but not -7. Twelve copies
    // therefore share four spots.
    EXPECT_TRUE(p.x == -9.0f || p.x == -8.0f) << p.x;
    EXPECT_TRUE(p.z == -1.0f || p.z == 0.0f) << p.z;
    EXPECT_FLOAT_EQ(p.y, 0.5f);
  }
  EXPECT_EQ(copies, 12);
  // Just past the Duration of 2 seconds.
  g.run(2.1);
  copies = 0;
  for (engine::GameObject* o : g.engine.scene().roots())
    if (o->name().find("park") != std::string::npos) ++copies;
  EXPECT_EQ(copies, 0) << "each copy lives Duration seconds";
}

}  // namespace
