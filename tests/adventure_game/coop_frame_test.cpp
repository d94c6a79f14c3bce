// The co-op frame in one process: two games on loopback (a host and a client) on the small
// levels with the real swordsman, and the remote-call routing on its own. The end-to-end tests
// (tests/e2e_coop) play the same between quillmoor processes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <glm/geometric.hpp>
#include <map>
#include <thread>

#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/controllers/markers.h"
#include "adventure/game/coop_session.h"
#include "adventure/game/game_manager.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure_game/frame_scenes.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

/// One device of the game: level A with the frame objects, the hero template named `hero`.
struct Device {
  Device(const frame_test::FrameAssets& assets, const std::string& hero) : g(assets.root()) {
    EXPECT_TRUE(g.load("level_a"));
    std::string frame = frame_test::frameObjects();
    frame.replace(frame.find("\"OfflineMode\": true"), 19, "\"OfflineMode\": false");
    g.loadJson(frame);
    g.prefs.setString("landingpage", "landing");
    g.get("/Template").setDontDestroyOnLoad(true);
    g.get("/Template").getComponent<adventure::CharacterStatus>()->Name = hero;
    g.step();
  }
  adventure::MultiplayerManager& mp() {
    return g.component<adventure::MultiplayerManager>("/Multiplayer");
  }
  net::NetService& net() { return mp().session()->service(); }
  engine::GameObject* local() {
    auto* pm = g.engine.scene().findFirst<adventure::PlayerManager>();
    return pm ? &pm->gameObject() : nullptr;
  }
  /// The launcher's part: the hero spawns once the game is in its level.
  void spawnHero() { g.engine.scene().findFirst<adventure::GameManager>()->RespawnPlayer(); }
  GameHarness g;
  engine::ScriptedGui gui;
};

class CoopFrame : public testing::Test {
 protected:
  void SetUp() override {
    host.mp().Port = 0;
    host.mp().CreateGame();
    host.mp().join("level_a");
    host.g.step(2);
    host.spawnHero();
    ASSERT_NE(host.local(), nullptr);
    guest.mp().IPServer = "127.0.0.1";
    guest.mp().Port = host.net().port();
    guest.mp().join("level_a");
    ASSERT_TRUE(
        until([&] { return guest.mp().IsPlaying && guest.g.engine.scene().name() == "level_a"; }));
    guest.spawnHero();
    ASSERT_TRUE(until([&] { return host.g.find("Bob") && guest.g.find("Ann"); }));
  }
  /// Steps both games until `done` holds (false after a bounded number of frames).
  bool until(const std::function<bool()>& done, int frames = 1500) {
    for (int i = 0; i < frames; ++i) {
      host.g.step();
      guest.g.step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  frame_test::FrameAssets assets;
  Device host{assets, "Ann"};
  Device guest{assets, "Bob"};
};

TEST_F(CoopFrame, EachPeerSeesTheOthersHeroFollowItsOwnerAndTheServersState) {
  engine::GameObject& bobThere = host.g.get("Bob");
  EXPECT_EQ(bobThere.getComponent<adventure::PlayerManager>(), nullptr) << "a copy, not a player";
  EXPECT_EQ(host.g.engine.scene().findAll<adventure::PlayerManager>().toVector().size(), 1u);
  EXPECT_TRUE(guest.mp().IsConnected);
  EXPECT_EQ(guest.mp().CurrentLevel, "level_a");
  // The status line, top left of each screen.
  for (Device* d : {&host, &guest}) {
    d->g.engine.tick(GameHarness::kFrame, &d->gui);
  }
  EXPECT_TRUE(
      host.gui.drew("label", "Local game Is Server IP: " + host.mp().IPServer + " (1) Players "));
  EXPECT_TRUE(guest.gui.drew("label", "Local game Is Client"));
  // The owner's pose reaches the copy.
  guest.local()->transform().setPosition({3, 0, 4});
  ASSERT_TRUE(until(
      [&] { return glm::distance(bobThere.transform().position(), glm::vec3(3, 0, 4)) < 0.3f; }));
  // The server's numbers reach the owner.
  bobThere.getComponent<adventure::CharacterStatus>()->STR = 7;
  ASSERT_TRUE(
      until([&] { return guest.local()->getComponent<adventure::CharacterStatus>()->STR == 7; }));
  // An attack press plays on every peer.
  const int before = bobThere.getComponent<adventure::CharacterSystem>()->attackStack;
  guest.local()->getComponent<adventure::CharacterSystem>()->Attack();
  ASSERT_TRUE(until(
      [&] { return bobThere.getComponent<adventure::CharacterSystem>()->attackStack > before; }));
}

TEST_F(CoopFrame, ADoorOnTheClientMovesBothPeersToTheNextLevelPrefixAndItsDoor) {
  engine::LogCapture log;
  guest.mp().StartLoadLevel("level_b", "D1");
  // At once on the door's peer: the old level's traffic stops.
  EXPECT_FALSE(guest.net().sendingEnabled(adventure::kHeroGroup));
  EXPECT_TRUE(guest.net().incomingPaused());
  EXPECT_EQ(guest.net().levelPrefix(), 2);
  ASSERT_TRUE(until([&] {
    return host.g.engine.scene().name() == "level_b" &&
           guest.g.engine.scene().name() == "level_b" && host.local() && guest.local() &&
           host.g.find("Bob") && guest.g.find("Ann");
  }));
  for (Device* d : {&host, &guest}) {
    EXPECT_EQ(d->mp().lastLevelPrefix, 2);
    EXPECT_EQ(d->mp().DoorID, "D1");
    EXPECT_EQ(d->net().levelPrefix(), 2);
    EXPECT_TRUE(d->net().sendingEnabled(adventure::kHeroGroup));
    EXPECT_FALSE(d->net().incomingPaused());
    // The Gate (D1) at (10, _, 10), offset (0, 0, -3): both heroes arrive there and push each
    // other a little apart.
    const glm::vec3 at = d->local()->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(10, 7)), 1.2f);
  }
  EXPECT_TRUE(log.contains("New level on server is ready!"));
  // One hero of each player is left, in the host's store for peers that join later too.
  int made = 0;
  for (const net::BufferedEntry& e : host.net().buffered().entries()) made += e.instantiation();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(host.g.engine.scene().findAll<adventure::CharacterStatus>().toVector().size(), 2u);
}

TEST_F(CoopFrame, ALevelsMonsterIsOneCharacterOnEveryPeerAndDiesByTheServer) {
  assets.scene("level_c", R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [60, 1, 60]}},
      {"name": "Spawn", "position": [0, 0, 0], "components": [{"type": "CharacterSpawner"}]},
      {"prefab": "monsters/skeleton", "position": [6, 0, 6]}]})");
  guest.mp().StartLoadLevel("level_c", "D1");
  ASSERT_TRUE(until([&] {
    return host.g.engine.scene().name() == "level_c" &&
           guest.g.engine.scene().name() == "level_c" && host.local() && guest.local() &&
           host.g.find("Skeleton") && guest.g.find("Skeleton");
  }));
  engine::GameObject& here = host.g.get("Skeleton");
  engine::GameObject& there = guest.g.get("Skeleton");
  const net::ViewId view = host.mp().session()->role().viewOf(here);
  EXPECT_EQ(guest.mp().session()->role().viewOf(there), view);
  EXPECT_GE(view, adventure::kFirstLevelView);
  EXPECT_TRUE(host.mp().session()->role().owns(here));
  EXPECT_FALSE(guest.mp().session()->role().owns(there));
  here.getComponent<adventure::CharacterStatus>()->HP = 0;
  ASSERT_TRUE(until([&] { return !host.g.find("Skeleton") && !guest.g.find("Skeleton"); }));
}

TEST_F(CoopFrame, TheServerDecidesADeathThatEndsTheHeroOnEveryPeerAndInTheSession) {
  const net::ViewId bob = guest.local()->id();
  host.g.get("Bob").getComponent<adventure::CharacterStatus>()->HP = 0;
  ASSERT_TRUE(until([&] { return !guest.local() && !host.g.find("Bob"); }));
  // The owner's game shows its death page; the host plays on.
  auto& page = *guest.g.engine.scene().findFirst<adventure::GameManager>();
  EXPECT_FALSE(page.IsPlaying);
  EXPECT_EQ(page.Page, 1);
  EXPECT_TRUE(host.g.engine.scene().findFirst<adventure::GameManager>()->IsPlaying);
  EXPECT_FALSE(host.net().knows(bob));
  for (const net::BufferedEntry& e : host.net().buffered().entries())
    EXPECT_NE(e.view, bob) << "a joining peer is not given the dead hero (" << e.name << ")";
  // Respawned from its save, the hero is back on both peers under a new id.
  guest.g.engine.scene().findFirst<adventure::GameManager>()->Respawn();
  ASSERT_TRUE(until([&] { return guest.local() && host.g.find("Bob"); }));
  EXPECT_NE(guest.local()->id(), bob);
}

TEST_F(CoopFrame, TheHostLeavingSendsTheClientToTheLandingSceneWithItsHeroSaved) {
  guest.local()->getComponent<adventure::CharacterStatus>()->STR = 11;
  guest.g.prefs.setString("PlayerTemp", "Bob");
  engine::LogCapture log;
  host.mp().KillGame();
  EXPECT_EQ(host.g.engine.scene().name(), "level_a") << "the load comes at the frame's end";
  ASSERT_TRUE(until([&] { return guest.g.engine.scene().name() == "landing"; }));
  EXPECT_EQ(host.g.engine.scene().name(), "landing") << "leaving ends the game on the host too";
  EXPECT_TRUE(log.contains("Disconnected from server already!"));
  EXPECT_EQ(guest.g.i("STR_Bob"), 11);
  EXPECT_FALSE(guest.mp().IsConnected);
  EXPECT_EQ(guest.g.engine.scene().findAll<adventure::CharacterStatus>().toVector().size(), 0u);
}

TEST_F(CoopFrame, MonstersSpawnedDuringALevelAreTheServersOnEveryPeer) {
  // The same den on both peers, as a level file gives it; the host's hero walks in, and its
  // copy on the client walks into the client's den too.
  const std::string den = R"({"objects": [{"name": "Den", "position": [6, 0.5, 6],
      "collider": {"type": "box", "size": [2, 2, 2], "isTrigger": true},
      "components": [{"type": "SpawnerTrigger", "ObjectSpawn": "monsters/wolf", "SpawnNum": 2,
                      "radius": 1, "Duration": 0}]}]})";
  host.g.loadJson(den);
  guest.g.loadJson(den);
  auto wolves = [](Device& d) {
    std::map<engine::ObjectId, glm::vec3> found;
    for (engine::GameObject* o : d.g.engine.scene().roots())
      if (o->name() == "Wolf") found[o->id()] = o->transform().position();
    return found;
  };
  ASSERT_TRUE(wolves(host).empty() && wolves(guest).empty());
  host.local()->transform().setPosition({6, 0, 6});
  ASSERT_TRUE(until([&] { return wolves(host).size() == 2 && wolves(guest).size() == 2; }));
  until([] { return false; }, 30);  // a client spawning its own would show by now
  // One pair, the server's, under the same ids on both peers (a client's own copies would be
  // ghosts the server never moves, hurts or kills).
  const auto made = wolves(host), seen = wolves(guest);
  ASSERT_EQ(made.size(), 2u);
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& [id, at] : made) EXPECT_TRUE(seen.count(id)) << "wolf " << id;

  // A wave spawner of the level (the field's) spawns the same way: two more, the server's.
  const std::string waves = R"({"objects": [
      {"name": "Wave Point", "tag": "Enemy spawn position", "position": [-6, 0, 6]},
      {"name": "Waves", "components": [{"type": "EnemySpawner", "enemies": ["monsters/wolf"],
          "startEnemyCount": 2, "startWait": 0, "spawnWait": 0.1, "waveWait": 1000}]}]})";
  host.g.loadJson(waves);
  guest.g.loadJson(waves);
  ASSERT_TRUE(until([&] { return wolves(host).size() == 4 && wolves(guest).size() == 4; }));
  until([] { return false; }, 30);
  const auto all = wolves(host), allSeen = wolves(guest);
  ASSERT_EQ(allSeen.size(), 4u);
  for (const auto& [id, at] : all) EXPECT_TRUE(allSeen.count(id)) << "wolf " << id;
}

TEST(CoopRouting, CallsReachTypedReceiversAndReflectedOperationsAndMismatchesReachNothing) {
  frame_test::FrameAssets assets;
  Device d(assets, "Ann");
  d.spawnHero();
  d.g.step();
  engine::GameObject& hero = *d.local();
  adventure::CoopSession& s = *d.mp().session();
  auto& status = *hero.getComponent<adventure::CharacterStatus>();
  const int lost = s.undelivered();
  s.deliver(hero.id(), "StateUpdate", {30, 4, 5, 100, 2, 6, 7, 8, 9});
  EXPECT_EQ(status.HP, 30);
  EXPECT_EQ(status.LEVEL, 2);
  EXPECT_EQ(status.INT, 8);
  struct Case {
    net::ViewId view;
    const char* name;
    net::Args args;
  } refused[] = {
      {hero.id(), "StateUpdate", {31, 4, 5, 100, 2, 6, 7, 8, 9.0f}},  // a float for an int
      {hero.id(), "StateUpdate", {31}},                               // too few
      {hero.id(), "Attacking", {std::string("now")}},                 // takes none
      {hero.id(), "NoSuchOperation", {}},
      {hero.id() + 999, "StateUpdate", {31, 4, 5, 100, 2, 6, 7, 8, 9}},  // no such object
  };
  for (const Case& c : refused) s.deliver(c.view, c.name, c.args);
  EXPECT_EQ(status.HP, 30);
  EXPECT_EQ(s.undelivered() - lost, 5);
  // The manager by its fixed view; a one-argument call through the reflected operation.
  s.deliver(adventure::kManagerView, "GetCurrentGameLevel", {std::string("level_b"), 4});
  EXPECT_EQ(d.mp().CurrentLevel, "level_b");
  EXPECT_EQ(d.mp().lastLevelPrefix, 4);
  EXPECT_TRUE(d.mp().IsConnected);
  const int stack = hero.getComponent<adventure::CharacterSystem>()->attackStack;
  s.deliver(hero.id(), "Attacking", {});
  EXPECT_EQ(hero.getComponent<adventure::CharacterSystem>()->attackStack, stack + 1);
  EXPECT_EQ(s.undelivered() - lost, 5);
}

}  // namespace
