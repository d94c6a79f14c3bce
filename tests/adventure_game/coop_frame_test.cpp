// The co-op frame in one process: two games on loopback (a host and a client) on the small
// levels with the real swordsman, and the remote-call routing on its own. The end-to-end tests
// (tests/e2e_coop) play the same between quillmoor processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <thread>

#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/character/status_rules.h"
#include "adventure/controllers/markers.h"
#include "adventure/game/coop_session.h"
#include "adventure/game/game_manager.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/items/character_inventory.h"
#include "adventure/skills/character_skill_base.h"
#include "adventure/skills/skill_base.h"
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
  /// Both peers go through a door into a level with the item and skill tables and a skeleton,
  /// and each sees both heroes again.
  bool enterKitLevel() {
    assets.scene("level_kit", R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "collider": {"type": "box", "size": [60, 1, 60]}},
        {"name": "Spawn", "position": [0, 0, 0], "components": [{"type": "CharacterSpawner"}]},
        {"prefab": "items/item_manager"}, {"prefab": "skills/skill_table"},
        {"prefab": "monsters/skeleton", "position": [12, 0, 12]}]})");
    guest.mp().StartLoadLevel("level_kit", "D1");
    return until([&] {
      return host.g.engine.scene().name() == "level_kit" &&
             guest.g.engine.scene().name() == "level_kit" && host.local() && guest.local() &&
             host.g.find("Bob") && guest.g.find("Ann") && host.g.find("Skeleton") &&
             guest.g.find("Skeleton");
    });
  }
  /// The server's skeleton in the kit level stands still with room for several hits.
  engine::GameObject& calmSkeleton() {
    engine::GameObject& skeleton = host.g.get("Skeleton");
    for (engine::Component* ai :
         {skeleton.getComponent("AICharacterController"), skeleton.getComponent("AIInstance")})
      if (ai) ai->setEnabled(false);
    skeleton.getComponent<adventure::CharacterStatus>()->STR = 20;
    skeleton.getComponent<adventure::CharacterStatus>()->HP = 100;
    return skeleton;
  }
  /// The server's skeleton behind the server's copy of Bob: in the whirlwind's reach and out
  /// of the sword's arc.
  void skeletonBehindBob() {
    const engine::Transform& bobThere = host.g.get("Bob").transform();
    host.g.get("Skeleton").transform().setPosition(bobThere.position() - bobThere.forward() * 1.6f);
  }
  /// Adds every skill cast standing now to the casts seen on each peer.
  void collectCasts(std::set<engine::ObjectId>& here, std::set<engine::ObjectId>& there) {
    for (auto* s : host.g.engine.scene().findAll<adventure::DamageSkill>().toVector())
      here.insert(s->gameObject().id());
    for (auto* s : guest.g.engine.scene().findAll<adventure::DamageSkill>().toVector())
      there.insert(s->gameObject().id());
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
  // It keeps clear of the chat's lines and typing field and of the pause button "I I".
  const engine::GuiRect kept[] = {{10, 10, 1280, 200}, {10, 210, 200, 20}, {20, 20, 50, 50}};
  for (Device* d : {&host, &guest}) {
    for (const auto& it : d->gui.items()) {
      if (it.kind != "label" || it.text.find("Local game") != 0) continue;
      for (const engine::GuiRect& r : kept) {
        const bool overlaps = it.rect.x < r.x + r.w && r.x < it.rect.x + it.rect.w &&
                              it.rect.y < r.y + r.h && r.y < it.rect.y + it.rect.h;
        EXPECT_FALSE(overlaps) << it.text << " over (" << r.x << ", " << r.y << ")";
      }
    }
  }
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

TEST_F(CoopFrame, ADoorToALevelThatDoesNotLoadLeavesBothPeersPlayingInTheirLevel) {
  // A level whose file is broken (it fails once the old level is gone) and one the build lacks.
  assets.scene("level_broken", R"({"objects": [{"name": "Ground", "components": 7}]})");
  for (const char* level : {"level_broken", "level_missing"}) {
    SCOPED_TRACE(level);
    engine::LogCapture log;
    const int prefix = guest.mp().lastLevelPrefix;
    guest.mp().StartLoadLevel(level, "D1");
    const std::string said =
        std::string("Level ") + level + " could not be loaded; the game stays in level_a";
    // Said on each peer (one log for both games here).
    ASSERT_TRUE(until([&] {
      return std::count(log.lines().begin(), log.lines().end(), said) == 2 && host.local() &&
             guest.local() && host.g.find("Bob") && guest.g.find("Ann") &&
             !host.net().incomingPaused() && !guest.net().incomingPaused();
    }));
    for (Device* d : {&host, &guest}) {
      EXPECT_EQ(d->g.engine.scene().name(), "level_a");
      EXPECT_TRUE(d->net().sendingEnabled(adventure::kHeroGroup));
      EXPECT_EQ(d->mp().lastLevelPrefix, d->net().levelPrefix());
      EXPECT_EQ(d->mp().lastLevelPrefix, host.mp().lastLevelPrefix);
    }
    EXPECT_GE(guest.mp().lastLevelPrefix, prefix);
    // Both still hear each other: the owner's pose and the server's numbers get through.
    const glm::vec3 to = guest.local()->transform().position() + glm::vec3(1, 0, 1);
    guest.local()->transform().setPosition(to);
    engine::GameObject& bobThere = host.g.get("Bob");
    bobThere.getComponent<adventure::CharacterStatus>()->STR += 1;
    const int str = bobThere.getComponent<adventure::CharacterStatus>()->STR;
    ASSERT_TRUE(until([&] {
      return glm::distance(host.g.get("Bob").transform().position(), to) < 0.3f &&
             guest.local()->getComponent<adventure::CharacterStatus>()->STR == str;
    }));
  }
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

/// The name of what is worn at attachment point `k`, "" when nothing is.
std::string wornAt(adventure::CharacterInventory& inv, std::size_t k) {
  engine::GameObject* point = inv.ItemEmbedSlot.at(k).get();
  if (!point) return "<no point>";
  std::string names;
  for (engine::GameObject* child : point->children())
    if (!child->destroyed()) names += (names.empty() ? "" : "+") + child->name();
  return names;
}

TEST_F(CoopFrame, WhatTheOwnerWearsShowsOnTheOtherPeerAtTheSamePointAndComesOffThereToo) {
  ASSERT_TRUE(enterKitLevel());
  constexpr int kSword = 1, kHelmet = 3;
  constexpr std::size_t kHand = 0, kHead = 2;
  auto& mine = *guest.local()->getComponent<adventure::CharacterInventory>();
  auto& copy = *host.g.get("Bob").getComponent<adventure::CharacterInventory>();
  mine.AddItem(kHelmet, 1);  // a new wearable is put on at once
  mine.EquipItem(adventure::ItemSlot{kSword, 1, true});
  ASSERT_EQ(wornAt(mine, kHead), "Iron Helmet");
  ASSERT_EQ(wornAt(mine, kHand), "Iron Sword");
  ASSERT_TRUE(until(
      [&] { return wornAt(copy, kHead) == "Iron Helmet" && wornAt(copy, kHand) == "Iron Sword"; }));
  host.g.step();
  for (std::size_t k = 0; k < mine.ItemEmbedSlot.size(); ++k)
    EXPECT_EQ(wornAt(copy, k), wornAt(mine, k)) << "point " << k;
  EXPECT_EQ(copy.GetItemEquipCharData(), mine.GetItemEquipCharData());
  EXPECT_EQ(copy.EquipCharDataTemp, mine.GetItemEquipCharData());
  EXPECT_TRUE(copy.CheckEquiped(adventure::ItemSlot{kHelmet, 1, true}));
  EXPECT_FALSE(copy.IsExist(kHelmet)) << "the bag stays with its owner";
  // The worn items count on the copy as on the owner (the helmet's defence, the sword).
  EXPECT_TRUE(copy.IsArmed);
  EXPECT_EQ(host.g.get("Bob").getComponent<adventure::CharacterStatus>()->DefendInventory,
            guest.local()->getComponent<adventure::CharacterStatus>()->DefendInventory);
  // Taken off by the owner, it comes off the copy; the sword stays.
  mine.UnEquipItem(adventure::ItemSlot{kHelmet, 1, true});
  ASSERT_TRUE(until([&] { return wornAt(copy, kHead).empty(); }));
  EXPECT_EQ(wornAt(copy, kHand), "Iron Sword");
  EXPECT_FALSE(copy.CheckEquiped(adventure::ItemSlot{kHelmet, 1, true}));
  EXPECT_EQ(copy.GetItemEquipCharData(), mine.GetItemEquipCharData());
}

TEST_F(CoopFrame, ASkillAttackOnTheOwnersPeerCastsOnBothAndOnlyTheServerTakesTheHP) {
  ASSERT_TRUE(enterKitLevel());
  engine::GameObject& bob = *guest.local();
  engine::GameObject& bobThere = host.g.get("Bob");
  engine::GameObject& skeleton = calmSkeleton();
  engine::GameObject& skeletonThere = guest.g.get("Skeleton");
  auto& hp = skeleton.getComponent<adventure::CharacterStatus>()->HP;
  auto& hpThere = skeletonThere.getComponent<adventure::CharacterStatus>()->HP;
  bob.transform().setPosition({0, 0, 0});
  ASSERT_TRUE(until([&] {
    return hpThere == 100 &&
           glm::distance(bobThere.transform().position(), glm::vec3(0, 0, 0)) < 0.2f;
  }));
  const int hit = adventure::finalDamage(
      14, skeleton.getComponent<adventure::CharacterStatus>()->Defend);  // Whirlwind, level 1
  std::set<engine::ObjectId> castHere, castThere;
  auto countCasts = [&] { collectCasts(castHere, castThere); };
  auto* skills = bob.getComponent<adventure::CharacterSkillManager>();
  ASSERT_NE(skills, nullptr);
  for (int cast = 1; cast <= 2; ++cast) {
    skeletonBehindBob();
    host.g.step();
    skills->DeployWithAttacking(0);
    ASSERT_TRUE(until([&] {
      countCasts();
      return castHere.size() == static_cast<std::size_t>(cast) &&
             castThere.size() == static_cast<std::size_t>(cast) && hpThere == 100 - cast * hit;
    })) << "cast "
        << cast << ": " << castHere.size() << " here, " << castThere.size() << " there, HP " << hp
        << "/" << hpThere;
    for (auto* s : host.g.engine.scene().findAll<adventure::DamageSkill>().toVector())
      EXPECT_EQ(s->Owner.get(), &bobThere) << "the copy of the caster owns the server's cast";
    // A few frames more: no second hit from the caster's own peer or a repeated call.
    for (int i = 0; i < 30; ++i) {
      host.g.step();
      guest.g.step();
      countCasts();
    }
    EXPECT_EQ(hp, 100 - cast * hit);
    EXPECT_EQ(hpThere, hp);
    EXPECT_EQ(castHere.size(), static_cast<std::size_t>(cast));
    EXPECT_EQ(castThere.size(), static_cast<std::size_t>(cast));
    // The next cast comes after the owner's cooldown.
    ASSERT_TRUE(until([&] { return skills->cooldownLeft(0) == 0.0f; }));
  }
  // A peer joining later is given the hero's last cast, not every cast of the level.
  int kept = 0;
  for (const net::BufferedEntry& e : host.net().buffered().entries())
    kept += e.name == "DeploySkill";
  EXPECT_EQ(kept, 1);
}

TEST_F(CoopFrame, ACastTheOwnerMakesAtTheEndOfItsCooldownCountsOnTheServerAndOneItRefusesNowhere) {
  ASSERT_TRUE(enterKitLevel());
  engine::GameObject& bob = *guest.local();
  engine::GameObject& bobThere = host.g.get("Bob");
  engine::GameObject& skeleton = calmSkeleton();
  auto& hp = skeleton.getComponent<adventure::CharacterStatus>()->HP;
  bob.transform().setPosition({0, 0, 0});
  ASSERT_TRUE(until(
      [&] { return glm::distance(bobThere.transform().position(), glm::vec3(0, 0, 0)) < 0.2f; }));
  const int hit = adventure::finalDamage(
      14, skeleton.getComponent<adventure::CharacterStatus>()->Defend);  // Whirlwind, level 1
  std::set<engine::ObjectId> castHere, castThere;
  auto countCasts = [&] { collectCasts(castHere, castThere); };
  auto* skills = bob.getComponent<adventure::CharacterSkillManager>();
  ASSERT_NE(skills, nullptr);
  // The first cast reaches the host late: its link held the call back for a moment.
  skeletonBehindBob();
  host.g.step();
  skills->DeployWithAttacking(0);
  int hitFrames = 0;
  for (; hitFrames < 120 && castThere.empty(); ++hitFrames) {
    guest.g.step();
    countCasts();
  }
  ASSERT_EQ(castThere.size(), 1u);
  for (int i = 0; i < 18; ++i) guest.g.step();  // 0.3 s
  ASSERT_TRUE(until([&] {
    countCasts();
    return castHere.size() == 1 && hp == 100 - hit;
  }));
  // The owner casts again the moment its cooldown is over: the host takes it, though by its
  // own clock the cooldown has 0.3 s to go.
  ASSERT_TRUE(until([&] { return skills->cooldownLeft(0) == 0.0f; }));
  skeletonBehindBob();
  skills->DeployWithAttacking(0);
  ASSERT_TRUE(until([&] {
    countCasts();
    return castThere.size() == 2 && castHere.size() == 2 && hp == 100 - 2 * hit;
  })) << castHere.size()
      << " here, " << castThere.size() << " there, HP " << hp;
  // A cast the owner's cooldown still refuses at its hit moment, though the host would take it
  // by then: it happens nowhere, and does not happen later either.
  const float early = static_cast<float>(adventure::CharacterSkillManager::kCopyCastSlack) / 2 +
                      static_cast<float>(hitFrames) / 60.0f;
  ASSERT_TRUE(until([&] { return skills->cooldownLeft(0) <= early; }));
  skeletonBehindBob();
  skills->DeployWithAttacking(0);
  for (int i = 0; i < 120; ++i) {
    host.g.step();
    guest.g.step();
    countCasts();
  }
  EXPECT_EQ(castThere.size(), 2u);
  EXPECT_EQ(castHere.size(), 2u);
  EXPECT_EQ(hp, 100 - 2 * hit);
}

TEST_F(CoopFrame, ACastFromTheSecondSlotIsTheSameSkillOnTheOtherPeer) {
  ASSERT_TRUE(enterKitLevel());
  engine::GameObject& bob = *guest.local();
  engine::GameObject& bobThere = host.g.get("Bob");
  auto named = [](Device& d, const std::string& name) {
    int n = 0;
    for (engine::GameObject* o : d.g.engine.scene().roots())
      if (o->name() == name && !o->destroyed()) ++n;
    return n;
  };
  ASSERT_EQ(named(host, "Ground Split") + named(guest, "Ground Split"), 0);
  bob.getComponent<adventure::CharacterSkillManager>()->DeployWithAttacking(1);
  // The copy on the host casts what the owner cast, not the slot it held before (Whirlwind).
  ASSERT_TRUE(until([&] { return named(host, "Ground Split") && named(guest, "Ground Split"); }))
      << named(host, "Whirlwind") << " whirlwinds on the host";
  EXPECT_EQ(bobThere.getComponent<adventure::CharacterSkillManager>()->indexSkill, 1);
  EXPECT_EQ(named(host, "Whirlwind"), 0);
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
