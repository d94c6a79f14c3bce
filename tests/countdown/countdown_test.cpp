// The countdown: per-frame values and text, the stored end time (reading, writing, damage),
// pause and resume, time passing while the game is closed, and clock or zone changes.
#include <gtest/gtest.h>

#include <memory>

#include "clock/clock_test_util.h"
#include "engine/log.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"
#include "state/countdown.h"

namespace {

using clock_test::FakeDevice;
using clock_test::TempDir;
using clock_test::TzScope;
using platform::DateTime;
using platform::ManualClock;
using platform::PrefsStore;
using platform::TimeSpan;
using state::CountdownTimer;

// Drives CountdownTimer by hand, first on a manual clock, then on a save directory with the
// trusted clock, to pin down its frame order and its stored end time. endFrame() measures the
// remaining time, refreshes the text while that is positive and returns whether the countdown has
// ended; beginFrame() derives the numeric fields from the measurement before it, so they lag one
// frame. The end is stored under the bound name plus number: restart, addSeconds, pause and quit
// write it, start and resume read it and use their argument only when nothing usable is stored.
TimeSpan hms(int h, int m, int s) {
  return TimeSpan{(std::int64_t{h} * 3600 + m * 60 + s) * TimeSpan::kTicksPerSecond};
}

// The timer is bound but not started, so each test chooses between start(), which looks at the
// prefs, and restart(), which sets a new end. The clock moves only when a test moves it, which
// allows exact comparisons.
class CountdownTest : public ::testing::Test {
 protected:
  CountdownTest() {
    engine::setLogToStderr(false);
    timer.bind(prefs, clock, "unbiasedTimer", 8);
  }
  ~CountdownTest() override { engine::setLogToStderr(true); }

  /// One frame of an owning component: derived values, then the new remaining time.
  bool frame() {
    // This order gives the one-frame lag; measuring first would make the fields match the new
    // remaining time at once.
    timer.beginFrame();
    return timer.endFrame();
  }
  std::string stored() { return prefs.getString("unbiasedTimer8"); }

  PrefsStore prefs;
  ManualClock clock{DateTime::fromUtc(2026, 1, 1, 12)};
  // Declared after the prefs and the clock it is bound to, so it is destroyed before them.
  CountdownTimer timer;
};

TEST(CountdownFormat, HoursWithinTheDayMinutesAndSecondsInTwoDigits) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  const Case cases[] = {
      {hms(0, 5, 9), "0:05:09"},
      {hms(13, 0, 0), "13:00:00"},
      {hms(26, 3, 4), "2:03:04"},  // 1 day 2 h 3 min 4 s
      {hms(25, 0, 5), "1:00:05"},
      {hms(23, 59, 59), "23:59:59"},
      {hms(0, 0, 0) + TimeSpan{9'999'999}, "0:00:00"},
      {-hms(0, 5, 9), "0:-05:-09"},  // never shown by a countdown, but the parts keep their sign
  };
  // Whole days are dropped, so 26 h shows as 2, and a part of a second is cut off, not rounded up.
  for (const auto& c : cases) EXPECT_EQ(CountdownTimer::format(c.span), c.text);
}

TEST_F(CountdownTest, FirstFrameSeesZeroThenValuesLagOneFrame) {
  timer.restart(100);
  timer.beginFrame();
  EXPECT_EQ(timer.atual, 0.0f);  // nothing measured before the first frame
  EXPECT_EQ(timer.somageral, 0.0f);
  EXPECT_FALSE(timer.endFrame());
  EXPECT_EQ(timer.text(), "0:01:40");

  clock.advanceSeconds(10);
  timer.beginFrame();
  EXPECT_EQ(timer.somageral, 100.0f);  // still the previous frame's remaining time
  timer.endFrame();
  EXPECT_EQ(timer.text(), "0:01:30");
  timer.beginFrame();
  EXPECT_EQ(timer.somageral, 90.0f);
  EXPECT_EQ(timer.hora1, 0);
  // The three fields are all in seconds: one minute counts as 60, and 0 + 60 + 30 gives the 90 in
  // somageral.
  EXPECT_EQ(timer.minuto1, 60);
  EXPECT_EQ(timer.segundo1, 30);
}

TEST_F(CountdownTest, WholeDaysAreNotShownOrCounted) {
  timer.restart(25 * 3600 + 5);
  frame();
  EXPECT_EQ(timer.text(), "1:00:05");
  timer.beginFrame();
  // 25 h and 5 s is 90005 s; without the whole day 3605 remain, split into 3600 + 0 + 5.
  EXPECT_EQ(timer.hora1, 3600);
  EXPECT_EQ(timer.minuto1, 0);
  EXPECT_EQ(timer.segundo1, 5);
  EXPECT_EQ(timer.atual, 3605.0f);
  EXPECT_EQ(timer.somageral, 3605.0f);
}

TEST_F(CountdownTest, ExactlyZeroCountsAsEndedAndKeepsTheText) {
  timer.restart(5);
  frame();
  clock.advanceSeconds(4);
  EXPECT_FALSE(frame());
  EXPECT_EQ(timer.text(), "0:00:01");
  clock.advanceSeconds(1);
  EXPECT_TRUE(frame());
  EXPECT_EQ(timer.remaining().ticks, 0);
  EXPECT_TRUE(timer.ended());
  // The text is refreshed only while time remains, so the last positive value stays, here and 30 s
  // later.
  EXPECT_EQ(timer.text(), "0:00:01");
  clock.advanceSeconds(30);
  EXPECT_TRUE(frame());
  EXPECT_EQ(timer.text(), "0:00:01");
}

TEST_F(CountdownTest, AfterTheEndTheValuesCountTheTimeSinceIt) {
  timer.restart(10);
  frame();
  clock.advanceSeconds(100);
  EXPECT_TRUE(frame());
  timer.beginFrame();
  // 10 s minus the 100 that passed is -90. atual and the parts keep the sign, as -60 and -30,
  // while somageral holds the size alone.
  EXPECT_EQ(timer.atual, -90.0f);
  EXPECT_EQ(timer.somageral, 90.0f);
  EXPECT_EQ(timer.minuto1, -60);
  EXPECT_EQ(timer.segundo1, -30);

  // A day and 30 s after the end the count starts again from a small value.
  clock.advanceSeconds(86400 - 60);
  frame();
  timer.beginFrame();
  // 90 + 86340 = 86430 s past the end, and dropping one day of 86400 leaves 30.
  EXPECT_EQ(timer.somageral, 30.0f);
}

TEST_F(CountdownTest, DefaultEndIsNotStoredUntilRestartPauseOrQuit) {
  timer.start(60);
  EXPECT_EQ(timer.endInstant(), clock.nowUtc() + TimeSpan::fromSeconds(60));
  // endInstant() and endTime() give the same moment, the first as UTC and the second as local
  // time.
  EXPECT_EQ(timer.endTime(), (clock.nowUtc() + TimeSpan::fromSeconds(60)).toLocal());
  EXPECT_FALSE(prefs.has("unbiasedTimer8"));

  clock.advanceSeconds(59);
  EXPECT_FALSE(frame());
  clock.advanceSeconds(1);
  EXPECT_TRUE(frame());  // ends 60 s after it started
  EXPECT_FALSE(prefs.has("unbiasedTimer8"));

  // A new start (another scene load) computes a new default.
  CountdownTimer again;
  again.bind(prefs, clock, "unbiasedTimer", 8);
  again.start(60);
  // The first timer left nothing in the prefs, so this one gets a full 60 s from now although the
  // first has already ended.
  EXPECT_EQ(again.endInstant(), clock.nowUtc() + TimeSpan::fromSeconds(60));
}

TEST_F(CountdownTest, RestartAndAddSecondsWriteAtOnce) {
  timer.start(60);
  timer.restart(300);
  EXPECT_EQ(stored(), std::to_string(platform::encodeStoredTime(
                          (clock.nowUtc() + TimeSpan::fromSeconds(300)).toLocal())));
  // An end time encoded as local comes out as a negative number, so the leading minus shows which
  // kind was written.
  EXPECT_EQ(stored().front(), '-');
  timer.addSeconds(60);
  // The added 60 s go on top of the 300 already set; counted from now they would give only 60.
  EXPECT_EQ(timer.endInstant(), clock.nowUtc() + TimeSpan::fromSeconds(360));
  EXPECT_EQ(stored(), std::to_string(platform::encodeStoredTime(timer.endTime())));

  CountdownTimer reader;
  reader.bind(prefs, clock, "unbiasedTimer", 8);
  reader.start(60);
  // The stored end wins over the reader's own default of 60 s.
  EXPECT_EQ(reader.endInstant(), timer.endInstant());
}

TEST_F(CountdownTest, ZeroUnderTheKeyMeansNothingIsStored) {
  prefs.setString("unbiasedTimer8", "0");
  engine::LogCapture log;
  timer.start(10);
  EXPECT_EQ(timer.endInstant(), clock.nowUtc() + TimeSpan::fromSeconds(10));
  // "0" counts as a regular empty state, so unlike unreadable text it leaves no line in the log.
  EXPECT_TRUE(log.lines().empty());
  const DateTime fallback = clock.now() + TimeSpan::fromSeconds(5);
  EXPECT_EQ(timer.readTimestamp(fallback), fallback);
}

TEST_F(CountdownTest, UnreadableTextFallsBackToTheDefaultAndIsLoggedOnce) {
  // The whole text must be one number in range: a space before or after a value that is otherwise
  // readable is enough to refuse it, as is a number too large for 64 bits.
  const char* texts[] = {"abc",
                         "",
                         "12x",
                         " -8584343812854775808",
                         "-8584343812854775808 ",
                         "99999999999999999999",
                         "-99999999999999999999",
                         "-1",  // local bits with ticks outside the calendar
                         "4611686018427387903"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    prefs.setString("unbiasedTimer8", text);
    // A fresh timer for each text, since a timer reports the damage only once even though start()
    // and readTimestamp() both meet it.
    CountdownTimer t;
    t.bind(prefs, clock, "unbiasedTimer", 8);
    engine::LogCapture log;
    t.start(60);
    EXPECT_EQ(t.endInstant(), clock.nowUtc() + TimeSpan::fromSeconds(60));
    const DateTime fallback = clock.now() + TimeSpan::fromSeconds(7);
    EXPECT_EQ(t.readTimestamp(fallback), fallback);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("unbiasedTimer8"));
    // A pause writes the (default) end time over the damage; resume reads it back.
    t.onPause();
    EXPECT_EQ(prefs.getString("unbiasedTimer8").front(), '-');
    t.onResume(300);
    // Still 60 s and not the 300 passed to onResume(), which shows that the end came from the text
    // written at the pause.
    EXPECT_EQ(t.endInstant(), clock.nowUtc() + TimeSpan::fromSeconds(60));
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST_F(CountdownTest, StoredValuesOfEveryKindAreRead) {
  const DateTime end = DateTime::fromUtc(2026, 1, 1, 12, 10);
  prefs.setString("unbiasedTimer8", "-8584343812854775808");
  EXPECT_EQ(timer.readTimestamp(clock.now()), DateTime::fromUtc(2026, 1, 1).toLocal());

  prefs.setString("unbiasedTimer8", std::to_string(platform::encodeStoredTime(end)));  // UTC kind
  timer.start(60);
  // A value stored with UTC kind gives the same instant as a local one would; with the clock at
  // 12:00 it leaves ten minutes.
  EXPECT_EQ(timer.endInstant(), end);
  frame();
  EXPECT_EQ(timer.text(), "0:10:00");
}

TEST_F(CountdownTest, PauseAndResumeKeepTheEndTime) {
  timer.start(60);
  const DateTime end = timer.endInstant();
  clock.advanceSeconds(10);
  timer.onPause();
  EXPECT_TRUE(prefs.has("unbiasedTimer8"));
  clock.advanceSeconds(20);
  timer.onResume(60);
  EXPECT_EQ(timer.endInstant(), end);
  frame();
  // 10 s before the pause and 20 s during it both count, so 30 of the 60 are left.
  EXPECT_EQ(timer.remaining(), TimeSpan::fromSeconds(30));
}

TEST_F(CountdownTest, NothingIsWrittenOrReadBeforeStart) {
  prefs.setString("unbiasedTimer8", "-8584343812854775808");
  // The timer is bound but has no end of its own yet; a write from here would replace the player's
  // stored end with a meaningless one.
  timer.onPause();
  timer.onQuit();
  timer.onResume(60);
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(stored(), "-8584343812854775808");
}

TEST_F(CountdownTest, DaylightSavingChangeDoesNotMoveARunningCountdown) {
  TzScope tz("EST5EDT,M3.2.0,M11.1.0");
  clock.set(DateTime::fromUtc(2026, 3, 8, 6, 30));  // 01:30 EST, half an hour before the change
  // The end is 07:30 UTC, which local clocks show as 03:30 EDT. Subtracting the local readings
  // 01:30 and 03:30 would give two hours instead of one.
  timer.restart(3600);
  frame();
  EXPECT_EQ(timer.text(), "1:00:00");
  clock.advanceSeconds(45 * 60);  // 03:15 EDT now
  EXPECT_FALSE(frame());
  EXPECT_EQ(timer.text(), "0:15:00");
  clock.advanceSeconds(15 * 60);
  EXPECT_TRUE(frame());
  EXPECT_EQ(timer.remaining().ticks, 0);
}

TEST_F(CountdownTest, ZoneChangeWhileRunningAndBetweenRunsDoesNotMoveTheEnd) {
  TzScope tz("JST-9");
  timer.restart(600);
  frame();
  TzScope::set("CET-1CEST,M3.5.0,M10.5.0/3");  // the player flies to Berlin
  clock.advanceSeconds(60);
  frame();
  EXPECT_EQ(timer.remaining(), TimeSpan::fromSeconds(540));
  timer.onQuit();

  CountdownTimer next;  // the game starts again there
  // The text was written after the move from Japan to Central Europe, and the end set in Japan
  // must still be the same instant. Read as plain wall time across the two zones it would be off
  // by eight hours in January.
  next.bind(prefs, clock, "unbiasedTimer", 8);
  next.start(60);
  next.beginFrame();
  next.endFrame();
  EXPECT_EQ(next.remaining(), TimeSpan::fromSeconds(540));
  EXPECT_EQ(next.endTime(), timer.endInstant().toLocal());
}

/// A game session on disk: the save and the trusted clock as the app opens them.
struct Session {
  // Both the prefs and the trusted clock open the same directory. The timer is bound once they
  // exist and is declared last, so it also goes first on destruction. start() then picks up the
  // end left by an earlier session, or takes 60 s.
  Session(const std::filesystem::path& dir, FakeDevice& device)
      : prefs(PrefsStore::open(dir)), clock(dir, device.sources()) {
    timer.bind(*prefs, clock, "unbiasedTimer", 3);
    timer.start(60);
  }
  // The timer must write its end before the flush, or the flush would leave it out of the save.
  void close() {
    timer.onQuit();
    clock.save();
    prefs->flush();
  }
  std::unique_ptr<PrefsStore> prefs;
  platform::TrustedClock clock;
  CountdownTimer timer;
};

TEST(CountdownSession, MovingTheDeviceClockWhilePausedChangesNothing) {
  engine::setLogToStderr(false);
  TempDir dir;
  FakeDevice device;
  TimeSpan before;
  {
    Session s(dir.path(), device);
    s.timer.restart(3600);
    device.elapse(600);
    s.timer.beginFrame();
    s.timer.endFrame();
    before = s.timer.remaining();
    // Pause, clock save and flush are all that happens before this session goes away; onQuit() is
    // not called, as when the app is killed in the background.
    s.timer.onPause();
    s.clock.save();
    s.prefs->flush();
  }
  // Paused and killed in the background; the player moves the device clock two hours ahead.
  device.moveWallClock(2 * 3600);
  Session s(dir.path(), device);
  s.timer.onResume(60);
  s.timer.beginFrame();
  s.timer.endFrame();
  EXPECT_EQ(before, TimeSpan::fromSeconds(3000));
  // No boot time passed between the sessions, so the trusted clock resumes where it was and 3600 -
  // 600 = 3000 s remain. By the device clock the countdown would have ended 4200 s ago.
  EXPECT_EQ(s.timer.remaining(), before);
  engine::setLogToStderr(true);
}

TEST(CountdownSession, EndPassedWhileTheGameWasClosed) {
  engine::setLogToStderr(false);
  TempDir dir;
  FakeDevice device;
  {
    Session s(dir.path(), device);
    s.timer.restart(60);
    s.close();
  }
  device.elapse(3600);
  Session s(dir.path(), device);
  // endFrame() comes first here because a new timer has measured nothing, and beginFrame() would
  // derive only zeros.
  EXPECT_TRUE(s.timer.endFrame());
  s.timer.beginFrame();
  // The hour spent closed counts in full: 60 - 3600 = -3540.
  EXPECT_EQ(s.timer.atual, -3540.0f);
  EXPECT_EQ(s.timer.somageral, 3540.0f);
  engine::setLogToStderr(true);
}

}  // namespace
