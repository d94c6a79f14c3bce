// The engine's voices on the game's frame clock: what play, playOneShot, loop, stop and
// playOnAwake record and how long they play; master volume and mute; pause and time scale 0;
// the event feed a sound device reads.
#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/data/registry.h"
#include "engine/log.h"
#include "support/game_harness.h"

namespace {

using engine::AudioService;
using engine::AudioSource;
using engine::VoiceEvent;
using testing_support::GameHarness;

// Plays sounds through audio sources in a harness scene, steps the engine by hand and reads back
// what the audio service recorded. A test makes its source with speaker(), calls the source's
// operations, advances time with g.step and checks the play record, the counts, the voice count or
// the event feed. Plays show up in the record at once, while changes to the scene or the time
// scale are checked after a further frame. Because time moves in whole frames, measured lengths
// are compared with a tolerance of two frames.
constexpr double kDt = 0.01;  // short frames: clip ends land within one frame of the length

class Sound : public testing::Test {
 protected:
  // The log switch is global to the process, so the destructor turns it back on for the tests that
  // follow.
  Sound() { engine::setLogToStderr(false); }
  ~Sound() override { engine::setLogToStderr(true); }

  /// One speaker object with an audio source of `fields` (JSON members after the type).
  /// Speakers are named "Speaker 1", "Speaker 2", ... in the order they are made.
  AudioSource& speaker(const std::string& fields, bool active = true) {
    // The running number gives each speaker its own path. That lets the lookup below find the
    // right one when a test makes several.
    const std::string name = "Speaker " + std::to_string(++speakers_);
    g.loadJson(R"({"objects": [{"name": ")" + name + R"(", "active": )" +
               std::string(active ? "true" : "false") +
               R"(, "components": [{"type": "AudioSource", )" + fields + "}]}]}");
    return g.component<AudioSource>("/" + name);
  }
  AudioService& audio() { return g.engine.audio(); }
  double length(const std::string& clip) { return audio().clips().length(clip); }
  /// Frames until the source stops playing (at most `limit` seconds).
  double playsFor(AudioSource& s, double limit = 30.0) {
    // Counts time in whole frames, so the result can differ slightly from the clip's real length.
    // The limit ends the loop for a sound that would never stop by itself, such as a loop.
    double t = 0.0;
    while (s.isPlaying() && t < limit) {
      g.step(1, kDt);
      t += kDt;
    }
    return t;
  }

  GameHarness g;
  int speakers_ = 0;
};

TEST_F(Sound, PlayRecordsTheClipTimeObjectAndVolume) {
  AudioSource& s = speaker(R"("clip": "coin", "volume": 0.5)");
  g.step(3, kDt);
  s.play();
  // There is no step between play() and this check: the record is written by the call itself.
  ASSERT_EQ(audio().recent().size(), 1u);
  const engine::PlayRecord& r = audio().recent().back();
  EXPECT_EQ(r.clip, "coin");
  // Three frames of 0.01 s have passed before the play.
  EXPECT_NEAR(r.time, 0.03, 1e-9);
  EXPECT_EQ(r.object, "/Speaker 1");
  EXPECT_FLOAT_EQ(r.volume, 0.5f);
  EXPECT_FALSE(r.loop);
  EXPECT_EQ(audio().playCount("coin"), 1);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(Sound, AClipPlaysForItsLengthDividedByItsPitch) {
  struct Case {
    float pitch;
    double factor;
  };
  // The factor is 1 / pitch: at pitch 2 the clip lasts half its length, at pitch 0.5 twice its
  // length.
  for (Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& s = speaker(R"("clip": "upgrade", "pitch": )" + std::to_string(c.pitch));
    s.play();
    EXPECT_NEAR(playsFor(s), length("upgrade") * c.factor, 2 * kDt);
    // Removes this pass's speaker, so that only the next one is left to play.
    g.engine.scene().destroy(s.gameObject());
    g.step(1, kDt);
  }
}

TEST_F(Sound, PlayRestartsTheSourceWhileOneShotsPlayOverIt) {
  AudioSource& s = speaker(R"("clip": "buy")");
  s.play();
  s.playOneShot("coin");
  s.playOneShot("coin");
  // One voice for the clip and one for each one-shot: two plays of the same clip do not share a
  // voice.
  EXPECT_EQ(audio().voiceCount(), 3u);
  s.play();  // the clip again from the start: the one-shots stop with the old play
  EXPECT_EQ(audio().voiceCount(), 1u);
  EXPECT_EQ(audio().playCount("buy"), 2);
  EXPECT_EQ(audio().playCount("coin"), 2);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(Sound, ALoopIsRecordedOnceAndPlaysUntilStopped) {
  AudioSource& s = speaker(R"("clip": "click", "loop": true)");
  s.play();
  // Ten lengths of game time are far more than one play would last, so a source still playing
  // afterwards must have wrapped. The count of 1 shows that wrapping is not recorded as a new
  // play.
  g.step(static_cast<int>(10 * length("click") / kDt), kDt);  // ten times round
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio().playCount("click"), 1);
  EXPECT_TRUE(audio().recent().back().loop);
  s.stop();
  g.step(1, kDt);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().playCount("click"), 1);
}

TEST_F(Sound, PlayOnAwakePlaysWhenTheObjectShowsAndStopsWhenItHides) {
  AudioSource& s = speaker(R"("clip": "village_music", "loop": true, "playOnAwake": true)",
                           /*active=*/false);
  // Several frames pass while the object is hidden, so a start that came late would be noticed as
  // well.
  g.step(5, kDt);
  EXPECT_EQ(audio().totalPlays(), 0) << "a hidden source does not play";
  s.gameObject().setActive(true);
  g.step(1, kDt);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio().playCount("village_music"), 1);
  g.step(20, kDt);
  EXPECT_EQ(audio().playCount("village_music"), 1) << "not again while it stays shown";
  s.gameObject().setActive(false);
  g.step(1, kDt);
  EXPECT_FALSE(s.isPlaying());
  // Hiding ended the music, so showing the object counts as a fresh start and the play count goes
  // from 1 to 2.
  s.gameObject().setActive(true);
  g.step(1, kDt);
  EXPECT_EQ(audio().playCount("village_music"), 2) << "shown again, it starts again";
}

TEST_F(Sound, NothingPlaysOnAHiddenObjectOrADisabledSourceOrWithoutAClip) {
  // Three separate reasons not to play: an inactive object, a source without a clip, and a
  // disabled source. The total over all of them must stay 0, so any one of them playing fails the
  // test.
  AudioSource& hidden = speaker(R"("clip": "coin")", false);
  hidden.play();
  hidden.playOneShot("coin");
  AudioSource& none = speaker(R"("clip": null)");
  none.play();
  AudioSource& off = speaker(R"("clip": "coin", "enabled": false)");
  off.play();
  EXPECT_EQ(audio().totalPlays(), 0);
}

TEST_F(Sound, DestroyingTheObjectEndsItsSounds) {
  AudioSource& s = speaker(R"("clip": "village_music", "loop": true)");
  // A loop is used because it would never end by itself; only the destruction can bring the voice
  // count to 0.
  s.play();
  g.engine.scene().destroy(s.gameObject());
  g.step(1, kDt);
  EXPECT_EQ(audio().voiceCount(), 0u);
}

TEST_F(Sound, MasterVolumeScalesAndMuteRecordsAtVolumeZero) {
  AudioSource& s = speaker(R"("clip": "coin", "volume": 0.8)");
  // The recorded volume is the source's 0.8 times the master's 0.5, which is 0.4.
  audio().setMasterVolume(0.5f);
  s.playOneShot("coin");
  EXPECT_FLOAT_EQ(audio().recent().back().volume, 0.4f);
  audio().setMute(true);
  s.playOneShot("coin");
  // Muted plays still happen (and count): they are heard at volume 0.
  EXPECT_FLOAT_EQ(audio().recent().back().volume, 0.0f);
  EXPECT_EQ(audio().playCount("coin"), 2);
  // A master volume above 1 is clamped to 1.
  audio().setMasterVolume(7.0f);
  EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
}

TEST_F(Sound, TheDeviceHearsStartsGainChangesPausesAndStops) {
  // The feed has to be on before the first play, because without it no events are kept and the
  // Start would be missing.
  audio().setFeedEnabled(true);
  AudioSource& s = speaker(R"("clip": "village_music", "loop": true, "volume": 0.5)");
  s.play();
  audio().setMasterVolume(0.5f);
  // Each step lets the service notice one change. The lower master volume gives a Change with gain
  // 0.5 * 0.5 = 0.25, and the zero time scale in the next frame gives a second Change that pauses
  // the voice. Without the step between them, the two could not be told apart as separate events.
  g.step(1, kDt);
  g.engine.time().timeScale = 0.0f;
  g.step(1, kDt);
  s.stop();
  std::vector<VoiceEvent> e = audio().takeEvents();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].kind, VoiceEvent::Kind::Start);
  EXPECT_EQ(e[0].clip, "village_music");
  EXPECT_FLOAT_EQ(e[0].gain, 0.5f);
  EXPECT_TRUE(e[0].loop);
  EXPECT_EQ(e[1].kind, VoiceEvent::Kind::Change);
  EXPECT_FLOAT_EQ(e[1].gain, 0.25f);
  EXPECT_FALSE(e[1].paused);
  EXPECT_EQ(e[2].kind, VoiceEvent::Kind::Change);
  EXPECT_TRUE(e[2].paused);
  EXPECT_EQ(e[3].kind, VoiceEvent::Kind::Stop);
  // All four events carry the number of the same voice, which is how a device matches a change or
  // a stop to the sound it started.
  for (const VoiceEvent& v : e) EXPECT_EQ(v.voice, e[0].voice);
  // Taking the events also empties the queue.
  EXPECT_TRUE(audio().takeEvents().empty());
}

TEST_F(Sound, HeadlessRunsKeepNoEvents) {
  AudioSource& s = speaker(R"("clip": "coin")");
  s.play();
  EXPECT_TRUE(audio().takeEvents().empty());
}

// ---- pause ------------------------------------------------------------------------------

struct HoldCase {
  const char* name;
  bool timeScaleZero;
  bool servicePaused;
  bool appPaused;
  // Exempts the source from the time scale and the service's pause, but not from the engine's own
  // pause.
  bool ignorePause;
  // Whether the sound is expected to be still waiting after three clip lengths.
  bool held;
};

class SoundHold : public Sound, public testing::WithParamInterface<HoldCase> {};

TEST_P(SoundHold, HeldSoundsKeepTheirPlaceUntilReleased) {
  const HoldCase& c = GetParam();
  AudioSource& s = speaker(std::string(R"("clip": "coin", "ignorePause": )") +
                           (c.ignorePause ? "true" : "false"));
  s.play();
  g.step(1, kDt);
  if (c.timeScaleZero) g.engine.time().timeScale = 0.0f;
  if (c.servicePaused) audio().pause(true);
  if (c.appPaused) g.engine.setPaused(true);
  // Three clip lengths are enough for a sound that is not held to finish, so isPlaying() separates
  // held from running.
  g.step(static_cast<int>(3 * length("coin") / kDt), kDt);
  EXPECT_EQ(s.isPlaying(), c.held);
  // A sound that was not held has already ended and has no remainder to measure.
  if (!c.held) return;
  // Releases all three kinds of hold, whichever one the case had set.
  g.engine.time().timeScale = 1.0f;
  audio().pause(false);
  g.engine.setPaused(false);
  // Released, it plays the rest of the clip: all but the first frame.
  EXPECT_NEAR(playsFor(s), length("coin") - kDt, 2 * kDt);
}

// Each of the three holds is tried, the first two also with ignorePause. The background case sets
// ignorePause and is still held; the last case is the control with no hold at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundHold,
    testing::Values(HoldCase{"TimeScaleZero", true, false, false, false, true},
                    HoldCase{"Paused", false, true, false, false, true},
                    HoldCase{"TimeScaleZeroIgnoringPause", true, false, false, true, false},
                    HoldCase{"PausedIgnoringPause", false, true, false, true, false},
                    HoldCase{"ApplicationInTheBackground", false, false, true, true, true},
                    HoldCase{"Running", false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sound, AGameSlowedDownDoesNotSlowItsSounds) {
  AudioSource& s = speaker(R"("clip": "coin")");
  // Only a time scale of exactly 0 holds sounds. At 0.25 the clip still takes its full length,
  // measured in unscaled frames.
  g.engine.time().timeScale = 0.25f;
  s.play();
  EXPECT_NEAR(playsFor(s), length("coin"), 2 * kDt);
}

// ---- the record and the operations -------------------------------------------------------

TEST_F(Sound, TheRecordKeepsTheLastPlaysAndCountsThemAll) {
  AudioSource& s = speaker(R"("clip": "coin")");
  // Even turns play click and odd turns play coin. The equal counts and the final coin hold only
  // while n is even, so kRecordSize has to stay even.
  const int n = static_cast<int>(AudioService::kRecordSize) + 6;
  for (int i = 0; i < n; ++i) s.playOneShot(i % 2 ? "coin" : "click");
  EXPECT_EQ(audio().recent().size(), AudioService::kRecordSize);
  EXPECT_EQ(audio().totalPlays(), n);
  EXPECT_EQ(audio().playCount("coin"), n / 2);
  EXPECT_EQ(audio().playCount("click"), n / 2);
  EXPECT_EQ(audio().recent().back().clip, "coin");
}

TEST_F(Sound, ButtonsAndScriptsReachTheOperationsByName) {
  AudioSource& s = speaker(R"("clip": "buy")");
  // Operations are called by name with an optional argument: nullopt where there is none, a string
  // for the clip of a one-shot.
  engine::invokeMethod(s, "play", std::nullopt);
  engine::invokeMethod(s, "playOneShot", std::string("pick"));
  EXPECT_EQ(audio().playCount("buy"), 1);
  EXPECT_EQ(audio().playCount("pick"), 1);
  engine::invokeMethod(s, "stop", std::nullopt);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(g.engine.findService<AudioService>() == &audio());
}

TEST_F(Sound, AOneShotOfAClipThatIsNotThereIsLoggedAndPlaysNothing) {
  AudioSource& s = speaker(R"("clip": "coin")");
  // The capture has to exist before the call whose message it should catch.
  engine::LogCapture log;
  s.playOneShot("no_such_sound");
  EXPECT_EQ(audio().totalPlays(), 0);
  EXPECT_TRUE(log.contains("no_such_sound.wav"));
}

TEST_F(Sound, SpatialSourcesFallOffWithDistanceFromTheListener) {
  g.loadJson(R"({"objects": [{"name": "Ears", "position": [0, 0, 0],
                               "components": [{"type": "AudioListener"}]}]})");
  struct Case {
    float x;
    float volume;
  };
  // Volume falls in a straight line from 1 at minDistance to 0 at maxDistance. At x = 6 that is
  // (11 - 6) / (11 - 1) = 0.5, and beyond 11 it stays at 0.
  for (Case c : {Case{1, 1.0f}, Case{6, 0.5f}, Case{11, 0.0f}, Case{30, 0.0f}}) {
    SCOPED_TRACE(c.x);
    g.loadJson(R"({"objects": [{"name": "Far", "position": [)" + std::to_string(c.x) +
               R"(, 0, 0], "components": [{"type": "AudioSource", "clip": "coin", "spatial": true,
                  "minDistance": 1, "maxDistance": 11}]}]})");
    g.component<AudioSource>("/Far").play();
    EXPECT_NEAR(audio().recent().back().volume, c.volume, 1e-5);
    // The next pass makes another object at the same path, so this one has to be gone before the
    // lookup.
    g.engine.scene().destroy(g.get("/Far"));
    g.step(1, kDt);
  }
}

}  // namespace
