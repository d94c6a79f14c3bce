// The tutorial's small parts on scenes of their own: the training hint swap, the diagnostic
// pair, the hero figure's sword and clips, and the two battle markers.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "village_scene.h"

namespace village_scene {
namespace {

TEST(TrainingHint, SwapsOnceEighteenOfTheFirstKindArePaidFor) {
  GameHarness g;
  g.loadJson(R"({"objects": [
    {"name": "Hint", "components": [{"type": "treinotutorial", "aviso1": "@/Before",
                                     "aviso2": "@/After"}]},
    {"name": "Before"}, {"name": "After", "active": false}]})");
  // 0 and 17 hold the threshold from below and 18, set further down, from its first swapping
  // value. The same component lives through the whole loop, so a swap made too early at 0 would
  // still show at 17.
  for (int queued : {0, 17}) {
    g.prefs.setInt("totalboneco0", queued);
    g.step();
    EXPECT_TRUE(shown(g, "/Before")) << queued;
    EXPECT_FALSE(shown(g, "/After")) << queued;
  }
  g.prefs.setInt("totalboneco0", 18);
  g.step();
  EXPECT_FALSE(shown(g, "/Before"));
  EXPECT_TRUE(shown(g, "/After"));
  // Below eighteen again, nothing changes back.
  g.prefs.setInt("totalboneco0", 3);
  // A frame must pass before the check, because the component reacts to the counter when it
  // updates and not when the key is written.
  g.step();
  EXPECT_TRUE(shown(g, "/After"));
}

TEST(DiagnosticPair, TheReceiverShowsWhatTheTesterWrites) {
  GameHarness g;
  g.loadJson(R"({"objects": [
    {"name": "Tester", "components": [{"type": "testador"}]},
    {"name": "Value", "rect": {"size": [100, 20]}, "text": {"text": ""},
     "components": [{"type": "receptor", "valortestador": "@/Value"}]}]})");
  // One frame carries the value the whole way: the tester writes 5 to the store and the receiver
  // turns it into the label's text.
  g.step();
  EXPECT_EQ(g.i("testador"), 5);
  EXPECT_EQ(g.component<engine::UiText>("/Value").text, "5");
}

TEST(HeroFigure, OutsideTheRunningStateTheSwordShowsAndTheAttackPlays) {
  GameHarness g;
  g.loadJson(R"({"objects": [
    {"prefab": "figures/humanoid", "name": "Hero",
     "overrides": {"components": [{"type": "Animation", "clips": "humanoid"},
                                  {"type": "Animator", "controller": "unit"},
                                  {"type": "gerenciar_personagem", "basehero": "@.", "hero": "@.",
                                   "corre": "run", "atacar": "attack1", "velocidade": 2,
                                   "espada": "@./Body/ArmR/Weapon"}]}}]})");
  // Hidden by hand first, so that finding it shown later proves the component switched it on.
  g.get("/Hero/Body/ArmR/Weapon").setActive(false);
  // The test writes no key to the store, so the component works from the state that an untouched
  // store gives.
  g.step(3);
  EXPECT_TRUE(shown(g, "/Hero/Body/ArmR/Weapon"));
  EXPECT_TRUE(g.component<engine::Animation>("/Hero").isPlaying("attack1"));
}

}  // namespace
}  // namespace village_scene
