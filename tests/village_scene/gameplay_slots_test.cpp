// The "gameplay" scene holds every building slot of the village under the name a player reads,
// each running its building, construction countdown, marker and state display for its own id,
// with a body that tells its kind apart; and the ground, camera and light that show them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/camera.h"
#include "engine/physics/collider.h"
#include "engine/shape.h"
#include "engine/ui.h"
#include "village/construction/sample2timer.h"
#include "village/construction/tag_reforma.h"
#include "village/construction/temhut.h"
#include "village/displays/building_state_display.h"
#include "village/placement/saveposition.h"
#include "village/producers/prefeitura.h"
#include "village/producers/producer.h"
#include "village_scene.h"

namespace village_scene {
namespace {

/// The building id a building or display component carries (-1: not one of them).
int tipoOf(const engine::Component* c) {
  // Callers hold only the base class, so each cast looks for the concrete type whose tipo can be
  // read. A null pointer fails all the casts and gives -1 too, which matches no slot because the
  // ids compared are positive. A new building component needs a line here.
  if (auto* m = dynamic_cast<const village::goldmine*>(c)) return m->tipo;
  if (auto* m = dynamic_cast<const village::elixirmine*>(c)) return m->tipo;
  if (auto* p = dynamic_cast<const village::prefeitura*>(c)) return p->tipo;
  if (auto* h = dynamic_cast<const village::temhut*>(c)) return h->tipo;
  if (auto* d = dynamic_cast<const village::BuildingStateDisplay*>(c)) return d->tipo;
  if (auto* t = dynamic_cast<const village::Sample2timer*>(c)) return t->tipo;
  if (auto* r = dynamic_cast<const village::tagReforma*>(c)) return r->tipo;
  return -1;
}

/// The first Shape on the object or below it, depth first.
const engine::Shape* firstShape(const engine::GameObject& o) {
  // The object itself comes before its children, so for a model this is the shape that stands for
  // its body when kinds are told apart by colour.
  if (auto* s = o.getComponent<engine::Shape>()) return s;
  for (const engine::GameObject* c : o.children()) {
    if (const engine::Shape* s = firstShape(*c)) return s;
  }
  return nullptr;
}

class SlotsOfKind : public testing::TestWithParam<Kind> {
 protected:
  // Loads the scene without writing a new game first. A failed ASSERT in SetUp keeps the test body
  // from running.
  void SetUp() override { ASSERT_TRUE(g.load("gameplay")); }
  GameHarness g;
};

TEST_P(SlotsOfKind, EverySlotStandsUnderItsNameAndRunsForItsId) {
  const Kind& kind = GetParam();
  // Counts from 1 because builder slots do: the first hut's temhut must carry 1, while the
  // displays on the same hut carry its building id.
  for (std::size_t k = 1; k <= kind.ids.size(); ++k) {
    const int id = kind.ids[k - 1];
    const std::string path = slotPath(kind, id);
    SCOPED_TRACE(path);
    // Searched by path so that a missing slot gives a null pointer and a message naming it. The
    // ASSERTs end the test, so later slots of the same kind go unchecked after one fails.
    engine::GameObject* slot = g.engine.scene().findByPath(path);
    ASSERT_NE(slot, nullptr);
    engine::Component* building = slot->getComponent(kind.component);
    ASSERT_NE(building, nullptr) << "no " << kind.component;
    // A hut's temhut counts its builder slot; every other component counts the building id.
    EXPECT_EQ(tipoOf(building), std::string(kind.component) == "temhut" ? int(k) : id);
    // A categoria of 0 in the table means there is none to compare. Only a kind whose component is
    // a prefeitura may set another value, as the cast result is used directly.
    if (kind.categoria != 0) {
      EXPECT_EQ(dynamic_cast<village::prefeitura*>(building)->categoria, kind.categoria);
    }
    // Every display on the slot shows this building.
    int displays = 0;
    // Walks the whole component list because a slot may carry several displays, and one left on a
    // neighbour's id would show the wrong building.
    for (const auto& c : slot->components()) {
      if (dynamic_cast<const village::BuildingStateDisplay*>(c.get())) {
        ++displays;
        EXPECT_EQ(tipoOf(c.get()), id) << c->type()->name;
      }
    }
    EXPECT_GE(displays, 1);
    if (std::string(kind.component) != "temhut") {
      auto* countdown = slot->getComponent<village::Sample2timer>();
      ASSERT_NE(countdown, nullptr);
      EXPECT_EQ(countdown->tipo, id);
      // Building 8 counts down under 1008, which keeps these ids clear of the building ids, the
      // highest of which is 100.
      EXPECT_EQ(countdown->tipo2, 1000 + id) << "a countdown id of its own";
      auto* marker = slot->getComponent<village::tagReforma>();
      ASSERT_NE(marker, nullptr);
      EXPECT_EQ(marker->tipo, id);
      EXPECT_NE(marker->progress.get(), nullptr);
    }
    // It keeps the place the player gives it under its own id.
    auto* place = slot->getComponent<village::saveposition>();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->tipo, id);
    // The place saved must be that of the slot itself, so a slot copied from another one and still
    // pointing there fails here.
    EXPECT_EQ(place->casa.get(), slot);
    // The body: scaled 4 (4.4 when selected), a finished model, a scaffold, an arrow, and the
    // collider a finger picks it by.
    EXPECT_NE(slot->getComponent<engine::Collider>(), nullptr);
    EXPECT_FLOAT_EQ(slot->transform().localScale().x, 4.0f);
    ASSERT_NE(slot->findChild("Model"), nullptr);
    EXPECT_NE(firstShape(*slot->findChild("Model")), nullptr);
    ASSERT_NE(slot->findChild("Scaffold"), nullptr);
    EXPECT_NE(firstShape(*slot->findChild("Scaffold")), nullptr);
    EXPECT_NE(slot->findChild("Arrow"), nullptr);
    EXPECT_NE(slot->findChild("Labels/Name"), nullptr);
  }
}

// kindName supplies the suffix of each test's name, and GoogleTest requires these to be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(GameplayScene, SlotsOfKind, testing::ValuesIn(kinds()), kindName);

TEST(GameplayScene, NoOtherBuildingSlotsAndNoIdTwice) {
  GameHarness g;
  ASSERT_TRUE(g.load("gameplay"));
  std::set<int> expected;
  for (const Kind& k : kinds()) expected.insert(k.ids.begin(), k.ids.end());
  // 23 + 67 + 1 ids make 91. An id listed under two kinds would collapse in the set and leave
  // fewer, so this checks the table itself before the scene is compared with it.
  EXPECT_EQ(expected.size(), 91u) << "ids 1-23, 25-91 and 100";
  // A multiset keeps repeats, which the size check at the end depends on.
  std::multiset<int> seen;
  std::set<int> countdownIds;
  // Only root objects are visited, as slots stand at the top level of the scene.
  for (engine::GameObject* o : g.engine.scene().roots()) {
    if (auto* t = o->getComponent<village::Sample2timer>()) {
      seen.insert(t->tipo);
      EXPECT_TRUE(countdownIds.insert(t->tipo2).second) << "countdown id " << t->tipo2 << " twice";
      EXPECT_FALSE(expected.count(t->tipo2)) << "countdown id " << t->tipo2 << " is a building's";
    } else if (o->getComponent<village::temhut>()) {
      // Huts have no countdown to read the id from, and their temhut holds the builder slot, so
      // the id comes from the state display.
      seen.insert(o->getComponent<village::BuildingStateDisplay>()->tipo);
    }
  }
  // The set comparison finds missing or stray ids but hides repeats: with id 8 on two slots the
  // sets would still agree, while the sizes would be 92 and 91.
  EXPECT_EQ(std::set<int>(seen.begin(), seen.end()), expected);
  EXPECT_EQ(seen.size(), expected.size()) << "every id exactly once";
}

TEST(GameplayScene, EachKindHasABodyOfItsOwnColour) {
  GameHarness g;
  ASSERT_TRUE(g.load("gameplay"));
  std::map<std::string, std::string> kindOfColour;
  for (const Kind& k : kinds()) {
    const engine::Shape* body = firstShape(*g.get(slotPath(k, k.ids[0])).findChild("Model"));
    ASSERT_NE(body, nullptr) << k.name;
    const engine::Color& c = body->color;
    // The mesh is part of the key, so two kinds may share a colour as long as their first shapes
    // differ in mesh.
    std::string key = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
                      "/" + body->mesh;
    // emplace leaves an existing entry alone, so on a clash it->second names the kind that took
    // this look first.
    auto [it, fresh] = kindOfColour.emplace(key, k.name);
    EXPECT_TRUE(fresh) << k.name << " looks like " << it->second;
  }
}

// Pairs are x and z; the height is checked against 0 separately. These numbers have to agree with
// both the scene file and the places a new game writes, since one test checks each.
const std::map<std::string, std::pair<float, float>>& startingSpots() {
  static const std::map<std::string, std::pair<float, float>> spots = {
      {"/Gold Mine 1", {12.23714f, 4.071667f}},
      {"/Elixir Collector 8", {18.42232f, 11.91105f}},
      {"/Builder's Hut 15", {-6.233223f, 4.575367f}},
      {"/Builder's Hut 16", {-5.30961f, 13.07211f}},
      {"/Gold Storage 20", {20.52364f, 0.9078484f}},
      {"/Elixir Storage 25", {25.46722f, 11.15136f}},
      {"/Cannon 29", {19.38035f, -8.00527f}},
      {"/Cannon 35", {3.943535f, 3.369038f}},
      {"/Army Camp 36", {-1.89698f, -9.74879f}},
      {"/Barrack 40", {9.0898f, -10.4439f}},
      {"/Town Hall 100", {5.084095f, 11.97841f}},
  };
  return spots;
}

void expectAtStartingSpots(GameHarness& g) {
  for (const auto& [path, xz] : startingSpots()) {
    const glm::vec3 p = g.get(path).transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, xz.first) << path;
    EXPECT_FLOAT_EQ(p.y, 0.0f) << path;
    EXPECT_FLOAT_EQ(p.z, xz.second) << path;
  }
}

TEST(GameplayScene, TheSceneLaysOutTheNewGameSpots) {
  GameHarness g;
  ASSERT_TRUE(g.load("gameplay"));
  expectAtStartingSpots(g);  // as the scene file places them, before any saved place
}

// Unlike the test before it, this one writes a new game and runs a frame, so the slots have had
// the chance to take their saved places. The spots must come out the same.
TEST(GameplayScene, ANewGameFindsItsBuildingsAtTheirStartingSpots) {
  GameHarness g;
  writeNewGame(g);
  ASSERT_TRUE(g.load("gameplay"));
  g.step();
  expectAtStartingSpots(g);
  // Slots the new game puts at the origin stand there once shown.
  g.prefs.setInt("mine", 2);
  g.step(2);
  EXPECT_EQ(g.get("/Gold Mine 2").transform().localPosition(), glm::vec3(0.0f));
}

TEST(GameplayScene, AMovedBuildingStandsWhereItWasLeftAfterTheVillageReloads) {
  GameHarness g;
  writeNewGame(g);
  ASSERT_TRUE(g.load("gameplay"));
  g.step();
  // Moves the transform directly, without a finger, so only the saving and restoring of places is
  // under test.
  g.get("/Gold Mine 1").transform().setLocalPosition(glm::vec3(-12.0f, 0.0f, 20.0f));
  g.run(2.5);  // past a pass of the 2-second save loop of a shown building
  // The same harness loads the scene again, so its preferences still hold the saved place. Calling
  // writeNewGame here would put the mine back at its starting spot.
  ASSERT_TRUE(g.load("gameplay"));
  g.step();
  EXPECT_EQ(g.get("/Gold Mine 1").transform().localPosition(), glm::vec3(-12.0f, 0.0f, 20.0f));
}

TEST(GameplayScene, TheCameraLooksDownAtTheLitVillageGround) {
  GameHarness g;
  ASSERT_TRUE(g.load("gameplay"));
  engine::GameObject* cam = g.engine.scene().findWithTag("MainCamera");
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(cam->getComponent<engine::Camera>(), nullptr);
  // The tagged camera must also be the one the engine picks as its main camera.
  EXPECT_EQ(engine::Camera::main(g.engine.scene()), cam->getComponent<engine::Camera>());
  const glm::vec3 forward = cam->transform().forward();
  // For a unit vector, y below -0.5 means the view points more than 30 degrees under the horizon.
  EXPECT_LT(forward.y, -0.5f) << "looks down";
  EXPECT_GT(forward.z, 0.2f) << "at an angle, not straight down";
  // The view through the screen's centre meets the ground inside the village.
  const glm::vec3 eye = cam->transform().position();
  // Solves eye.y + t * forward.y = 0 for the distance to the ground plane at height 0. From a
  // height of 30 with forward.y at -0.6, t is 50. It is positive only when the camera looks down.
  const float t = -eye.y / forward.y;
  const glm::vec3 centre = eye + forward * t;
  EXPECT_GT(centre.x, -28.0f);
  EXPECT_LT(centre.x, 36.0f);
  EXPECT_GT(centre.z, -25.0f);
  EXPECT_LT(centre.z, 28.0f);

  engine::GameObject* ground = g.engine.scene().findWithTag("Ground");
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(ground->getComponent<engine::Shape>(), nullptr);
  EXPECT_EQ(ground->getComponent<engine::Shape>()->mesh, "plane");
  EXPECT_NE(g.engine.scene().findFirst<engine::Light>(), nullptr);

  // Once the touch camera has set its starting zoom the village is still in view.
  g.run(1.5);
  // The same intersection after the zoom has settled: the height may have changed, but the point
  // looked at may drift by at most one unit on each axis.
  const glm::vec3 eye2 = cam->transform().position();
  const glm::vec3 forward2 = cam->transform().forward();
  const glm::vec3 centre2 = eye2 + forward2 * (-eye2.y / forward2.y);
  EXPECT_GT(eye2.y, 20.0f);
  EXPECT_NEAR(centre2.x, centre.x, 1.0f);
  EXPECT_NEAR(centre2.z, centre.z, 1.0f);
}

TEST(GameplayScene, EachHutIsTheHomeOfItsOwnBuilder) {
  GameHarness g;
  ASSERT_TRUE(g.load("gameplay"));
  for (int slot = 1; slot <= 5; ++slot) {
    // Huts have the building ids 15 to 19, so builder slot 1 belongs to hut 15, whose Home must be
    // tagged home1.
    const std::string hut = "/Builder's Hut " + std::to_string(14 + slot);
    EXPECT_EQ(g.get(hut + "/Home").tag(), "home" + std::to_string(slot)) << hut;
    EXPECT_NE(g.engine.scene().findByPath("/Builder " + std::to_string(slot)), nullptr);
  }
}

TEST(GameplayScene, ProducersCarryAReadyBubbleAndEveryPanelAPriceLabel) {
  GameHarness g;
  ASSERT_TRUE(g.load("gameplay"));
  for (const Kind& k : kinds()) {
    if (std::string(k.component) == "temhut") continue;  // huts sell nothing
    for (int id : k.ids) {
      const std::string path = slotPath(k, id);
      engine::GameObject& slot = g.get(path);
      // The component found on the slot decides which labels are checked; the two producers also
      // need their ready bubble.
      if (auto* mine = slot.getComponent<village::goldmine>()) {
        EXPECT_NE(mine->alerta_gold.get(), nullptr) << path;
        EXPECT_NE(mine->priceLabel.get(), nullptr) << path;
      } else if (auto* collector = slot.getComponent<village::elixirmine>()) {
        EXPECT_NE(collector->alerta_gold.get(), nullptr) << path;
        EXPECT_NE(collector->priceLabel.get(), nullptr) << path;
      } else {
        // What is neither kind of producer has to be a prefeitura, as the result is dereferenced
        // without a check. A kind with another component needs its own branch above.
        auto& p = *slot.getComponent<village::prefeitura>();
        EXPECT_NE(p.priceLabel.get(), nullptr) << path;
        EXPECT_NE(p.levelLabel1.get(), nullptr) << path;
        EXPECT_NE(p.nameLabel1.get(), nullptr) << path;
      }
    }
  }
}

}  // namespace
}  // namespace village_scene
