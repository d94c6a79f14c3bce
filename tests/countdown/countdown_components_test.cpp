// SampleTimer and novosimulador in a small scene: default ends, touch and bound restarts,
// the alert threshold, the label, and pause, resume and quit.
#include <gtest/gtest.h>

#include "engine/data/registry.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "state/novosimulador.h"
#include "state/sample_timer.h"
#include "support/game_harness.h"

namespace {

using platform::DateTime;
using platform::TimeSpan;
using state::novosimulador;
using state::SampleTimer;
using testing_support::GameHarness;

// Runs both countdown components in a scene built from JSON and checks their end times, the label,
// the alert and the stored text. The fixture loads the scene, but a countdown gets its end only
// when the first frame starts its component, so the tests step once before they touch anything.
// Each component stores its end under "unbiasedTimer" plus its tipo, 5 and 6 here, which keeps the
// two apart in the shared prefs. A step moves the clocks and then ticks the engine; a bare tick
// leaves the clocks where they are.
constexpr const char* kScene = R"({"objects": [
  {"name": "Timer", "components": [
    {"type": "SampleTimer", "tipo": 5, "tempogeral": 300, "alerta": "@/Alert", "tempo1": "@/Label"}]},
  {"name": "Alert", "active": false},
  {"name": "Label", "components": [{"type": "TextMesh"}]},
  {"name": "Sim", "components": [{"type": "novosimulador", "tipo": 6}]}
]})";

class CountdownComponents : public ::testing::Test {
 protected:
  CountdownComponents() {
    engine::setLogToStderr(false);
    game.loadJson(kScene);
  }
  // The log switch is global to the process, so it is turned back on for the tests that follow.
  ~CountdownComponents() override { engine::setLogToStderr(true); }

  SampleTimer& sample() { return game.component<SampleTimer>("Timer"); }
  novosimulador& sim() { return game.component<novosimulador>("Sim"); }
  bool alertShown() { return game.engine.scene().findByPath("/Alert")->activeSelf(); }
  const std::string& label() { return game.component<engine::TextMesh>("Label").text; }
  /// Steps frames until the trusted clock has moved `seconds` on.
  void runFor(double seconds) { game.run(seconds); }

  GameHarness game;
};

TEST_F(CountdownComponents, NothingStoredEndsAfterTheDefaultDelays) {
  const DateTime started = game.trusted.nowUtc();
  game.step();
  // start() runs in the first frame, before the clocks move again.
  EXPECT_EQ(sample().countdown().endInstant() - started,
            TimeSpan::fromSeconds(60) + TimeSpan::fromSeconds(GameHarness::kFrame));
  // With nothing stored, the simulator falls back to 10 s and SampleTimer to 60 s, not to the 300
  // s of its tempogeral, which counts only for restarts.
  EXPECT_EQ(sim().countdown().endInstant() - started,
            TimeSpan::fromSeconds(10) + TimeSpan::fromSeconds(GameHarness::kFrame));
  EXPECT_FALSE(game.prefs.has("unbiasedTimer5"));
  EXPECT_FALSE(game.prefs.has("unbiasedTimer6"));
  // The end was set from this frame's own time, so exactly 60 s are left and no second has been
  // lost yet.
  EXPECT_EQ(label(), "0:01:00");

  runFor(10);
  EXPECT_TRUE(sim().countdown().ended());
  EXPECT_FALSE(sample().countdown().ended());
  runFor(50);
  EXPECT_TRUE(sample().countdown().ended());
  EXPECT_EQ(label(), "0:00:00");  // the last positive frame's text (under a second) stays
  EXPECT_FALSE(alertShown());
}

TEST_F(CountdownComponents, TouchRestartsForTempogeralAndWritesAtOnce) {
  game.step();
  game.tap("Timer");
  const DateTime end = game.trusted.nowUtc() + TimeSpan::fromSeconds(300);
  EXPECT_EQ(sample().countdown().endInstant(), end);
  EXPECT_EQ(game.s("unbiasedTimer5"), std::to_string(platform::encodeStoredTimeAsLocal(end)));
  EXPECT_EQ(game.s("unbiasedTimer5").front(), '-');
  game.step();
  // One frame after the tap slightly less than 300 s remain, and the fraction is dropped: 299
  // whole seconds read as 4:59.
  EXPECT_EQ(label(), "0:04:59");
}

TEST_F(CountdownComponents, AlertShowsWhileTheTimeToOrSinceTheEndIsOver200Seconds) {
  game.step();
  EXPECT_FALSE(alertShown());
  game.tap("Timer");  // 300 s to go
  game.step(2);       // the alert follows the previous frame's value
  EXPECT_TRUE(alertShown());

  // somageral 201 -> 20.1 shown; 200 -> 20.0 hidden.
  game.trusted.set(sample().countdown().endInstant() - TimeSpan::fromSeconds(201.5));
  // Bare ticks keep the clock at 201.5 s before the end. The first tick measures that remaining
  // time and the second derives somageral and the alert from it.
  game.engine.tick(GameHarness::kFrame);
  game.engine.tick(GameHarness::kFrame);
  // somageral is summed from whole hours, minutes and seconds, so 201.5 s gives exactly 201 and
  // the float can be compared for equality.
  EXPECT_EQ(sample().countdown().somageral, 201.0f);
  EXPECT_TRUE(alertShown());
  game.trusted.set(sample().countdown().endInstant() - TimeSpan::fromSeconds(200.5));
  game.engine.tick(GameHarness::kFrame);
  game.engine.tick(GameHarness::kFrame);
  EXPECT_EQ(sample().countdown().somageral, 200.0f);
  EXPECT_FALSE(alertShown());

  // After the end the same size counts up again.
  game.trusted.set(sample().countdown().endInstant() + TimeSpan::fromSeconds(250));
  game.step(2);
  // The remaining time is now about -250 s; somageral drops the sign, so the threshold is passed
  // again.
  EXPECT_TRUE(alertShown());
}

TEST_F(CountdownComponents, BoundOperationsRestartAndAddTime) {
  game.step();
  engine::invokeMethod(sim(), "resetar", std::nullopt);
  const DateTime end = game.trusted.nowUtc() + TimeSpan::fromSeconds(10);
  EXPECT_EQ(sim().countdown().endInstant(), end);
  EXPECT_TRUE(game.prefs.has("unbiasedTimer6"));

  engine::invokeMethod(sim(), "addtempo", std::nullopt);
  // addtempo extends the existing end instead of counting from now: 10 s from the restart plus 60
  // s.
  EXPECT_EQ(sim().countdown().endInstant(), end + TimeSpan::fromSeconds(60));
  engine::invokeMethod(sample(), "addtempo", std::nullopt);
  const DateTime sampleEnd = sample().countdown().endInstant();
  EXPECT_EQ(game.s("unbiasedTimer5"), std::to_string(platform::encodeStoredTimeAsLocal(sampleEnd)));
  engine::invokeMethod(sample(), "resetar", std::nullopt);
  // resetar discards the minute just added and counts a full 300 s from the current time.
  EXPECT_EQ(sample().countdown().endInstant(), game.trusted.nowUtc() + TimeSpan::fromSeconds(300));
}

TEST_F(CountdownComponents, PauseResumeAndQuitKeepTheEnd) {
  game.step();
  const DateTime end = sample().countdown().endInstant();
  game.engine.setPaused(true);
  EXPECT_EQ(game.s("unbiasedTimer5"), std::to_string(platform::encodeStoredTimeAsLocal(end)));
  EXPECT_TRUE(game.prefs.has("unbiasedTimer6"));
  // The two clocks move by different amounts, so an end that followed the device clock would show
  // up as a two-hour error.
  game.trusted.advanceSeconds(20);
  game.device.advanceSeconds(7200);
  game.engine.setPaused(false);
  EXPECT_EQ(sample().countdown().endInstant(), end);
  game.step();
  // Of the 60 s, 20 passed during the pause and one frame after it, leaving just under 40 s, which
  // is cut to 39.
  EXPECT_EQ(label(), "0:00:39");

  game.prefs.setString("unbiasedTimer5", "0");
  // Quitting writes the end held in memory and does not look at the stored text first, so the "0"
  // is replaced.
  game.engine.quit();
  EXPECT_EQ(game.s("unbiasedTimer5"), std::to_string(platform::encodeStoredTimeAsLocal(end)));
}

TEST_F(CountdownComponents, StoredEndTimeIsReadAtStart) {
  // A second harness is used because the stored end has to be in the prefs before the first frame
  // starts the component.
  GameHarness other;
  const DateTime end = other.trusted.nowUtc() + TimeSpan::fromSeconds(2 * 3600 + 5);
  other.prefs.setString("unbiasedTimer5", std::to_string(platform::encodeStoredTimeAsLocal(end)));
  other.loadJson(kScene);
  other.step();
  EXPECT_EQ(other.component<SampleTimer>("Timer").countdown().endInstant(), end);
  // Two hours and 5 s less one frame is cut to 2:00:04; the hours carry no leading zero.
  EXPECT_EQ(other.component<engine::TextMesh>("Label").text, "2:00:04");
}

}  // namespace
