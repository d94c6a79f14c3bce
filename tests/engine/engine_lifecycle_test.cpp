// The frame contract: lifecycle order, update order, inactive/disabled rules, routines.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine_test_frame.h"
#include "probe.h"
#include "support/temp_assets.h"

QUILL_COMPONENT_AS(probe::Probe, "Probe", Probe);
QUILL_COMPONENT_AS(probe::Counter, "Counter", Counter);

using probe::journal;

namespace {

using engine_tests::kFrame;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  testing_support::TempAssets assets;
  std::vector<std::string> take() {
    auto j = journal();
    journal().clear();
    return j;
  }
};

TEST_F(Lifecycle, AwakeForWholeBatchThenStartThenUpdateLateInSceneOrder) {
  assets.scene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "id": "a1"}, {"type": "Probe", "id": "a2"}],
     "children": [{"name": "A child", "components": [{"type": "Probe", "id": "ac"}]}]},
    {"name": "B", "components": [{"type": "Probe", "id": "b"}]}
  ]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("s"));
  EXPECT_EQ(take(), (std::vector<std::string>{"a1:awake", "a2:awake", "ac:awake", "b:awake"}));
  e.tick(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"a1:start", "a2:start", "ac:start", "b:start",
                                              "a1:update", "a2:update", "ac:update", "b:update",
                                              "a1:late", "a2:late", "ac:late", "b:late"}));
  e.tick(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"a1:update", "a2:update", "ac:update", "b:update",
                                              "a1:late", "a2:late", "ac:late", "b:late"}));
}

TEST_F(Lifecycle, InactiveAndDisabledGetNoCallsAndStartWhenFirstActive) {
  assets.scene("s", R"({"objects": [
    {"name": "Hidden", "active": false, "components": [{"type": "Probe", "id": "h"}]},
    {"name": "Off", "components": [{"type": "Probe", "id": "off", "enabled": false}]},
    {"name": "Parent", "active": false, "children": [{"name": "Kid", "components": [{"type": "Probe", "id": "k"}]}]}
  ]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("s"));
  take();  // awakes run for every created object, active or not
  e.tick(kFrame);
  e.tick(kFrame);
  EXPECT_TRUE(take().empty());

  e.scene().findByPath("/Parent")->setActive(true);
  e.scene().findByPath("/Off")->getComponent<probe::Probe>()->setEnabled(true);
  e.tick(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"off:start", "k:start", "off:update", "k:update",
                                              "off:late", "k:late"}));
  EXPECT_EQ(e.scene().find("Hidden"), nullptr) << "find() only sees active objects";
  EXPECT_NE(e.scene().findByPath("/Hidden"), nullptr) << "paths see inactive objects";
}

TEST_F(Lifecycle, RoutinesRunAfterUpdatesOnTimeAndScaled) {
  assets.scene(
      "s",
      R"({"objects": [{"name": "R", "components": [{"type": "Probe", "id": "r", "routineDelay": 0.2}]}]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("s"));
  for (int i = 0; i < 13; ++i) e.tick(kFrame);
  auto j = take();
  // Started in frame 1 at t=1/60; due at 13/60, i.e. in frame 13, after that frame's update.
  auto it = std::find(j.begin(), j.end(), "r:routine@13");
  ASSERT_NE(it, j.end());
  EXPECT_EQ(*(it - 1), "r:update");
  EXPECT_EQ(*(it + 1), "r:late");

  engine::Engine slow({assets.root()});
  slow.time().timeScale = 0.5f;
  ASSERT_TRUE(slow.loadSceneNow("s"));
  for (int i = 0; i < 25; ++i) slow.tick(kFrame);
  j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "r:routine@25"), 1)
      << "half time scale doubles the wait";
}

TEST_F(Lifecycle, RoutineStartedTwiceRunsTwiceAndStopsWithItsObject) {
  assets.scene("s", R"({"objects": [
    {"name": "Twice", "components": [{"type": "Probe", "id": "t"}]},
    {"name": "Doomed", "components": [{"type": "Probe", "id": "d"}]},
    {"name": "Hidden", "components": [{"type": "Probe", "id": "h"}]},
    {"name": "Disabled", "components": [{"type": "Probe", "id": "x"}]}
  ]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("s"));
  e.tick(kFrame);
  auto& sc = e.scene();
  auto startOn = [&](const char* name) {
    auto* p = sc.find(name)->getComponent<probe::Probe>();
    p->startRoutine(0.5, [p] { journal().push_back(p->id + ":ran"); });
  };
  startOn("Twice");
  startOn("Twice");
  startOn("Doomed");
  startOn("Hidden");
  startOn("Disabled");
  sc.destroy(*sc.find("Doomed"));
  sc.find("Hidden")->setActive(false);
  sc.find("Disabled")->getComponent<probe::Probe>()->setEnabled(false);
  take();
  for (int i = 0; i < 40; ++i) e.tick(kFrame);
  auto j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "t:ran"), 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "d:ran"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "h:ran"), 0) << "hiding the object stops its routines";
  EXPECT_EQ(std::count(j.begin(), j.end(), "x:ran"), 1) << "disabling only the component does not";
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndRefsReadGoneAtOnce) {
  assets.scene("s", R"({"objects": [
    {"name": "Killer", "components": [{"type": "Probe", "id": "killer", "other": "@/Victim"}]},
    {"name": "Victim", "tag": "foe", "components": [{"type": "Probe", "id": "victim"}]}
  ]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("s"));
  e.tick(kFrame);
  auto* killer = e.scene().find("Killer")->getComponent<probe::Probe>();
  engine::ObjectRef ref = killer->other;
  ASSERT_TRUE(ref);
  e.scene().destroy(*ref);
  EXPECT_FALSE(ref) << "a reference reads as gone as soon as destroy() is called";
  EXPECT_TRUE(ref.gone());
  EXPECT_EQ(e.scene().findWithTag("foe"), nullptr);
  take();
  e.tick(kFrame);
  auto j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "victim:update"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "victim:destroy"), 1);
  EXPECT_EQ(e.scene().findByPath("/Victim"), nullptr);

  // Delayed destroy: the object lives until the delay has passed.
  auto& late = e.scene().createObject("Late");
  e.scene().destroy(late, 0.1);
  engine::ObjectRef lateRef = &late;
  for (int i = 0; i < 5; ++i) e.tick(kFrame);
  EXPECT_TRUE(lateRef);
  for (int i = 0; i < 2; ++i) e.tick(kFrame);
  EXPECT_FALSE(lateRef);
}

TEST_F(Lifecycle, PauseAndQuitReachActiveComponents) {
  assets.scene("s", R"({"objects": [
    {"name": "On", "components": [{"type": "Probe", "id": "on"}]},
    {"name": "Off", "active": false, "components": [{"type": "Probe", "id": "off"}]}
  ]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("s"));
  e.tick(kFrame);
  take();
  e.setPaused(true);
  e.setPaused(true);  // no second notification
  e.setPaused(false);
  e.quit();
  EXPECT_EQ(take(), (std::vector<std::string>{"on:pause", "on:resume", "on:quit"}));
}

TEST_F(Lifecycle, OnlyOverriddenPassesAreQueued) {
  engine::Engine e({assets.root()});
  auto& o = e.scene().createObject("Counter");
  auto& counter = o.addComponent<probe::Counter>();
  o.addComponent<probe::Probe>().id = "p";
  e.tick(kFrame);
  EXPECT_EQ(e.scene().updateList().size(), 2u);
  EXPECT_EQ(e.scene().lateUpdateList().size(), 1u) << "Counter has no lateUpdate";
  EXPECT_EQ(e.scene().guiList().size(), 0u);
  e.tick(kFrame);
  EXPECT_EQ(counter.updates, 2);
}

TEST_F(Lifecycle, ComponentHiddenDuringThePassIsSkippedForTheRestOfIt) {
  // The first component hides the second object mid-pass; the second must not update.
  struct Hider : engine::Component {
    engine::ObjectRef victim;
    void update() override {
      journal().push_back("hider:update");
      if (victim) victim->setActive(false);
    }
  };
  engine::Engine e({assets.root()});
  auto& a = e.scene().createObject("A");
  auto& b = e.scene().createObject("B");
  auto& hider = a.addComponent<Hider>();
  b.addComponent<probe::Probe>().id = "b";
  e.tick(kFrame);  // both start and update (the hider has no victim yet)
  hider.victim = &b;
  take();
  e.tick(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"hider:update"}));
  b.setActive(true);
  hider.victim = engine::ObjectRef();
  e.tick(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"hider:update", "b:update", "b:late"}));
}

TEST_F(Lifecycle, ComponentsThatCouldNotStartStartInOrderOnceShownOrEnabled) {
  // Components that could not start are set aside and looked at again only when their
  // object is shown or they are enabled: they must still start then, in scene order and,
  // on one object, in the order they were added, however many frames they waited.
  engine::Engine e({assets.root()});
  engine::Scene& s = e.scene();
  auto& first = s.createObject("First");
  auto& holder = s.createObject("Holder");
  auto& kid = s.createObject("Kid", &holder);
  auto& loose = s.createObject("Loose");
  auto& last = s.createObject("Last");
  auto& shelf = s.createObject("Shelf");
  auto& stray = s.createObject("Stray", &shelf);
  auto probeOn = [](engine::GameObject& o, const char* id) -> probe::Probe& {
    auto& p = o.addComponent<probe::Probe>();
    p.id = id;
    return p;
  };
  first.setActive(false);
  holder.setActive(false);
  loose.setActive(false);
  shelf.setActive(false);
  probe::Probe& f1 = probeOn(first, "f1");
  probeOn(kid, "kid");
  probeOn(loose, "loose");
  probeOn(stray, "stray");
  probe::Probe& off = probeOn(last, "off");
  off.setEnabled(false);
  auto starts = [&] {
    std::vector<std::string> out;
    for (const std::string& j : take())
      if (j.ends_with(":start")) out.push_back(j);
    return out;
  };
  e.tick(kFrame);
  e.tick(kFrame);
  EXPECT_TRUE(starts().empty());

  // A second component on the hidden object, added later: both start in the order added.
  probeOn(first, "f2");
  f1.setEnabled(false);
  f1.setEnabled(true);  // enabled again while its object is hidden: still waits
  e.tick(kFrame);
  EXPECT_TRUE(starts().empty());

  // Shown and hidden again before the frame: nothing starts.
  loose.setActive(true);
  loose.setActive(false);
  e.tick(kFrame);
  EXPECT_TRUE(starts().empty());

  // One frame: a new object appended, a disabled one enabled, a parent shown (its child
  // starts), a third component added to the hidden first object before it is shown, an
  // object moved and shown, and one shown by being hung under a shown parent.
  probeOn(s.createObject("New"), "new");
  off.setEnabled(true);
  holder.setActive(true);
  probeOn(first, "f3");
  first.setActive(true);
  loose.setParent(&last);
  loose.setActive(true);
  stray.setParent(&last);
  e.tick(kFrame);
  EXPECT_EQ(starts(),
            (std::vector<std::string>{"f1:start", "f2:start", "f3:start", "kid:start", "off:start",
                                      "loose:start", "stray:start", "new:start"}));
  first.setActive(false);
  first.setActive(true);
  e.tick(kFrame);
  EXPECT_TRUE(starts().empty()) << "start() runs once";
}

}  // namespace
