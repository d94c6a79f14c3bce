// The shipped adventure levels loaded as the game loads them: each has one hero spawn on its
// ground, monsters of several kinds standing on the ground, an item table, and doors that lead
// to shipped levels holding a door of the same DoorID whose arrival point lies on the ground
// clear of that door's own zone; the town marks its people's places, the dungeon holds the
// boss; walking through the town's gate brings the hero to the field's road door; on the
// field, however it was reached, the arrow keys and WASD walk the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "adventure/character/character_die.h"
#include "adventure/character/character_status.h"
#include "adventure/controllers/markers.h"
#include "adventure/game/game_manager.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/game/teleporter.h"
#include "adventure/items/item_manager.h"
#include "adventure/saves/character_spawner.h"
#include "engine/camera.h"
#include "engine/physics/physics_world.h"
#include "support/game_harness.h"

namespace {

using testing_support::GameHarness;

/// The town as the menu leaves it (the offline multiplayer manager) with the hero spawned.
void townWithHero(GameHarness& g) {
  ASSERT_TRUE(g.load("adventure_town"));
  g.loadJson(R"({"objects": [{"name": "Multiplayer", "components": [
      {"type": "MultiplayerManager", "OfflineMode": true}]}]})");
  g.step();
  g.component<adventure::GameManager>("/Game Manager").RespawnPlayer();
  g.step(3);
}

const std::vector<std::string> kLevels = {"adventure_town", "adventure_field", "adventure_dungeon"};
/// The small level the adventure menu starts a game in; its road leads to the town.
const std::string kStartLevel = "adventure_camp";

/// What a door promises: where it leads and where its arrivals stand.
struct DoorInfo {
  std::string level, name, to, id;
  glm::vec3 position{0.0f}, arrival{0.0f};
};

/// Height of the ground under a point (a ray from 3 units above), or -1000 when none.
float groundUnder(GameHarness& g, glm::vec3 p, const engine::GameObject* skip = nullptr) {
  engine::Ray ray{p + glm::vec3(0, 3, 0), glm::vec3(0, -1, 0)};
  for (const engine::RaycastHit& hit : g.engine.findService<engine::PhysicsWorld>()->raycastAll(
           ray, 20.0f, engine::kAllLayers, false)) {
    if (hit.gameObject == skip ||
        (hit.gameObject && hit.gameObject->getComponent<adventure::CharacterStatus>()))
      continue;
    return hit.point.y;
  }
  return -1000.0f;
}

std::vector<DoorInfo> doorsOf(GameHarness& g, const std::string& level) {
  std::vector<adventure::Teleporter*> doors;
  for (auto* t : g.engine.scene().findAll<adventure::Teleporter>().toVector()) doors.push_back(t);
  for (auto* t : g.engine.scene().findAll<adventure::TeleporterHitEnter>().toVector())
    doors.push_back(t);
  std::vector<DoorInfo> out;
  for (adventure::Teleporter* t : doors) {
    DoorInfo d;
    d.level = level;
    d.name = t->DoorName;
    d.to = t->SceneNameToGo;
    d.id = t->DoorID;
    d.position = t->transform().position();
    d.arrival = d.position + t->SpawnOffset;
    out.push_back(d);
  }
  return out;
}

class AdventureLevel : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.load(GetParam()));
    g.step(3);
  }
  GameHarness g;
};

TEST_P(AdventureLevel, TheHeroSpawnsOnTheGroundAsTheLocalPlayer) {
  auto spawners = g.engine.scene().findAll<adventure::CharacterSpawner>().toVector();
  ASSERT_EQ(spawners.size(), 1u);
  const glm::vec3 spawn = spawners[0]->transform().position();
  EXPECT_GT(groundUnder(g, spawn), spawn.y - 0.3f) << "the spawn stands on the ground";
  // Opened by name, with no menu to bring a hero, the level's game manager spawns one; a
  // second respawn while it lives brings no other.
  ASSERT_EQ(g.engine.scene().findAll<adventure::PlayerManager>().toVector().size(), 1u);
  g.component<adventure::GameManager>("/Game Manager").RespawnPlayer();
  g.run(1.0);
  ASSERT_EQ(g.engine.scene().findAll<adventure::PlayerManager>().toVector().size(), 1u);
  auto* pm = g.engine.scene().findFirst<adventure::PlayerManager>();
  ASSERT_NE(pm, nullptr);
  const glm::vec3 hero = pm->gameObject().transform().position();
  EXPECT_LT(glm::distance(glm::vec2(hero.x, hero.z), glm::vec2(spawn.x, spawn.z)), 1.0f);
  EXPECT_NEAR(hero.y, groundUnder(g, hero, &pm->gameObject()), 0.3f) << "standing, not falling";
}

TEST_P(AdventureLevel, MonstersOfSeveralKindsStandOnTheGround) {
  std::set<std::string> kinds;
  int monsters = 0;
  g.run(0.5);  // settled on the ground
  for (adventure::CharacterStatus* c :
       g.engine.scene().findAll<adventure::CharacterStatus>().toVector()) {
    if (c->gameObject().tag() != "Enemy") continue;
    ++monsters;
    kinds.insert(c->Name);
    const glm::vec3 p = c->transform().position();
    EXPECT_NEAR(p.y, groundUnder(g, p, &c->gameObject()), 0.3f) << c->gameObject().name();
  }
  EXPECT_GE(monsters, 2);
  EXPECT_GE(kinds.size(), 2u);
  EXPECT_NE(g.engine.scene().findFirst<adventure::ItemManager>(), nullptr) << "the item table";
}

TEST_P(AdventureLevel, EveryDoorLeadsToALevelWithADoorOfItsIdAndAGroundedArrival) {
  const std::vector<DoorInfo> here = doorsOf(g, GetParam());
  ASSERT_FALSE(here.empty());
  for (const DoorInfo& d : here) {
    SCOPED_TRACE(d.name);
    ASSERT_TRUE(std::find(kLevels.begin(), kLevels.end(), d.to) != kLevels.end() ||
                d.to == kStartLevel)
        << d.to;
    GameHarness other;
    ASSERT_TRUE(other.load(d.to));
    other.step();
    int matching = 0;
    for (const DoorInfo& back : doorsOf(other, d.to)) {
      if (back.id != d.id) continue;
      ++matching;
      EXPECT_EQ(back.to, GetParam()) << "the door there leads back here";
      // The hero arriving there stands on the ground, out of that door's zone (3 x 2).
      EXPECT_NEAR(groundUnder(other, back.arrival), back.arrival.y, 0.3f);
      EXPECT_GT(glm::distance(back.arrival, back.position), 2.5f);
    }
    EXPECT_EQ(matching, 1) << "one arrival door with DoorID " << d.id << " in " << d.to;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AdventureLevel, testing::ValuesIn(kLevels),
                         [](const auto& info) { return info.param; });

TEST(AdventureLevels, TheTownMarksItsPeoplesPlacesAndTheDungeonHoldsTheBoss) {
  GameHarness town;
  ASSERT_TRUE(town.load("adventure_town"));
  std::set<std::string> places;
  for (engine::GameObject* o : town.engine.scene().findAllWithTag("NPC place"))
    places.insert(o->name());
  EXPECT_EQ(places, (std::set<std::string>{"NPC Merchant", "NPC Blacksmith", "NPC Quest Giver",
                                           "NPC Innkeeper", "NPC Priest"}));
  GameHarness dungeon;
  ASSERT_TRUE(dungeon.load("adventure_dungeon"));
  auto bosses = dungeon.engine.scene().findAll<adventure::EnemyBossDie>().toVector();
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(bosses[0]->gameObject().name(), "Ogre King");
}

TEST(AdventureLevels, TheTownGateTakesTheHeroToTheFieldsRoadDoorAndTheDungeonWayOutBack) {
  GameHarness g;
  townWithHero(g);
  if (HasFatalFailure()) return;
  auto hero = [&]() -> engine::GameObject& {
    return g.engine.scene().findFirst<adventure::PlayerManager>()->gameObject();
  };
  auto flat = [](glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  };
  hero().transform().setPosition(g.get("/Gate East").transform().position());
  g.step(2);
  auto& gate = g.component<adventure::Teleporter>("/Gate East");
  ASSERT_TRUE(gate.entering);
  gate.Enter();
  g.step(3);
  ASSERT_EQ(g.engine.scene().name(), "adventure_field");
  const auto& road = g.component<adventure::Teleporter>("/Road West");
  EXPECT_LT(flat(hero().transform().position(), road.transform().position() + road.SpawnOffset),
            0.5f);
  EXPECT_EQ(g.engine.scene().findAll<adventure::PlayerManager>().toVector().size(), 1u);
  // The dungeon's way out is walked into: no button.
  hero().transform().setPosition(g.get("/Dungeon Gate").transform().position());
  g.step(2);
  g.component<adventure::Teleporter>("/Dungeon Gate").Enter();
  g.step(3);
  ASSERT_EQ(g.engine.scene().name(), "adventure_dungeon");
  hero().transform().setPosition(g.get("/Way Out").transform().position());
  g.step(4);
  EXPECT_EQ(g.engine.scene().name(), "adventure_field");
  const auto& dungeonGate = g.component<adventure::Teleporter>("/Dungeon Gate");
  EXPECT_LT(flat(hero().transform().position(),
                 dungeonGate.transform().position() + dungeonGate.SpawnOffset),
            0.5f);
}

TEST(AdventureLevels, OnTheFieldTheArrowKeysAndWasdWalkTheHeroOpenedByNameOrThroughTheGate) {
  for (const bool throughGate : {false, true}) {
    SCOPED_TRACE(throughGate ? "through the town's Gate East" : "opened by name");
    GameHarness g;
    if (throughGate) {
      townWithHero(g);
      if (HasFatalFailure()) return;
      g.engine.scene().findFirst<adventure::PlayerManager>()->transform().setPosition(
          g.get("/Gate East").transform().position());
      g.step(2);
      g.component<adventure::Teleporter>("/Gate East").Enter();
      g.step(3);
      ASSERT_EQ(g.engine.scene().name(), "adventure_field");
    } else {
      ASSERT_TRUE(g.load("adventure_field"));
      g.step(3);
    }
    auto* player = g.engine.scene().findFirst<adventure::PlayerManager>();
    ASSERT_NE(player, nullptr);
    engine::Transform& hero = player->transform();
    struct Case {
      const char* key;
      glm::vec2 along;  // world x and z
    };
    for (const Case& c :
         {Case{"right", {1, 0}}, Case{"up", {0, 1}}, Case{"a", {-1, 0}}, Case{"s", {0, -1}}}) {
      SCOPED_TRACE(c.key);
      const glm::vec3 start = hero.position();
      g.engine.input().feedKey(c.key, true);
      g.run(0.6);
      g.engine.input().feedKey(c.key, false);
      const glm::vec3 held = hero.position();
      const glm::vec2 moved(held.x - start.x, held.z - start.z);
      EXPECT_GT(glm::dot(moved, c.along), 1.0f);
      EXPECT_LT(std::abs(glm::dot(moved, glm::vec2(c.along.y, c.along.x))), 0.3f);
      g.run(0.5);  // let go: the hero stops close by
      const glm::vec3 after = hero.position();
      EXPECT_LT(glm::distance(glm::vec2(after.x, after.z), glm::vec2(held.x, held.z)), 1.0f);
    }
  }
}

}  // namespace
