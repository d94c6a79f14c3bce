// The state-machine animator: transitions on parameters, exit times, triggers, any-state
// transitions, parameter ids, normalised time, speed, time scale, several animators.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "anim_world.h"

#include "engine/data/scene_loader.h"

using namespace anim_test;

namespace {

// Clips of one-second length on the object itself: each state puts the object at its own x,
// so the pose tells which state plays.
const char* kClips = R"({"clips": {
  "idle":   {"length": 1, "wrap": "loop",  "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}]},
  "walk":   {"length": 1, "wrap": "loop",  "tracks": [{"property": "position", "keys": [[0, [1, 0, 0]], [1, [1, 0, 0]]]}]},
  "attack": {"length": 1, "wrap": "once",  "tracks": [{"property": "position", "keys": [[0, [2, 0, 0]], [1, [2, 0, 0]]]}]},
  "hit":    {"length": 0.5, "wrap": "once", "tracks": [{"property": "position", "keys": [[0, [3, 0, 0]]]}]},
  "die":    {"length": 1, "wrap": "clamp", "tracks": [{"property": "position", "keys": [[0, [4, 0, 0]]]}]}
}})";

// The two fades between idle and walk last 0.2 s; the other transitions give no duration and
// switch within one frame. The Hit transition also demands that Dead is false, so a dead unit
// cannot be pulled out of die by a hit. Speed starts at 0.5, below the 2.5 that walk to attack
// asks for, which keeps that transition quiet until a test raises it.
const char* kUnit = R"({
  "clips": "unit",
  "parameters": [
    {"name": "state", "type": "int"},
    {"name": "Dead", "type": "bool"},
    {"name": "Hit", "type": "trigger"},
    {"name": "Speed", "type": "float", "default": 0.5}
  ],
  "states": [
    {"name": "idle", "clip": "idle", "tag": "Idle"},
    {"name": "walk", "clip": "walk", "tag": "Move"},
    {"name": "attack", "clip": "attack", "tag": "Attack", "loop": false},
    {"name": "hit", "clip": "hit", "loop": false},
    {"name": "die", "clip": "die", "tag": "Dead", "loop": false}
  ],
  "defaultState": "idle",
  "transitions": [
    {"from": "any state", "to": "die", "conditions": [{"param": "Dead"}]},
    {"from": "any state", "to": "hit", "conditions": [{"param": "Hit"}, {"param": "Dead", "mode": "false"}]},
    {"from": "idle", "to": "walk", "conditions": [{"param": "state", "mode": "equals", "value": 1}], "duration": 0.2},
    {"from": "walk", "to": "idle", "conditions": [{"param": "state", "mode": "equals", "value": 0}], "duration": 0.2},
    {"from": "idle", "to": "attack", "conditions": [{"param": "state", "mode": "equals", "value": 2}]},
    {"from": "attack", "to": "idle", "hasExitTime": true, "exitTime": 0.95},
    {"from": "hit", "to": "idle", "exitTime": 1.0},
    {"from": "walk", "to": "attack", "hasExitTime": true, "exitTime": 0.5,
     "conditions": [{"param": "Speed", "mode": "greater", "value": 2.5}]}
  ]
})";

// Members are destroyed in reverse order, so the world goes before the folder it reads from. The
// animator and unit pointers refer to objects in that world's scene and must not be used after it
// is gone.
struct UnitWorld {
  AnimFiles files;
  std::unique_ptr<AnimWorld> world;
  engine::Animator* animator = nullptr;
  engine::GameObject* unit = nullptr;
  UnitWorld() {
    files.write("anims/unit.json", kClips);
    files.write("anims/controllers/unit.json", kUnit);
    // The world is held by pointer so that it can be built here, after both files are written, and
    // not before the constructor body runs.
    world = std::make_unique<AnimWorld>(files.root());
    engine::SceneLoader(world->engine.scene(), world->engine.assets())
        .loadDocument(nlohmann::json::parse(R"({"objects": [
          {"name": "Knight", "children": [
            {"name": "Body", "components": [{"type": "Animator", "controller": "unit"}]},
            {"name": "Shield", "components": [{"type": "Animator", "controller": "unit"}]}]}]})"),
                      "units.json");
    unit = world->engine.scene().find("/Knight/Body");
    animator = unit->getComponent<engine::Animator>();
    // One frame runs during set-up, so each test begins with the animator already in its default
    // state.
    world->step();
  }
  // The default step is a tenth of a second, so n steps advance a one-second clip by n tenths.
  void step(int n = 1, double dt = 0.1) { world->step(n, dt); }
  float x() const { return unit->transform().localPosition().x; }
};

}  // namespace

TEST(Animator, IntParameterCrossFadesIntoWalk) {
  UnitWorld u;
  engine::Animator& a = *u.animator;
  EXPECT_EQ(a.currentStateName(), "idle");
  EXPECT_TRUE(a.isTag("Idle"));
  a.setInt("state", 1);
  // The frame that starts the fade adds no time to it. The second step brings it to 0.1 of 0.2 s,
  // where x is halfway between 0 and 1, and the third completes it, so a 0.2 s fade takes three
  // steps here.
  u.step();
  EXPECT_TRUE(a.isInTransition());
  EXPECT_EQ(a.nextStateName(), "walk");
  EXPECT_EQ(a.currentStateName(), "idle");  // the source until the fade completes
  u.step();
  EXPECT_NEAR(u.x(), 0.5f, 1e-3);  // halfway through the 0.2 s fade
  u.step();
  EXPECT_EQ(a.currentStateName(), "walk");
  EXPECT_FALSE(a.isInTransition());
  EXPECT_NEAR(u.x(), 1.0f, 1e-4);
  a.setInt("state", 0);
  // The way back needs the same three steps: one to start the fade and two to fill its 0.2 s.
  u.step(3);
  EXPECT_EQ(a.currentStateName(), "idle");
}

TEST(Animator, ExitTimeEndsANonLoopingState) {
  UnitWorld u;
  engine::Animator& a = *u.animator;
  a.setInt("state", 2);
  u.step();
  ASSERT_EQ(a.currentStateName(), "attack");
  // The transition out of attack has no condition, only an exit time. If state stayed at 2, idle
  // would go straight back to attack as soon as it was reached.
  a.setInt("state", 0);
  // The step that entered attack left its time at 0, so eight more reach 0.8, short of the exit
  // time of 0.95. Two further steps reach 1.0 and let it go.
  u.step(8);  // 0.8 s
  EXPECT_EQ(a.currentStateName(), "attack");
  EXPECT_NEAR(u.x(), 2.0f, 1e-4);
  u.step(2);  // past 0.95
  EXPECT_EQ(a.currentStateName(), "idle");
  EXPECT_NEAR(u.x(), 0.0f, 1e-4);
}

TEST(Animator, ExitTimeOnALoopWaitsForThePassage) {
  UnitWorld u;
  engine::Animator& a = *u.animator;
  a.setInt("state", 1);
  u.step(3);
  ASSERT_EQ(a.currentStateName(), "walk");
  a.play("walk", 0.7f);  // past the exit time of 0.5 in this pass
  // Speed rises only after play has put the time at 0.7, so the condition becomes true when this
  // pass is already beyond 0.5. The transition then waits for the same point in the next pass, at
  // 1.5.
  a.setFloat("Speed", 3.0f);
  u.step(2);  // 0.9: the conditions hold but the exit time was passed before they did
  EXPECT_EQ(a.currentStateName(), "walk");
  u.step(7);  // 1.6: the next pass has reached 0.5
  EXPECT_EQ(a.currentStateName(), "attack");
}

TEST(Animator, TriggersAreConsumedByTheTransitionTheyFire) {
  UnitWorld u;
  engine::Animator& a = *u.animator;
  a.setTrigger("Hit");
  EXPECT_TRUE(a.getBool("Hit"));
  u.step();
  EXPECT_EQ(a.currentStateName(), "hit");
  EXPECT_FALSE(a.getBool("Hit"));
  // An exit time of 1.0 is a fraction of the clip, and hit lasts 0.5 s, so five steps reach it and
  // the sixth is to spare.
  u.step(6);  // the hit clip ends, back to idle; the trigger does not fire again
  EXPECT_EQ(a.currentStateName(), "idle");

  // A trigger whose transition cannot fire stays set until it can, or is reset.
  a.setBool("Dead", true);
  // Dead and Hit are both set before the same frame. The hit transition fails on its Dead
  // condition, so die is entered and the trigger is not used up.
  a.setTrigger("Hit");
  u.step();
  EXPECT_EQ(a.currentStateName(), "die");
  EXPECT_TRUE(a.getBool("Hit"));
  a.resetTrigger("Hit");
  EXPECT_FALSE(a.getBool("Hit"));
}

TEST(Animator, AnyStateTransitionsDoNotRestartTheirOwnState) {
  UnitWorld u;
  engine::Animator& a = *u.animator;
  a.setInt("state", 1);
  u.step(3);
  a.setBool("Dead", true);
  u.step();
  EXPECT_EQ(a.currentStateName(), "die");
  u.step(24);  // 2.4 s in a clamped state: time goes on, the pose holds
  EXPECT_EQ(a.currentStateName(), "die");
  // Dead stays true through all 24 frames, so the condition for entering die holds in each of
  // them. Re-entering the state would set its time back towards 0 instead of letting it reach 2.4.
  EXPECT_NEAR(a.normalizedTime(), 2.4f, 1e-3);
  EXPECT_NEAR(u.x(), 4.0f, 1e-4);
}

TEST(Animator, NormalisedTimeSpeedAndTimeScale) {
  UnitWorld u;
  engine::Animator& a = *u.animator;
  // Playing idle again restarts its time, so the figures below count from here and not from the
  // set-up frame.
  a.play("idle");
  u.step(24);  // 2.4 s of a one-second loop: the third pass at 40 %
  EXPECT_NEAR(a.normalizedTime(), 2.4f, 1e-3);
  a.speed = 2.0f;
  // One step of 0.1 s at speed 2 advances the one-second clip by 0.2, from 2.4 to 2.6.
  u.step(1);
  EXPECT_NEAR(a.normalizedTime(), 2.6f, 1e-3);
  u.world->engine.time().timeScale = 0.0f;
  // The frames still run, but a time scale of 0 makes each of them add nothing to the state's
  // time.
  u.step(5);
  EXPECT_NEAR(a.normalizedTime(), 2.6f, 1e-3);
}

TEST(Animator, ParameterIdsAndGetters) {
  UnitWorld u;
  engine::Animator& a = *u.animator;
  // The hash is static and needs no animator, so an id can be worked out once and used in place of
  // the name. The calls below mix ids and names to show that both reach the same value.
  const int id = engine::Animator::stringToHash("state");
  EXPECT_EQ(a.parameterId("state"), id);
  EXPECT_NE(id, engine::Animator::stringToHash("Dead"));
  a.setInt(id, 2);
  EXPECT_EQ(a.getInt("state"), 2);
  EXPECT_EQ(a.getInt(id), 2);
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.5f);  // the default from the file
  a.setFloat(a.parameterId("Speed"), 4.0f);
  EXPECT_FLOAT_EQ(a.getFloat("Speed"), 4.0f);
  a.setBool(a.parameterId("Dead"), true);
  EXPECT_TRUE(a.getBool("Dead"));
  a.setInt("no such parameter", 5);  // ignored
  EXPECT_EQ(a.getInt("no such parameter"), 0);
  // By now state is 2 and Dead is true, so idle could leave for either attack or die. The
  // any-state transition wins.
  u.step();
  EXPECT_EQ(a.currentStateName(), "die");
}

TEST(Animator, TwoAnimatorsOnOneModelAreIndependent) {
  UnitWorld u;
  auto* shieldObj = u.world->engine.scene().find("/Knight/Shield");
  engine::Animator& body = *u.animator;
  engine::Animator& shield = *shieldObj->getComponent<engine::Animator>();
  body.setInt("state", 2);
  shield.setTrigger("Hit");
  u.step();
  EXPECT_EQ(body.currentStateName(), "attack");
  EXPECT_EQ(shield.currentStateName(), "hit");
  // Parameter values belong to each animator, although both use the same controller: state was set
  // to 2 on the body alone, and Hit on the shield alone.
  EXPECT_EQ(shield.getInt("state"), 0);
  EXPECT_FALSE(body.getBool("Hit"));
  EXPECT_NEAR(u.x(), 2.0f, 1e-4);
  EXPECT_NEAR(shieldObj->transform().localPosition().x, 3.0f, 1e-4);
}

TEST(Animator, AnimatorsShareOneControllerAndANewReadSeesAChangedFile) {
  UnitWorld u;
  engine::Animator& shield =
      *u.world->engine.scene().find("/Knight/Shield")->getComponent<engine::Animator>();
  // Comparing the pointers, not the contents, shows that both animators hold the very same
  // controller object.
  EXPECT_EQ(u.animator->controller.controller, shield.controller.controller)
      << "one parse for every animator of a controller";

  // The file changes while the first world still holds its controller: a new read sees it.
  std::string changed = kUnit;
  // 22 is the length of the text searched for, quotes included, and must change along with it. If
  // kUnit no longer contained that text, find would return npos and replace would throw.
  changed.replace(changed.find(R"("defaultState": "idle")"), 22, R"("defaultState": "walk")");
  u.files.write("anims/controllers/unit.json", changed);
  AnimWorld again(u.files.root());
  engine::SceneLoader(again.engine.scene(), again.engine.assets())
      .loadDocument(nlohmann::json::parse(R"({"objects": [
        {"name": "Body", "components": [{"type": "Animator", "controller": "unit"}]}]})"),
                    "again.json");
  auto* fresh = again.engine.scene().find("Body")->getComponent<engine::Animator>();
  again.step();
  EXPECT_EQ(fresh->currentStateName(), "walk");
  EXPECT_NEAR(again.engine.scene().find("Body")->transform().localPosition().x, 1.0f, 1e-4);
  // The first world runs on after the file has changed, and its animator must still follow the old
  // default state.
  u.step();
  EXPECT_EQ(u.animator->currentStateName(), "idle") << "the first world keeps what it read";
}
