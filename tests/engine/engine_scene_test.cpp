// Look-ups, scene changes with don't-destroy objects, prefabs and instantiate.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine_test_frame.h"
#include "probe.h"
#include "support/temp_assets.h"

using probe::journal;

namespace {

using engine_tests::kFrame;

// Drives scene loading through a real engine: scene and prefab JSON goes into temporary assets, is
// loaded at once or queued for a tick, and the result is examined through look-ups, transforms,
// the log and the probe journal. The journal is one static list shared by the whole program, so a
// test clears it just before the calls whose lifecycle entries it wants to see. Log captures are
// likewise opened before the call that is expected to complain.
TEST(SceneLookup, FindByNamePathTagAndTypeInSceneOrder) {
  testing_support::TempAssets assets;
  assets.scene("s", R"({"objects": [
    {"name": "HUD", "children": [{"name": "Gold", "tag": "coin"}, {"name": "Panel", "active": false,
      "children": [{"name": "Gold", "tag": "coin"}]}]},
    {"name": "Gold", "tag": "coin", "components": [{"type": "Probe", "id": "second"}]},
    {"name": "Late", "components": [{"type": "Probe", "id": "third"}]}
  ]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("s"));
  auto& sc = e.scene();
  // Three objects are called Gold; the plain name gives the first in scene order, the one directly
  // below HUD.
  EXPECT_EQ(sc.find("Gold"), sc.findByPath("/HUD/Gold"));
  EXPECT_EQ(sc.find("/HUD/Panel/Gold")->parent()->name(), "Panel");
  EXPECT_EQ(sc.find("HUD/Gold"), sc.findByPath("/HUD/Gold"));
  // Three objects carry the tag, but the one below Panel is inactive through its parent, which
  // leaves two.
  EXPECT_EQ(sc.findAllWithTag("coin").size(), 2u) << "the inactive one is not listed";
  EXPECT_EQ(sc.findAllWithTag("coin").toVector()[1], sc.findByPath("/Gold"));
  EXPECT_EQ(sc.findFirst<probe::Probe>()->id, "second");
  sc.findByPath("/Gold")->setActive(false);
  // With /Gold off, the search passes over "second" and goes on to the next active probe.
  EXPECT_EQ(sc.findFirst<probe::Probe>()->id, "third");
  // Renaming keeps the index right.
  sc.findByPath("/Late")->setName("Early");
  // The old name must stop resolving too, or a stale index entry would still lead to the renamed
  // object.
  EXPECT_EQ(sc.find("Late"), nullptr);
  EXPECT_NE(sc.find("Early"), nullptr);
}

TEST(SceneChange, ReplacesObjectsButKeepsDontDestroyAndLogsMissingScenes) {
  testing_support::TempAssets assets;
  assets.scene("one", R"({"objects": [
    {"name": "Keeper", "dontDestroy": true, "components": [{"type": "Probe", "id": "keeper"}]},
    {"name": "Loader", "components": [{"type": "Probe", "id": "one"}]}]})");
  assets.scene("two",
               R"({"objects": [{"name": "Two", "components": [{"type": "Probe", "id": "two"}]}]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("one"));
  e.tick(kFrame);
  // The tick above lets scene "one" finish its start calls, so from here the journal holds only
  // what the scene change causes.
  journal().clear();

  engine::LogCapture log;
  e.loadScene("battle");  // not in this build
  // The refusal is logged by loadScene itself, before any tick, and the next tick then has nothing
  // to switch to.
  EXPECT_TRUE(log.contains("scene 'battle' is not in this build"));
  e.tick(kFrame);
  EXPECT_EQ(e.scene().name(), "one");
  EXPECT_NE(e.scene().find("Loader"), nullptr);

  e.loadScene("two");
  EXPECT_NE(e.scene().find("Loader"), nullptr) << "the load waits for the end of the frame";
  e.tick(kFrame);
  EXPECT_EQ(e.scene().name(), "two");
  EXPECT_EQ(e.scene().find("Loader"), nullptr);
  EXPECT_NE(e.scene().find("Keeper"), nullptr);
  EXPECT_NE(e.scene().find("Two"), nullptr);
  // The tick that swaps the scenes leaves the level clock at exactly zero, so the frame's 1/60 s
  // is not counted for the new scene.
  EXPECT_EQ(e.time().timeSinceLevelLoad, 0.0);
  auto j = journal();
  EXPECT_NE(std::find(j.begin(), j.end(), "one:destroy"), j.end());
  // Keeper moves over alive; a destroy entry here would mean it was torn down and built again
  // under the same name.
  EXPECT_EQ(std::find(j.begin(), j.end(), "keeper:destroy"), j.end());
}

TEST(SceneChange, BrokenSceneDataKeepsTheCurrentScene) {
  testing_support::TempAssets assets;
  assets.scene("good", R"({"objects": [{"name": "Here"}]})");
  // This is well-formed JSON, so the failure comes from the component type and not from parsing.
  assets.scene("bad", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("good"));
  engine::LogCapture log;
  e.loadScene("bad");
  e.tick(kFrame);
  EXPECT_EQ(e.scene().name(), "good");
  // Here survives only if the new scene is known to be good before the current one is taken down.
  EXPECT_NE(e.scene().find("Here"), nullptr);
  EXPECT_TRUE(log.contains("unknown component type 'NoSuchThing'"));
  // Loading it at once says so, and the current scene stays too.
  EXPECT_FALSE(e.loadSceneNow("bad"));
  EXPECT_EQ(e.scene().name(), "good");
  EXPECT_NE(e.scene().find("Here"), nullptr);
}

TEST(Prefabs, OverridesAndInstantiateCopyTheTemplate) {
  testing_support::TempAssets assets;
  assets.prefab("mine", R"({"name": "Mine", "tag": "predio", "scale": 4,
    "components": [{"type": "Probe", "id": "base"}],
    "children": [{"name": "Label", "components": [{"type": "Probe", "id": "label"}]}]})");
  // Override keys are paths: "Probe.id" is a field on the prefab's root, "Label/Probe.id" one on
  // its child. The second entry sets its name and active state beside the prefab key instead.
  assets.scene("s", R"({"objects": [
    {"prefab": "mine", "overrides": {"name": "Gold Mine 2", "Probe.id": "m2", "Label/Probe.id": "m2 label",
                                     "position": [1, 2, 3]}},
    {"prefab": "mine", "name": "Gold Mine 3", "active": false}
  ]})");
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("s"));
  auto* m2 = e.scene().find("Gold Mine 2");
  ASSERT_NE(m2, nullptr);
  EXPECT_EQ(m2->getComponent<probe::Probe>()->id, "m2");
  EXPECT_EQ(m2->findChild("Label")->getComponent<probe::Probe>()->id, "m2 label");
  EXPECT_EQ(m2->transform().position(), glm::vec3(1, 2, 3));
  // The template's single number 4 fills all three axes, and overriding the position does not
  // reset it.
  EXPECT_EQ(m2->transform().localScale(), glm::vec3(4));
  EXPECT_EQ(m2->tag(), "predio");
  EXPECT_FALSE(e.scene().findByPath("/Gold Mine 3")->activeSelf());

  journal().clear();
  auto* copy = e.scene().instantiate("mine", {5, 0, 5});
  ASSERT_NE(copy, nullptr);
  // Exact equality pins the order, parent before child, and shows that no start has run yet. The
  // ids are the template's own, so the overrides on m2 did not leak into it.
  EXPECT_EQ((journal()), (std::vector<std::string>{"base:awake", "label:awake"}))
      << "awake at once";
  EXPECT_EQ(copy->transform().position(), glm::vec3(5, 0, 5));
  auto* clone = e.scene().instantiate(*m2, {0, 0, 9});
  ASSERT_NE(clone, nullptr);
  // Cloning a live object copies its current field values, hence "m2" and not the template's
  // "base".
  EXPECT_EQ(clone->getComponent<probe::Probe>()->id, "m2");
  journal().clear();
  e.tick(kFrame);
  auto j = journal();
  // The journal was cleared after both instantiate calls, so this entry comes from the tick: start
  // waits for a frame, unlike awake.
  EXPECT_NE(std::find(j.begin(), j.end(), "base:start"), j.end());
  EXPECT_EQ(e.scene().roots().back(), clone) << "instantiated objects are appended";
}

}  // namespace
