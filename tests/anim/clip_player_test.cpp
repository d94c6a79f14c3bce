// The clip player: cross-fades, layers, queued clips, additive blending, speeds, the time
// scale, UI slide clips and its button operation.
#include <gtest/gtest.h>

#include "anim_world.h"
#include "engine/data/registry.h"
#include "engine/ui.h"

using namespace anim_test;
using engine::TrackProperty;
using engine::WrapMode;

namespace {
/// A clip that holds the object at x for ever.
std::shared_ptr<engine::Clip> hold(const std::string& name, float atX, float length = 1.0f) {
  auto c = std::make_shared<engine::Clip>();
  c->name = name;
  c->length = length;
  // A single key is enough, since a track holds its value both before and after its keys. The wrap
  // mode is left at the clip's default.
  c->tracks.push_back(track("", TrackProperty::Position, {{0.0f, v3(atX, 0, 0)}}));
  c->finish();
  return c;
}
}  // namespace

TEST(ClipPlayer, CrossFadeMovesTheWeightsLinearlyOverTheDuration) {
  AnimWorld w;
  auto& o = w.object("Hero");
  auto& a = o.addComponent<engine::Animation>();
  a.addClip(hold("idle", 0.0f));
  a.addClip(hold("run", 10.0f));
  w.step();
  a.play("idle");
  w.step();
  ASSERT_TRUE(a.crossFade("run", 1.0f));
  struct Check {
    double after;
    float idle, run, x;
  } checks[] = {{0.25, 0.75f, 0.25f, 2.5f}, {0.25, 0.5f, 0.5f, 5.0f}, {0.25, 0.25f, 0.75f, 7.5f}};
  // The steps add up, so the rows are checked at 0.25, 0.5 and 0.75 s of the one-second fade. As
  // idle holds x = 0 and run holds x = 10, x is ten times the weight of run.
  for (const Check& c : checks) {
    w.step(1, c.after);
    EXPECT_NEAR(a.state("idle")->weight, c.idle, 1e-4);
    EXPECT_NEAR(a.state("run")->weight, c.run, 1e-4);
    EXPECT_NEAR(x(o), c.x, 1e-3);
  }
  // This brings the fade to 1.05 s, past its end, so the weight of run must stop at 1 and not
  // overshoot.
  w.step(1, 0.3);
  EXPECT_FALSE(a.isPlaying("idle"));  // faded out and stopped
  EXPECT_TRUE(a.isPlaying("run"));
  EXPECT_NEAR(x(o), 10.0f, 1e-4);
  EXPECT_EQ(a.currentClip(), "run");
}

TEST(ClipPlayer, PlayStopsItsLayerAndHigherLayersTakeWeightFirst) {
  AnimWorld w;
  auto& o = w.object("Hero");
  auto& a = o.addComponent<engine::Animation>();
  a.addClip(hold("idle", 1.0f));
  a.addClip(hold("walk", 2.0f));
  a.addClip(hold("attack", 5.0f));
  w.step();
  a.play("idle");
  // Both clips are on the same layer, so this call stops idle at once, before another frame runs.
  a.play("walk");
  EXPECT_FALSE(a.isPlaying("idle"));
  a.setLayer("attack", 2);
  a.play("attack");  // another layer: walk goes on underneath
  // Attack has full weight on the higher layer and leaves none for walk, so x is 5 and not a mix
  // of 5 and 2.
  w.step();
  EXPECT_TRUE(a.isPlaying("walk"));
  EXPECT_NEAR(x(o), 5.0f, 1e-4);
  a.stop("attack");
  // Walk kept playing unseen, so it takes over in the next frame without being started again.
  w.step();
  EXPECT_NEAR(x(o), 2.0f, 1e-4);
  a.stop();
  EXPECT_FALSE(a.isPlaying());
}

TEST(ClipPlayer, QueuedClipStartsWhenTheCurrentOneEnds) {
  AnimWorld w;
  auto& o = w.object("Hero");
  auto& a = o.addComponent<engine::Animation>();
  a.addClip(slide("attack", 1.0f, WrapMode::Once));
  a.addClip(slide("loop", 1.0f, WrapMode::Loop));
  // Idle holds x at -1, outside the 0 to 10 the sliding clips cover, so x alone tells whether it
  // has taken over.
  a.addClip(hold("idle", -1.0f));
  w.step();
  a.play("attack");
  ASSERT_TRUE(a.playQueued("idle"));
  // Nine steps reach 0.9 s, just short of the end of the one-second attack; two more pass it and
  // let the queued clip start.
  w.step(9, 0.1);
  EXPECT_TRUE(a.isPlaying("attack"));
  EXPECT_FALSE(a.isPlaying("idle"));
  w.step(2, 0.1);
  EXPECT_FALSE(a.isPlaying("attack"));
  EXPECT_TRUE(a.isPlaying("idle"));
  EXPECT_NEAR(x(o), -1.0f, 1e-4);

  // Behind a looping clip the queue waits for the end of its pass.
  a.play("loop");
  a.setTime("loop", 0.5f);
  a.playQueued("attack");
  // From 0.5, four steps bring the loop to 0.9, still within its pass. The next two cross 1.0,
  // where the queued attack replaces it.
  w.step(4, 0.1);
  EXPECT_TRUE(a.isPlaying("loop"));
  w.step(2, 0.1);
  EXPECT_TRUE(a.isPlaying("attack"));
  EXPECT_FALSE(a.isPlaying("loop"));
  EXPECT_FALSE(a.playQueued("no such clip"));
}

TEST(ClipPlayer, AdditiveAddsTheChangeFromItsFirstFrame) {
  AnimWorld w;
  auto& o = w.object("Hero");
  auto& a = o.addComponent<engine::Animation>();
  auto base = std::make_shared<engine::Clip>();
  base->name = "stand";
  base->tracks.push_back(track("", TrackProperty::Position, {{0.0f, v3(0, 1, 0)}}));
  base->tracks.push_back(
      track("", TrackProperty::Rotation, {{0.0f, engine::rotationKey({0, 30, 0})}}));
  a.addClip(base);
  auto nod = std::make_shared<engine::Clip>();
  nod->name = "nod";
  nod->wrap = WrapMode::Clamp;
  // Starts far from the base pose: only its change counts.
  nod->tracks.push_back(
      track("", TrackProperty::Position, {{0.0f, v3(5, 5, 5)}, {1.0f, v3(5, 7, 5)}}));
  nod->tracks.push_back(
      track("", TrackProperty::Rotation,
            {{0.0f, engine::rotationKey({0, 0, 0})}, {1.0f, engine::rotationKey({0, 20, 0})}}));
  a.addClip(nod);
  w.step();
  a.play("stand");
  a.setBlendMode("nod", engine::BlendMode::Additive);
  // On the same layer, playing nod would stop stand, and there would be no base pose to add to.
  a.setLayer("nod", 1);
  a.play("nod");
  w.step(1, 0.5);
  glm::vec3 p = o.transform().localPosition();
  // The keys of nod have x at 5 throughout, so its change from the first frame is 0 and x stays
  // where stand puts it.
  EXPECT_NEAR(p.x, 0.0f, 1e-4);
  EXPECT_NEAR(p.y, 2.0f, 1e-4);                                  // 1 + half of the +2
  EXPECT_NEAR(o.transform().localEulerAngles().y, 40.0f, 1e-2);  // 30 + 10
  // The time would now be 1.5 s, but the clip clamps at its last key, so the full change applies:
  // 1 + 2 for the height and 30 + 20 for the angle.
  w.step(1, 1.0);
  EXPECT_NEAR(o.transform().localPosition().y, 3.0f, 1e-4);
  EXPECT_NEAR(o.transform().localEulerAngles().y, 50.0f, 1e-2);
}

TEST(ClipPlayer, SpeedPerStateAndTimeScale) {
  AnimWorld w;
  auto& o = w.object("Hero");
  auto& a = o.addComponent<engine::Animation>();
  a.addClip(slide("go", 1.0f, WrapMode::Clamp));
  w.step();
  a.play("go");
  a.setSpeed("go", 2.0f);
  // At speed 2, a quarter second moves the clip to 0.5 s, half of the slide from 0 to 10.
  w.step(1, 0.25);
  EXPECT_NEAR(x(o), 5.0f, 1e-4);
  w.engine.time().timeScale = 0.0f;
  w.step(10, 0.25);
  EXPECT_NEAR(x(o), 5.0f, 1e-4);
  // This is the clip's own time, with speed and time scale already applied: 0.5, although only
  // 0.25 s had passed before the pause.
  EXPECT_NEAR(a.time("go"), 0.5f, 1e-5);
  w.engine.time().timeScale = 0.5f;
  w.step(1, 0.25);  // 0.125 s of game time at speed 2
  EXPECT_NEAR(x(o), 7.5f, 1e-4);
}

TEST(ClipPlayer, SlideClipMovesAUiRectOnScreen) {
  AnimWorld w;
  auto& panel = w.object("Shop panel");
  auto& rect = panel.addComponent<engine::UiRect>();
  rect.anchor = {0.5f, 0.5f};
  rect.size = {200, 100};
  rect.position = {-900, 0};
  auto& a = panel.addComponent<engine::Animation>();
  auto in = std::make_shared<engine::Clip>();
  in->name = "slide_in";
  in->length = 0.5f;
  in->wrap = WrapMode::Once;
  in->tracks.push_back(track("", TrackProperty::AnchoredPosition,
                             {{0.0f, glm::vec4(-900, 0, 0, 0)}, {0.5f, glm::vec4(0, 0, 0, 0)}}));
  in->finish();
  a.addClip(in);
  w.step();
  // Measured before playing, so that the check below compares movement on screen: 450 units of
  // position must shift the rectangle by 450 pixels at this screen size.
  const float startX = rect.screenRect(1280, 720).x;
  a.play("slide_in");
  w.step(1, 0.25);
  EXPECT_NEAR(rect.position.x, -450.0f, 1e-3);
  EXPECT_NEAR(rect.screenRect(1280, 720).x - startX, 450.0f, 1e-3);
  // These steps run past the end of a once clip, which stops but leaves the rectangle at its last
  // key. Position 0 then centres it: half of 1280, less half of its width of 200.
  w.step(3, 0.25);
  EXPECT_NEAR(rect.position.x, 0.0f, 1e-4);
  EXPECT_NEAR(rect.screenRect(1280, 720).x, 640.0f - 100.0f, 1e-3);
  EXPECT_EQ(panel.transform().localPosition(), glm::vec3(0.0f));  // the transform is not the UI
}

TEST(ClipPlayer, ButtonsPlayClipsThroughTheRegistry) {
  AnimWorld w;
  auto& o = w.object("Panel");
  auto& a = o.addComponent<engine::Animation>();
  a.addClip(slide("open", 1.0f, WrapMode::Clamp));
  w.step();
  // The component is looked up by its type name and its methods are called by theirs, so this path
  // needs no C++ type.
  engine::Component* c = o.getComponent("Animation");
  ASSERT_NE(c, nullptr);
  engine::invokeMethod(*c, "play", std::string("open"));
  EXPECT_TRUE(a.isPlaying("open"));
  // Without an argument, stop ends all playing clips, as a.stop() does.
  engine::invokeMethod(*c, "stop", std::nullopt);
  EXPECT_FALSE(a.isPlaying());
  engine::invokeMethod(*c, "play", std::string("unknown"));  // nothing to play: nothing happens
  EXPECT_FALSE(a.isPlaying());
}

TEST(ClipPlayer, APartDestroyedWhilePlayingIsLeftAloneAndTheRestAnimates) {
  // The player keeps each part's transform at hand: once the part is destroyed (and deleted
  // at the end of the frame) it must never be written again, in the single-clip and the
  // blending paths alike.
  AnimWorld w;
  auto& o = w.object("Hero");
  auto& arm = w.object("Arm", &o);
  w.object("Leg", &o);
  auto& a = o.addComponent<engine::Animation>();
  auto swing = slide("swing", 1.0f, WrapMode::Loop, "Arm", 10.0f);
  swing->tracks.push_back(
      track("Leg", TrackProperty::Position, {{0.0f, v3(0, 0, 0)}, {1.0f, v3(0, 0, 4)}}));
  // slide() has already finished this clip once; it is finished again because a track was added
  // since.
  swing->finish();
  a.addClip(swing);
  a.addClip(hold("still", 1.0f));
  w.step();
  ASSERT_TRUE(a.play("swing"));
  w.step(1, 0.25);
  w.engine.scene().destroy(arm);
  w.step(1, 0.25);  // the arm goes at the end of this frame
  // Three steps of 0.25 s put swing at 0.75 s, so the leg must be at three quarters of 4, which is
  // 3, although the arm went on the way.
  w.step(1, 0.25);
  engine::GameObject* leg = w.engine.scene().find("Leg");
  ASSERT_NE(leg, nullptr);
  EXPECT_NEAR(leg->transform().localPosition().z, 3.0f, 1e-3);
  ASSERT_TRUE(a.crossFade("still", 1.0f));  // blending from here on
  w.step(1, 0.25);
  EXPECT_EQ(w.engine.scene().find("Arm"), nullptr);
  // This frame starts the fade and also brings swing to the end of its one-second loop, so the
  // test asks only that the leg has left 3, not for an exact value.
  EXPECT_LT(leg->transform().localPosition().z, 3.0f);
}
