// The window's mixing function on its own (no device): voices summed with their gains into
// both channels, the sum clipped, pitch and clip rate resampled, loops wrapped, pauses held,
// and the engine's events applied to the voice list.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/audio_mix.h"

namespace {

using app::desktop::applyVoiceEvent;
using app::desktop::MixClip;
using app::desktop::MixVoice;
using app::desktop::mixVoices;
using engine::VoiceEvent;

// Builds tiny in-memory clips and voices, runs the mixer over them and compares the output with
// samples worked out by hand. The helpers form a chain: clip feeds voice, mix renders a voice list
// to one channel, and expectSamples compares the result within a small tolerance. The voice list
// is passed by reference and keeps its state between calls, so a second mix continues where the
// first one stopped. The tests for ending, looping and pausing depend on that.
std::shared_ptr<const MixClip> clip(std::vector<float> samples, int rate = 100) {
  auto c = std::make_shared<MixClip>();
  c->samples = std::move(samples);
  c->rate = rate;
  return c;
}

MixVoice voice(std::shared_ptr<const MixClip> c, float gain = 1.0f, float pitch = 1.0f,
               bool loop = false) {
  MixVoice v;
  v.clip = std::move(c);
  v.gain = gain;
  v.pitch = pitch;
  v.loop = loop;
  return v;
}

/// The left channel of a mix of `frames` frames (checking the right one matches).
std::vector<float> mix(std::vector<MixVoice>& voices, std::size_t frames, int rate = 100) {
  // 99 lies far outside the clipped range, so a sample the mixer failed to write would show up in
  // the comparison.
  std::vector<float> out(frames * 2, 99.0f);  // overwritten, never added to
  mixVoices(voices, out.data(), frames, rate);
  std::vector<float> left;
  for (std::size_t f = 0; f < frames; ++f) {
    EXPECT_FLOAT_EQ(out[2 * f], out[2 * f + 1]) << "frame " << f;
    left.push_back(out[2 * f]);
  }
  return left;
}

void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

TEST(Mixer, SumsVoicesWithTheirGainsAndFallsSilentAfterTheEnd) {
  // Frame 0 is 0.2 * 0.5 + 0.1 = 0.2 and frame 1 is 0.4 * 0.5 + 0.1 = 0.3. In frame 2 the second
  // voice has ended, which leaves 0.6 * 0.5 = 0.3.
  std::vector<MixVoice> v = {voice(clip({0.2f, 0.4f, 0.6f}), 0.5f),
                             voice(clip({0.1f, 0.1f}), 1.0f)};
  expectSamples(mix(v, 5), {0.2f, 0.3f, 0.3f, 0.0f, 0.0f});
  EXPECT_TRUE(v[0].done);
  EXPECT_TRUE(v[1].done);
  // A voice that ends stays in the list marked done, and the next mix removes it.
  mix(v, 1);
  EXPECT_TRUE(v.empty()) << "finished voices are dropped";
}

TEST(Mixer, ClipsTheSumToTheSampleRange) {
  // The plain sums would be 1.5 and -1.5.
  std::vector<MixVoice> v = {voice(clip({0.8f, -0.8f})), voice(clip({0.7f, -0.7f}))};
  expectSamples(mix(v, 2), {1.0f, -1.0f});
}

TEST(Mixer, PitchAndClipRateSetTheStepWithInterpolation) {
  struct Case {
    const char* name;
    float pitch;
    int clipRate;
    int deviceRate;
    std::vector<float> want;
  };
  const std::vector<float> ramp = {0.0f, 0.2f, 0.4f, 0.6f};
  // The step through the clip is pitch * clipRate / deviceRate. At step 2 the mixer reads samples
  // 0 and 2 and is then past the end; at step 0.5 it reads positions 0, 0.5, 1 and 1.5, and the
  // halfway values 0.1 and 0.3 come from interpolation.
  for (const Case& c :
       std::vector<Case>{{"SameRate", 1.0f, 100, 100, {0.0f, 0.2f, 0.4f, 0.6f}},
                         {"OctaveUp", 2.0f, 100, 100, {0.0f, 0.4f, 0.0f, 0.0f}},
                         {"HalfSpeed", 0.5f, 100, 100, {0.0f, 0.1f, 0.2f, 0.3f}},
                         {"ClipAtHalfTheDeviceRate", 1.0f, 50, 100, {0.0f, 0.1f, 0.2f, 0.3f}}}) {
    SCOPED_TRACE(c.name);
    std::vector<MixVoice> v = {voice(clip(ramp, c.clipRate), 1.0f, c.pitch)};
    expectSamples(mix(v, 4, c.deviceRate), c.want);
  }
}

TEST(Mixer, LoopsWrapAndPausedVoicesHoldTheirPlace) {
  std::vector<MixVoice> v = {voice(clip({0.1f, 0.2f, 0.3f}), 1.0f, 1.0f, /*loop=*/true)};
  expectSamples(mix(v, 7), {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f});
  // Seven frames of a three-sample loop end on the first sample, so the next one due is 0.2.
  // Getting exactly that after the pause shows that the position did not move.
  v[0].paused = true;
  expectSamples(mix(v, 2), {0.0f, 0.0f});
  v[0].paused = false;
  expectSamples(mix(v, 2), {0.2f, 0.3f});
  EXPECT_FALSE(v[0].done);
}

TEST(Mixer, EventsStartChangeAndStopVoices) {
  std::vector<MixVoice> v;
  auto c = clip({0.5f, 0.5f, 0.5f, 0.5f});
  // The sample 0.5 times the event's gain 0.5 gives the 0.25 expected below. The later events find
  // this voice by its number, 7.
  applyVoiceEvent(v, {VoiceEvent::Kind::Start, 7, "a", 0.5f, 1.0f, true, false}, c);
  applyVoiceEvent(v, {VoiceEvent::Kind::Start, 8, "b", 1.0f, 1.0f, false, false}, nullptr);
  ASSERT_EQ(v.size(), 1u) << "a start whose clip did not decode is dropped";
  expectSamples(mix(v, 1), {0.25f});
  applyVoiceEvent(v, {VoiceEvent::Kind::Change, 7, {}, 1.0f, 1.0f, true, false}, nullptr);
  expectSamples(mix(v, 1), {0.5f});
  applyVoiceEvent(v, {VoiceEvent::Kind::Change, 7, {}, 1.0f, 1.0f, true, true}, nullptr);
  expectSamples(mix(v, 1), {0.0f});
  applyVoiceEvent(v, {VoiceEvent::Kind::Stop, 99, {}, 0.0f, 1.0f, false, false}, nullptr);
  EXPECT_EQ(v.size(), 1u) << "an unknown voice changes nothing";
  applyVoiceEvent(v, {VoiceEvent::Kind::Stop, 7, {}, 0.0f, 1.0f, false, false}, nullptr);
  EXPECT_TRUE(v.empty());
}

}  // namespace
