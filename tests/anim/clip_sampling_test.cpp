// Keyframe sampling, wrap modes, normalised time and clip events firing once per pass.
#include <gtest/gtest.h>

#include <vector>

#include "anim_world.h"
#include "engine/data/registry.h"

using namespace anim_test;
using engine::TrackProperty;
using engine::WrapMode;

/// Counts the "Hit" operations animation events call on its object.
class HitCounter : public engine::Component {
 public:
  int hits = 0;
  std::string lastArgument;
  void hit() { ++hits; }
  void hitWith(const std::string& a) {
    ++hits;
    lastArgument = a;
  }
  // Clip events name their target by these strings, not by the C++ method names, so they must
  // match the function given in an event.
  static void reflect(engine::Reflect<HitCounter>& r) {
    r.method("Hit", &HitCounter::hit).method("HitWith", &HitCounter::hitWith);
  }
};
QUILL_COMPONENT(HitCounter);

TEST(ClipSampling, LinearBetweenKeysAndHeldOutside) {
  // The first key lies at 0.5 and not at 0, so there is time before it to test. At 1.0 the sample
  // is halfway from (0, 0, 0) to (10, 2, 0), giving (5, 1, 0); at 1.75 only y still moves, from 2
  // to 4.
  auto t = track("", TrackProperty::Position,
                 {{0.5f, v3(0, 0, 0)}, {1.5f, v3(10, 2, 0)}, {2.0f, v3(10, 4, 0)}});
  struct Case {
    float time;
    glm::vec3 want;
  } cases[] = {{-1.0f, {0, 0, 0}},  {0.5f, {0, 0, 0}},  {1.0f, {5, 1, 0}}, {1.5f, {10, 2, 0}},
               {1.75f, {10, 3, 0}}, {2.0f, {10, 4, 0}}, {9.0f, {10, 4, 0}}};
  for (const Case& c : cases) {
    glm::vec4 v = t.sample(c.time);
    EXPECT_NEAR(v.x, c.want.x, 1e-5) << "t=" << c.time;
    EXPECT_NEAR(v.y, c.want.y, 1e-5) << "t=" << c.time;
  }
}

TEST(ClipSampling, RotationsSlerpTheShortWay) {
  auto t = track("", TrackProperty::Rotation,
                 {{0.0f, engine::rotationKey({0, 0, 0})}, {1.0f, engine::rotationKey({0, 90, 0})}});
  for (float u : {0.0f, 0.25f, 0.5f, 1.0f}) {
    glm::quat q = engine::toQuat(t.sample(u));
    EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1.0f, 1e-5);
    // The angle must grow evenly with time: at u = 0.25 it is 22.5 degrees. Unit length is checked
    // first because glm::angle expects a normalised quaternion.
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 90.0f * u, 1e-3) << "u=" << u;
    glm::vec3 fwd = q * glm::vec3(0, 0, 1);
    EXPECT_NEAR(fwd.y, 0.0f, 1e-5);  // about the y axis only
  }
}

TEST(ClipSampling, WrapModesOnThePlayer) {
  struct Case {
    WrapMode wrap;
    float wantX;
    bool playing;
  } cases[] = {
      {WrapMode::Loop, 2.5f, true}, {WrapMode::Clamp, 10.0f, true}, {WrapMode::Once, 10.0f, false}};
  for (const Case& c : cases) {
    AnimWorld w;
    auto& o = w.object("Mover");
    auto& a = o.addComponent<engine::Animation>();
    a.addClip(slide("go", 1.0f, c.wrap));
    w.step();  // start
    ASSERT_TRUE(a.play("go"));
    // Running 0.25 s past the end separates the modes. Loop is a quarter into its second pass at x
    // = 2.5, clamp stays at 10 while its time runs on to 1.25, and once stops with its time at 1.0
    // and the pose left at 10.
    w.step(5, 0.25);  // 1.25 s
    EXPECT_NEAR(x(o), c.wantX, 1e-4) << static_cast<int>(c.wrap);
    EXPECT_EQ(a.isPlaying("go"), c.playing) << static_cast<int>(c.wrap);
    EXPECT_NEAR(a.normalizedTime("go"), c.wrap == WrapMode::Once ? 1.0f : 1.25f, 1e-4);
  }
}

TEST(ClipSampling, NormalisedTimeCountsPassesInTheIntegerPart) {
  AnimWorld w;
  auto& o = w.object("Mover");
  auto& a = o.addComponent<engine::Animation>();
  a.addClip(slide("go", 2.0f, WrapMode::Loop));
  w.step();
  a.play("go");
  w.step(48, 0.1);  // 4.8 s of a 2 s clip: the third pass at 40 %
  EXPECT_NEAR(a.normalizedTime("go"), 2.4f, 1e-3);
  // The time is not wrapped either: it stays at 4.8 s, and only the pose uses the part within the
  // pass, 0.4 of the way to 10.
  EXPECT_NEAR(a.time("go"), 4.8f, 1e-3);
  EXPECT_NEAR(x(o), 4.0f, 1e-2);
}

namespace {
std::shared_ptr<engine::Clip> withEvent(WrapMode wrap, float at, const char* fn = "Hit") {
  auto c = slide("swing", 1.0f, wrap);
  c->events.push_back({at, fn, std::nullopt});
  // The event is added after slide() has finished the clip, so the clip is finished again.
  c->finish();
  return c;
}
}  // namespace

TEST(ClipEvents, FireOncePerPassWhateverTheStep) {
  struct Case {
    const char* what;
    WrapMode wrap;
    float eventAt;
    std::vector<double> steps;
    int want;
  } cases[] = {
      {"small steps over the event", WrapMode::Once, 0.4f, std::vector<double>(90, 1.0 / 60.0), 1},
      {"one step jumping over it", WrapMode::Once, 0.4f, {0.1, 0.6}, 1},
      {"a step landing on it", WrapMode::Once, 0.5f, {0.25, 0.25, 0.25}, 1},
      {"at the very end of a once clip", WrapMode::Once, 1.0f, {0.5, 0.7, 0.5}, 1},
      {"at the start", WrapMode::Once, 0.0f, {0.1, 0.1}, 1},
      {"clamped clip holding after the end", WrapMode::Clamp, 0.9f, {0.5, 0.5, 5.0}, 1},
      {"looping in small steps, three passes", WrapMode::Loop, 0.4f,
       std::vector<double>(180, 1.0 / 60.0), 3},
      {"looping over several passes in one step", WrapMode::Loop, 0.4f, {3.5}, 4},
      {"looping, a big step then small ones", WrapMode::Loop, 0.4f, {2.3, 0.05, 0.05, 0.05}, 3},
  };
  // A looping event is due at its time plus each whole pass. One step of 3.5 s crosses 0.4, 1.4,
  // 2.4 and 3.4, hence four. A step of 2.3 s crosses two, and the small steps after it reach 2.45
  // and cross the third once. An event at 0 must fire on the first step, and one that a step lands
  // on must not fire again on the next.
  for (const Case& c : cases) {
    AnimWorld w;
    auto& o = w.object("Unit");
    auto& counter = o.addComponent<HitCounter>();
    auto& a = o.addComponent<engine::Animation>();
    a.addClip(withEvent(c.wrap, c.eventAt));
    int heard = 0;
    // The listener and the component's method are two routes for the same event, and both counts
    // are checked against the expected number.
    a.onEvent([&](const engine::ClipState& s, const engine::ClipEvent& e) {
      EXPECT_EQ(s.name, "swing");
      EXPECT_EQ(e.function, "Hit");
      ++heard;
    });
    w.step();
    a.play("swing");
    // Each entry is one frame of that length, so a large value makes the player cross an event or
    // several passes within a single update.
    for (double dt : c.steps) w.step(1, dt);
    EXPECT_EQ(counter.hits, c.want) << c.what;
    EXPECT_EQ(heard, c.want) << c.what;
  }
}

TEST(ClipEvents, PassTheirArgumentAndReplayWithTheClip) {
  AnimWorld w;
  auto& o = w.object("Unit");
  auto& counter = o.addComponent<HitCounter>();
  auto& a = o.addComponent<engine::Animation>();
  auto clip = slide("swing", 1.0f, WrapMode::Once);
  clip->events.push_back({0.4f, "HitWith", std::string("left")});
  a.addClip(clip);
  w.step();
  a.play("swing");
  // One frame runs past the whole clip: the event at 0.4 s must still fire even though the clip
  // ends in that same frame.
  w.step(1, 2.0);
  EXPECT_EQ(counter.hits, 1);
  EXPECT_EQ(counter.lastArgument, "left");
  EXPECT_FALSE(a.isPlaying("swing"));
  a.play("swing");  // a finished once clip starts over
  // Half a second is enough to pass 0.4 again, so a second hit shows that the replay began from
  // the start.
  w.step(1, 0.5);
  EXPECT_EQ(counter.hits, 2);
}
