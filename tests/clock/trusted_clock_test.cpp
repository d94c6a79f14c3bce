// The trusted clock: it follows the boot-time clock from its anchor, keeps the anchor across
// restarts within a boot, re-anchors after a reboot without going backwards, and survives a
// missing or damaged anchor file. Also the manual and the device clock.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "clock/clock_test_util.h"
#include "engine/log.h"
#include "platform/clock/clock.h"

namespace {

using clock_test::FakeDevice;
using clock_test::TempDir;
using clock_test::TzScope;
using platform::DateTime;
using platform::DateTimeKind;
using platform::ManualClock;
using platform::TimeSpan;
using platform::TrustedClock;

TimeSpan seconds(double s) {
  return TimeSpan::fromSeconds(s);
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p) << text;
}

std::string anchorText(const std::string& boot, std::int64_t boottimeNs, DateTime anchor,
                       DateTime last) {
  return "quillmoor-clock-anchor 1\nboot_id " + boot + "\nboottime_ns " +
         std::to_string(boottimeNs) + "\nanchor_utc_ticks " + std::to_string(anchor.ticks) +
         "\nlast_returned_ticks " + std::to_string(last.ticks) + "\n";
}

class TrustedClockTest : public ::testing::Test {
 protected:
  TrustedClockTest() { engine::setLogToStderr(false); }
  ~TrustedClockTest() override { engine::setLogToStderr(true); }
  TempDir dir;
  FakeDevice device;
};

TEST_F(TrustedClockTest, FollowsTheBootClockNotTheDeviceClock) {
  TrustedClock clock(dir.path(), device.sources());
  const DateTime start = device.wallUtc;
  EXPECT_EQ(clock.nowUtc(), start);

  device.elapse(5);
  EXPECT_EQ(clock.nowUtc(), start + seconds(5));
  device.moveWallClock(-86400);  // the player sets the device a day back ...
  EXPECT_EQ(clock.nowUtc(), start + seconds(5));
  device.moveWallClock(2 * 86400);  // ... and then a day ahead
  device.elapse(1.25);
  EXPECT_EQ(clock.nowUtc(), start + seconds(6.25));
}

TEST_F(TrustedClockTest, NowIsLocalAndNowUtcIsTheSameInstant) {
  TzScope tz("JST-9");
  TrustedClock clock(dir.path(), device.sources());
  const DateTime local = clock.now();
  const DateTime utc = clock.nowUtc();
  EXPECT_EQ(local.kind, DateTimeKind::Local);
  EXPECT_EQ(utc.kind, DateTimeKind::Utc);
  EXPECT_EQ(local.ticks - utc.ticks, 9 * TimeSpan::kTicksPerHour);
}

TEST_F(TrustedClockTest, RestartInTheSameBootKeepsTheAnchor) {
  const DateTime start = device.wallUtc;
  {
    TrustedClock clock(dir.path(), device.sources());
    device.elapse(100);
    clock.save();
  }
  // The game is closed; the player moves the device clock two hours ahead, time passes.
  device.moveWallClock(2 * 3600);
  device.elapse(50);
  TrustedClock reopened(dir.path(), device.sources());
  EXPECT_EQ(reopened.nowUtc(), start + seconds(150));
}

TEST_F(TrustedClockTest, RebootReanchorsToTheDeviceClock) {
  {
    TrustedClock clock(dir.path(), device.sources());
    device.elapse(100);
    clock.save();
  }
  device.reboot("boot-2");
  device.moveWallClock(3600);
  engine::LogCapture log;
  TrustedClock clock(dir.path(), device.sources());
  EXPECT_EQ(clock.nowUtc(), device.wallUtc);
  EXPECT_TRUE(log.contains("new boot"));
  // The new anchor is kept for the rest of this boot.
  device.elapse(10);
  device.moveWallClock(-7200);
  TrustedClock again(dir.path(), device.sources());
  EXPECT_EQ(again.nowUtc(), device.wallUtc + seconds(7200));
}

TEST_F(TrustedClockTest, RebootWithTheDeviceClockBehindDoesNotGoBackwards) {
  DateTime last;
  {
    TrustedClock clock(dir.path(), device.sources());
    device.elapse(600);
    last = clock.nowUtc();
    clock.save();
  }
  device.reboot("boot-2");
  device.moveWallClock(-86400);
  TrustedClock clock(dir.path(), device.sources());
  EXPECT_EQ(clock.nowUtc(), last);
  device.elapse(30);
  EXPECT_EQ(clock.nowUtc(), last + seconds(30));
}

TEST_F(TrustedClockTest, NeverReturnsLessThanTheLastReturnedInTheFile) {
  const DateTime anchor = DateTime::fromUtc(2026, 5, 1);
  const DateTime last = anchor + seconds(3600);
  writeFile(dir.path() / "clock-anchor", anchorText(device.bootId, 0, anchor, last));
  device.boottimeNs = 10'000'000'000;  // ten seconds after the anchor

  TrustedClock clock(dir.path(), device.sources());
  EXPECT_EQ(clock.nowUtc(), last);
  device.elapse(1800);
  EXPECT_EQ(clock.nowUtc(), last);  // anchor + 1810 s is still behind
  device.elapse(1800);
  EXPECT_EQ(clock.nowUtc(), anchor + seconds(3610));
}

TEST_F(TrustedClockTest, ValuesNeverDecrease) {
  TrustedClock clock(dir.path(), device.sources());
  DateTime previous = clock.nowUtc();
  for (int i = 0; i < 50; ++i) {
    device.elapse(i % 7 == 0 ? 0 : 0.37);
    const DateTime now = clock.nowUtc();
    ASSERT_GE(now, previous);
    previous = now;
  }
  // A boot clock that jumps back (it cannot within one boot) does not move the clock back.
  device.boottimeNs -= 60'000'000'000;
  EXPECT_GE(clock.nowUtc(), previous);
  device.elapse(2);
  EXPECT_EQ(clock.nowUtc(), previous + seconds(2));
}

TEST_F(TrustedClockTest, MissingAnchorIsCreated) {
  engine::LogCapture log;
  TrustedClock clock(dir.path(), device.sources());
  EXPECT_EQ(clock.nowUtc(), device.wallUtc);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "clock-anchor"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "clock-anchor.tmp"));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TrustedClockTest, GarbledAnchorFallsBackToTheDeviceClock) {
  const DateTime valid = DateTime::fromUtc(2026, 5, 1);
  const std::string garbled[] = {
      "",
      "nonsense",
      std::string("quillmoor-clock-anchor 1\nboot_id ") + device.bootId + "\nboottime_ns 12x\n",
      anchorText(device.bootId, 0, valid, valid).substr(0, 60),
      anchorText(device.bootId, 0, valid, DateTime::utc(-5)),
      anchorText(device.bootId, -1, valid, valid),
      std::string(10000, 'x'),
  };
  for (const std::string& text : garbled) {
    SCOPED_TRACE(text.substr(0, 80));
    writeFile(dir.path() / "clock-anchor", text);
    engine::LogCapture log;
    TrustedClock clock(dir.path(), device.sources());
    EXPECT_EQ(clock.nowUtc(), device.wallUtc);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("unreadable"));
    // The file is whole again: a clock opened next in this boot keeps the new anchor.
    const DateTime anchoredAt = device.wallUtc;
    device.elapse(1);
    device.moveWallClock(500);
    TrustedClock next(dir.path(), device.sources());
    EXPECT_EQ(next.nowUtc(), anchoredAt + seconds(1));
  }
}

TEST_F(TrustedClockTest, UnknownBootIdNeverReusesAnAnchor) {
  device.bootId.clear();
  { TrustedClock clock(dir.path(), device.sources()); }
  device.elapse(10);
  device.moveWallClock(3600);
  TrustedClock clock(dir.path(), device.sources());
  EXPECT_EQ(clock.nowUtc(), device.wallUtc);
}

TEST_F(TrustedClockTest, RunningClockRewritesItsLastValue) {
  const DateTime start = device.wallUtc;
  TrustedClock clock(dir.path(), device.sources());
  device.elapse(61);
  clock.nowUtc();  // more than a minute since the file was written
  // A crash now, then a reboot with the device clock set back: the clock resumes from there.
  device.reboot("boot-2");
  device.moveWallClock(-86400);
  TrustedClock afterCrash(dir.path(), device.sources());
  EXPECT_EQ(afterCrash.nowUtc(), start + seconds(61));
}

TEST_F(TrustedClockTest, DeviceSourcesAnchorAndReuseWithinThisBoot) {
  const auto sources = TrustedClock::Sources::device();
  EXPECT_FALSE(sources.bootId().empty());
  const std::int64_t b1 = sources.boottimeNs();
  EXPECT_GE(sources.boottimeNs(), b1);

  std::string first;
  {
    TrustedClock clock(dir.path());
    clock.now();
    first = readFile(dir.path() / "clock-anchor");
  }
  TrustedClock again(dir.path());
  again.now();
  const auto anchorLine = [](const std::string& text) {
    return text.substr(text.find("anchor_utc_ticks"),
                       text.find("last_returned") - text.find("anchor_utc_ticks"));
  };
  EXPECT_EQ(anchorLine(readFile(dir.path() / "clock-anchor")), anchorLine(first));
}

TEST(ManualClock, HoldsAnInstantAndTellsItAsLocalTime) {
  TzScope tz("JST-9");
  ManualClock clock(DateTime::fromUtc(2026, 1, 1));
  EXPECT_EQ(clock.nowUtc(), DateTime::fromUtc(2026, 1, 1));
  EXPECT_EQ(clock.now().kind, DateTimeKind::Local);
  EXPECT_EQ(clock.now().ticks, DateTime::fromUtc(2026, 1, 1, 9).ticks);
  clock.advanceSeconds(90);
  EXPECT_EQ(clock.nowUtc(), DateTime::fromUtc(2026, 1, 1, 0, 1, 30));
  clock.set(DateTime{DateTime::fromUtc(2026, 2, 1, 9).ticks, DateTimeKind::Local});
  EXPECT_EQ(clock.nowUtc(), DateTime::fromUtc(2026, 2, 1));
}

TEST(SystemClock, TellsTheDeviceTime) {
  platform::SystemClock clock;
  const DateTime a = clock.nowUtc();
  const auto unixNow = static_cast<double>(std::time(nullptr));
  EXPECT_NEAR(a.toUnixSeconds(), unixNow, 5.0);
  EXPECT_EQ(clock.now().kind, DateTimeKind::Local);
}

}  // namespace
