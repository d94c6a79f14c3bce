// Trigger and contact calls across frames: enter once, stay every step, exit once; both
// sides told; disabled and hidden colliders leave; objects destroyed in a callback are safe.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "physics_fixture.h"
#include "support/temp_assets.h"

namespace {

using physics_test::ContactLog;
using physics_test::PhysicsFixture;

// Zone fills -1 to 1 on each axis, and both visitors start 5 away from it, outside. Nothing here
// has a rigidbody, so objects move just when a test writes their transform.
class TriggerEvents : public PhysicsFixture {
 protected:
  void SetUp() override {
    load(R"({"objects": [
      {"name": "Zone", "collider": {"type": "box", "size": [2, 2, 2], "isTrigger": true}},
      {"name": "Visitor", "position": [-5, 0, 0], "collider": {"type": "sphere", "radius": 0.5}},
      {"name": "Other visitor", "position": [5, 0, 0], "collider": {"type": "box"}}
    ]})");
  }
  // The named objects have no parent, so the local position is also the world position. The move
  // is a jump; calls about it come with the next step.
  void moveTo(const std::string& name, glm::vec3 p) { get(name).transform().setLocalPosition(p); }
};

TEST_F(TriggerEvents, EnterOnceStayEveryFrameExitOnceOnBothSides) {
  ContactLog& zone = log("Zone");
  ContactLog& visitor = log("Visitor");
  step(3);
  EXPECT_TRUE(zone.events.empty());
  // Radius 0.5 around x 0.8 spans 0.3 to 1.3, across the zone's face at x 1.
  moveTo("Visitor", {0.8f, 0, 0});  // the sphere pokes into the zone
  step();
  // Comparing the whole list also proves that the step which sends the enter sends no stay.
  EXPECT_EQ(zone.events, (std::vector<std::string>{"triggerEnter:Visitor"}));
  EXPECT_EQ(visitor.events, (std::vector<std::string>{"triggerEnter:Zone"}));
  step(4);
  EXPECT_EQ(zone.count("triggerStay"), 4);
  EXPECT_EQ(visitor.count("triggerStay"), 4);
  moveTo("Visitor", {-5, 0, 0});
  // The first of these steps sends the exit and no stay, so the count remains 4. The other two
  // would show a repeated exit.
  step(3);
  EXPECT_EQ(zone.count("triggerEnter"), 1);
  EXPECT_EQ(zone.count("triggerStay"), 4);
  EXPECT_EQ(zone.count("triggerExit"), 1);
  EXPECT_EQ(zone.events.back(), "triggerExit:Visitor");
  EXPECT_EQ(visitor.events.back(), "triggerExit:Zone");
  EXPECT_EQ(zone.count("collisionEnter"), 0) << "a trigger pair is never a collision";
  // Coming back is a new enter.
  moveTo("Visitor", {0, 0, 0});
  step();
  EXPECT_EQ(zone.count("triggerEnter"), 2);
}

TEST_F(TriggerEvents, PausedTimeRunsNoStepsAndNoCalls) {
  ContactLog& zone = log("Zone");
  moveTo("Visitor", {0, 0, 0});
  step();
  // Frames still tick, but no physics step runs, so the overlap gives neither a stay nor an exit.
  engine.time().timeScale = 0.0f;
  step(5);
  EXPECT_EQ(zone.events, (std::vector<std::string>{"triggerEnter:Visitor"}));
  engine.time().timeScale = 1.0f;
  // The pair was remembered through the pause: the first step after it gives a stay, not a second
  // enter.
  step();
  EXPECT_EQ(zone.count("triggerStay"), 1);
}

TEST_F(TriggerEvents, DisablingOrHidingALeaverSendsExitToWhatStillRuns) {
  ContactLog& zone = log("Zone");
  ContactLog& visitor = log("Visitor");
  moveTo("Visitor", {0, 0, 0});
  // This unit box spans x 0 to 1, inside the zone. It also overlaps Visitor, but neither is a
  // trigger or has a rigidbody, so the zone's two enters are all that happens.
  moveTo("Other visitor", {0.5f, 0, 0});
  step();
  ASSERT_EQ(zone.count("triggerEnter"), 2);
  get("Visitor").getComponent<engine::Collider>()->setEnabled(false);
  step();
  EXPECT_EQ(zone.count("triggerExit"), 1);
  EXPECT_EQ(zone.events.back(), "triggerExit:Visitor");
  // Just the collider was switched off. The log on the same object is still enabled, so the leaver
  // hears of its own exit too.
  EXPECT_EQ(visitor.count("triggerExit"), 1) << "its other components still run";
  get("Other visitor").setActive(false);
  step();
  EXPECT_EQ(zone.count("triggerExit"), 2);
  EXPECT_EQ(zone.events.back(), "triggerExit:Other visitor");
  step(3);
  // Step by step: two enters, then an exit for Visitor with a stay for the other, then the last
  // exit, then three empty steps.
  EXPECT_EQ(zone.count("triggerStay"), 1) << "one stay: the frame the first one left";
}

TEST_F(TriggerEvents, DisabledReceiverComponentsAreNotCalled) {
  ContactLog& zone = log("Zone");
  // This switches off the log, not the zone's collider, so the overlap goes on being tracked
  // without a listener.
  zone.setEnabled(false);
  moveTo("Visitor", {0, 0, 0});
  step(2);
  EXPECT_TRUE(zone.events.empty());
  zone.setEnabled(true);
  step();
  // The enter that fell in the disabled time is not sent late; the pair is already known, so the
  // next call is a stay.
  EXPECT_EQ(zone.events, (std::vector<std::string>{"triggerStay:Visitor"}));
}

TEST_F(TriggerEvents, ObjectsDestroyedInACallbackGetNoFurtherCalls) {
  ContactLog& zone = log("Zone");
  ContactLog& visitor = log("Visitor");
  ContactLog& other = log("Other visitor");
  // Zone and Visitor are gone once they are removed, and their logs with them. These vectors
  // belong to the test, so they can still be read afterwards.
  std::vector<std::string> zoneEvents, visitorEvents;
  zone.journal = &zoneEvents;
  visitor.journal = &visitorEvents;
  // The zone swallows the first thing that enters it, and then itself.
  zone.onEvent = [&](const std::string& event, engine::Collider& c) {
    // The log writes the event down before it runs this hook, so the enter is in the journal even
    // though the hook destroys both sides.
    if (event != "triggerEnter") return;
    engine.scene().destroy(c.gameObject());
    engine.scene().destroy(zone.gameObject());
  };
  moveTo("Visitor", {0, 0, 0});
  // Both visitors are now in the zone, so two enters are due in one step. Destroying the zone
  // during the first must cancel the second.
  moveTo("Other visitor", {0.2f, 0, 0});
  step();
  EXPECT_EQ(zoneEvents, (std::vector<std::string>{"triggerEnter:Visitor"}));
  EXPECT_TRUE(visitorEvents.empty()) << "destroyed before its turn";
  EXPECT_TRUE(other.events.empty()) << "its partner was destroyed";
  step(3);  // the destroyed objects are removed; no exits name them
  EXPECT_TRUE(other.events.empty());
  // The remaining body is that of Other visitor.
  EXPECT_EQ(runtime->world().bodyCount(), 1u);
}

TEST_F(TriggerEvents, ACallbackMayHideAndCreateObjectsAndQueryTheWorld) {
  ContactLog& zone = log("Zone");
  int created = 0;
  zone.onEvent = [&](const std::string& event, engine::Collider& c) {
    if (event != "triggerEnter") return;
    c.gameObject().setActive(false);
    // The running number gives each spawn its own name, and the count tells how many enters the
    // hook has handled.
    engine::GameObject& spawn = engine.scene().createObject("Spawn " + std::to_string(++created));
    spawn.addComponent<engine::Collider>();
    engine::RaycastHit hit;
    // The zone's own top at y 1 lies on this ray and triggers are hit by default, so the cast
    // succeeds whether or not the spawn is in the world yet.
    EXPECT_TRUE(world().raycast({{0, 5, 0}, {0, -1, 0}}, hit));
  };
  moveTo("Visitor", {0, 0, 0});
  step();
  // An object created during the calls of a step is not met in that same step.
  EXPECT_EQ(created, 1);
  step();
  // The spawn sits inside the zone: it enters the next step (and is hidden in its turn).
  EXPECT_EQ(created, 2);
  EXPECT_EQ(zone.count("triggerExit"), 1);
  // The second step also sent the enter of the first spawn. The exit being last shows that enters
  // go out before exits within a step.
  EXPECT_EQ(zone.events.back(), "triggerExit:Visitor") << "hiding it took it out of the zone";
}

class Contacts : public PhysicsFixture {};

TEST_F(Contacts, ABallDroppedOnABoxEntersOnceAndExitsWhenLifted) {
  load(R"({"objects": [
    {"name": "Table", "collider": {"type": "box", "size": [4, 1, 4]}},
    {"name": "Ball", "position": [0, 2, 0], "collider": {"type": "sphere", "radius": 0.5},
     "rigidbody": {"mass": 1}}
  ]})");
  ContactLog& ball = log("Ball");
  ContactLog& table = log("Table");
  // The ball's underside falls from 1.5 to the table top at 0.5, which takes about 0.45 s. The
  // rest of the 1.5 s shows that lying still does not repeat the enter.
  step(90);
  EXPECT_EQ(ball.events, (std::vector<std::string>{"collisionEnter:Table"}));
  EXPECT_EQ(table.events, (std::vector<std::string>{"collisionEnter:Ball"}));
  EXPECT_EQ(ball.lastCollision.gameObject, &get("Table"));
  EXPECT_NEAR(ball.lastCollision.normal.y, 1.0f, 1e-3f) << "pointing from the table to the ball";
  EXPECT_NEAR(ball.lastCollision.point.y, 0.5f, 0.05f);
  // Falling 1 m: about 4.4 m/s at the impact, the table's speed relative to the ball.
  EXPECT_NEAR(ball.lastCollision.relativeVelocity.y, 4.43f, 0.3f);
  get("Ball").transform().setLocalPosition({0, 5, 0});
  // Writing the transform moves the dynamic body as well, so this step finds the pair apart.
  step();
  EXPECT_EQ(ball.events.back(), "collisionExit:Table");
  EXPECT_EQ(table.events.back(), "collisionExit:Ball");
}

TEST_F(Contacts, StaticCollidersTouchingEachOtherMakeNoCalls) {
  load(R"({"objects": [
    {"name": "A", "collider": {"type": "box"}},
    {"name": "B", "position": [0.5, 0, 0], "collider": {"type": "box"}}
  ]})");
  ContactLog& a = log("A");
  // The boxes overlap by half a unit, but with no rigidbody and no trigger between them the pair
  // is not reported.
  step(5);
  EXPECT_TRUE(a.events.empty());
}

}  // namespace

namespace {

TEST_F(Contacts, ACollisionCallbackMayDestroyWhatItHit) {
  load(R"({"objects": [
    {"name": "Floor", "collider": {"type": "plane"}},
    {"name": "Egg", "position": [0, 1, 0], "collider": {"type": "sphere", "radius": 0.5},
     "rigidbody": {}},
    {"name": "Second egg", "position": [3, 1, 0], "collider": {"type": "sphere", "radius": 0.5},
     "rigidbody": {}}
  ]})");
  ContactLog& floor = log("Floor");
  std::vector<std::string> journal;
  floor.journal = &journal;
  floor.onEvent = [&](const std::string& event, engine::Collider& c) {
    if (event == "collisionEnter") engine.scene().destroy(c.gameObject());
  };
  // Each egg has 0.5 m to fall, about a third of a second. Both fall equally far, so the second
  // enter must survive the destruction of the first egg.
  step(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"collisionEnter:Egg", "collisionEnter:Second egg"}));
  EXPECT_EQ(engine.scene().find("Egg"), nullptr);
  EXPECT_EQ(runtime->world().bodyCount(), 1u);
}

TEST_F(TriggerEvents, ALongFrameRunsSeveralStepsAndShortFramesAddUp) {
  ContactLog& zone = log("Zone");
  moveTo("Visitor", {0, 0, 0});
  engine.tick(3.0 / 60.0);  // three steps: enter, stay, stay
  EXPECT_EQ(zone.count("triggerEnter"), 1);
  EXPECT_EQ(zone.count("triggerStay"), 2);
  engine.tick(0.5 / 60.0);  // half a step: none yet
  EXPECT_EQ(zone.count("triggerStay"), 2);
  engine.tick(0.5 / 60.0);
  EXPECT_EQ(zone.count("triggerStay"), 3);
  // Ten seconds would be 600 steps. The visitor stays inside, so each step that does run adds one
  // stay and the count reveals the cap.
  engine.tick(10.0);  // a stall runs at most a few steps, not hundreds
  EXPECT_EQ(zone.count("triggerStay"), 3 + runtime->world().maxStepsPerFrame);
}

TEST(PhysicsSceneChange, OnlyObjectsKeptAcrossTheLoadStayInTheWorld) {
  testing_support::TempAssets assets;
  assets.scene("first", R"({"objects": [
    {"name": "Old wall", "position": [0, 0, 5], "collider": {"type": "box"}},
    {"name": "Keeper", "dontDestroy": true, "position": [0, 0, 10], "collider": {"type": "box"}}
  ]})");
  assets.scene("second", R"({"objects": [
    {"name": "New wall", "position": [0, 0, 20], "collider": {"type": "box"}}
  ]})");
  engine::Engine e(engine::EngineConfig{assets.root(), 3});
  // Declared after the engine and so destroyed before it, the order the fixture's destructor also
  // keeps.
  auto physics = engine::attachPhysics(e);
  auto& world = e.service<engine::PhysicsWorld>();
  ASSERT_TRUE(e.loadSceneNow("first"));
  e.tick(1.0 / 60.0);
  EXPECT_EQ(world.raycastAll({{0, 0, 0}, {0, 0, 1}}).size(), 2u);
  // Unlike loadSceneNow, this is a request; the new scene is in place once the next tick returns.
  e.loadScene("second");
  e.tick(1.0 / 60.0);
  auto hits = world.raycastAll({{0, 0, 0}, {0, 0, 1}});
  ASSERT_EQ(hits.size(), 2u);
  // Old wall at z 5 would come first here if its body had been left behind.
  EXPECT_EQ(hits[0].gameObject->name(), "Keeper");
  EXPECT_EQ(hits[1].gameObject->name(), "New wall");
  e.tick(1.0 / 60.0);
  EXPECT_EQ(physics->world().bodyCount(), 2u);
}

}  // namespace

namespace {

TEST_F(Contacts, ThePartsOfOneThingNeverMeetEachOther) {
  load(R"({"objects": [
    {"name": "Mine", "tag": "predio", "collider": {"type": "box", "size": [2, 2, 2]},
     "components": [{"type": "Collider", "size": [2.2, 2, 2.2], "isTrigger": true}],
     "children": [
       {"name": "Mine footprint", "collider": {"type": "box", "size": [3, 1, 3], "isTrigger": true}}
     ]},
    {"name": "Farm", "tag": "predio", "position": [10, 0, 0], "collider": {"type": "box"}}
  ]})");
  ContactLog& mine = log("Mine");
  ContactLog& footprint = log("Mine footprint");
  // Mine's solid box, its wider trigger and the child's trigger all overlap from the start, yet
  // they belong to one object tree and stay silent.
  step(3);
  EXPECT_TRUE(mine.events.empty());
  EXPECT_TRUE(footprint.events.empty());
  // Another building dragged onto it is met by both of its triggers.
  {
    engine::Transform& t = get("Farm").transform();
    glm::vec3 v = t.localPosition();
    // The farm now spans x 0.7 to 1.7, reaching into Mine's trigger (up to 1.1) and the footprint
    // (up to 1.5).
    v.x = 1.2f;
    t.setLocalPosition(v);
  }
  step();
  EXPECT_EQ(footprint.events, (std::vector<std::string>{"triggerEnter:Farm"}));
  EXPECT_EQ(mine.count("triggerEnter"), 1) << "its own trigger, about the farm";
}

TEST_F(Contacts, AFallingObjectWithSeveralCollidersFallsAsOne) {
  load(R"({"objects": [
    {"name": "Ground", "collider": {"type": "plane"}},
    {"name": "Crate", "position": [0, 3, 0], "collider": {"type": "box"}, "rigidbody": {},
     "components": [{"type": "Collider", "shape": "sphere", "radius": 0.7}],
     "children": [{"name": "Handle", "position": [0, 0.6, 0], "collider": {"type": "box",
                   "size": [0.2, 0.2, 0.2]}}]},
    {"name": "Shelf", "position": [5, 1, 0], "collider": {"type": "box", "size": [2, 0.2, 2]},
     "children": [{"name": "Cup", "position": [0, 1, 0], "collider": {"type": "sphere",
                   "radius": 0.2}, "rigidbody": {}}]}
  ]})");
  // Two seconds let everything settle. The crate rests at 0.5, half its box; if the sphere carried
  // it, it would rest at 0.7. The cup rests on the shelf top: 1 + 0.1 + its radius 0.2 = 1.3.
  step(120);
  // The box carries the body; the sphere and the handle ride along without pushing it.
  EXPECT_NEAR(get("Crate").transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(get("Crate").transform().position().x, 0.0f, 0.01f);
  // The handle keeps its local offset: 0.5 + 0.6 = 1.1.
  EXPECT_NEAR(get("Handle").transform().position().y, 1.1f, 0.03f);
  // A falling child of a solid parent still lands on it.
  EXPECT_NEAR(get("Cup").transform().position().y, 1.3f, 0.03f);
}

}  // namespace
