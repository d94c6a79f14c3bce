// The trusted clock: it follows the boot-time clock from its anchor, keeps the anchor across
// restarts within a boot, re-anchors after a reboot without going backwards, and grants no
// time when its signed records in the save are missing or edited. Also the manual and the
// device clock.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <sqlite3.h>

#include "clock/clock_test_util.h"
#include "engine/log.h"
#include "platform/clock/clock.h"
#include "platform/clock/clock_key.h"
#include "platform/clock/clock_records.h"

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

std::string anchorText(const std::string& boot, std::int64_t boottimeNs, DateTime anchor,
                       DateTime last) {
  return "quillmoor-clock-anchor 2\nboot_id " + boot + "\nboottime_ns " +
         std::to_string(boottimeNs) + "\nanchor_utc_ticks " + std::to_string(anchor.ticks) +
         "\nlast_returned_ticks " + std::to_string(last.ticks) + "\n";
}

std::filesystem::path saveFile(const TempDir& dir) {
  return dir.path() / "prefs.sqlite3";
}

/// Writes records signed with this install's key, as the clock itself would.
void writeSigned(const TempDir& dir, FakeDevice& device,
                 const std::map<std::string, std::string>& bodies) {
  platform::ClockRecords records(saveFile(dir), platform::loadOrCreateClockKey(device.keys.path()));
  std::string error;
  ASSERT_TRUE(records.write(bodies, error)) << error;
}

/// Runs SQL on the save from outside the game (the player with an SQLite tool).
void edit(const TempDir& dir, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(saveFile(dir).c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
      << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

std::string anchorBody(const TempDir& dir) {
  sqlite3* db = nullptr;
  sqlite3_open(saveFile(dir).c_str(), &db);
  sqlite3_stmt* s = nullptr;
  std::string out;
  sqlite3_prepare_v2(db, "SELECT body FROM clock_anchor WHERE name = 'anchor'", -1, &s, nullptr);
  if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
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

TEST_F(TrustedClockTest, NeverReturnsLessThanTheLastReturnedInTheSave) {
  const DateTime anchor = DateTime::fromUtc(2026, 5, 1);
  const DateTime last = anchor + seconds(3600);
  writeSigned(dir, device, {{"anchor", anchorText(device.bootId, 0, anchor, last)}});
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

TEST_F(TrustedClockTest, ANewSaveAnchorsToTheDeviceClockAndReplacesTheOldAnchorFile) {
  // An old plain-text anchor claiming ten years more is not taken over, only removed.
  const DateTime ahead = device.wallUtc + seconds(10 * 365.25 * 86400);
  std::ofstream(dir.path() / "clock-anchor")
      << "quillmoor-clock-anchor 1\nboot_id " << device.bootId << "\nboottime_ns 0\n"
      << "anchor_utc_ticks " << ahead.ticks << "\nlast_returned_ticks " << ahead.ticks << "\n";
  engine::LogCapture log;
  TrustedClock clock(dir.path(), device.sources());
  EXPECT_EQ(clock.nowUtc(), device.wallUtc);
  EXPECT_NE(anchorBody(dir).find("boot_id boot-1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "clock-anchor"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("no anchor yet"));
  const auto keyFile = device.keys.path() / "clock.key";
  EXPECT_EQ(std::filesystem::status(keyFile).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

/// One way a player might try to move the clock through its records while the game is closed.
struct Tamper {
  const char* name;
  std::function<void(const TempDir&, FakeDevice&)> apply;
  bool grantsClosedTime;  ///< the time spent closed still counts (nothing was tampered with)
};

TEST_F(TrustedClockTest, EditedOrMissingRecordsGrantNoTime) {
  constexpr double kTenYears = 10 * 365.25 * 86400;
  auto replaceInAnchor = [](const TempDir& d, const std::string& from, const std::string& to) {
    std::string body = anchorBody(d);
    const auto at = body.find(from);
    ASSERT_NE(at, std::string::npos);
    const auto end = body.find('\n', at);
    body.replace(at, end - at, to);
    edit(d, "UPDATE clock_anchor SET body = '" + body + "' WHERE name = 'anchor'");
  };
  const Tamper cases[] = {
      {"last returned ticks ten years on",
       [&](const TempDir& d, FakeDevice& dev) {
         const DateTime later = dev.wallUtc + seconds(kTenYears);
         replaceInAnchor(d, "last_returned_ticks",
                         "last_returned_ticks " + std::to_string(later.ticks));
         replaceInAnchor(d, "anchor_utc_ticks", "anchor_utc_ticks " + std::to_string(later.ticks));
       },
       false},
      {"boot-time zeroed",
       [&](const TempDir& d, FakeDevice&) { replaceInAnchor(d, "boottime_ns", "boottime_ns 0"); },
       false},
      {"anchor deleted, device clock ten years on",
       [&](const TempDir& d, FakeDevice& dev) {
         edit(d, "DELETE FROM clock_anchor WHERE name = 'anchor'");
         dev.moveWallClock(kTenYears);
       },
       false},
      {"anchor garbled, device clock ten years on",
       [&](const TempDir& d, FakeDevice& dev) {
         edit(d, "UPDATE clock_anchor SET body = 'x\ny' WHERE name = 'anchor'");
         dev.moveWallClock(kTenYears);
       },
       false},
      {"a validly signed anchor from a boot-time this machine has not reached",
       [&](const TempDir& d, FakeDevice& dev) {
         writeSigned(d, dev,
                     {{"anchor", anchorText(dev.bootId, dev.boottimeNs + 3'600'000'000'000,
                                            dev.wallUtc, dev.wallUtc)}});
       },
       false},
      {"clock key deleted, device clock ten years on",
       [&](const TempDir&, FakeDevice& dev) {
         std::filesystem::remove(dev.keys.path() / "clock.key");
         dev.moveWallClock(kTenYears);
       },
       false},
      {"only the device clock ten years on",
       [&](const TempDir&, FakeDevice& dev) { dev.moveWallClock(kTenYears); }, true},
  };
  for (const Tamper& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir save;
    FakeDevice dev;
    DateTime last;
    {
      TrustedClock clock(save.path(), dev.sources());
      dev.elapse(100);
      last = clock.nowUtc();
      clock.save();
    }
    c.apply(save, dev);
    dev.elapse(50);  // the game is closed for 50 s
    engine::LogCapture log;
    TrustedClock reopened(save.path(), dev.sources());
    if (c.grantsClosedTime) {
      EXPECT_EQ(reopened.nowUtc(), last + seconds(50));
      EXPECT_TRUE(log.lines().empty());
      continue;
    }
    // No time is granted: the clock resumes where it last was, and says so once.
    EXPECT_EQ(reopened.nowUtc(), last);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no time granted")) << log.lines()[0];
    // From there it runs on normally, and the records are whole again.
    dev.elapse(10);
    EXPECT_EQ(reopened.nowUtc(), last + seconds(10));
    reopened.save();
    dev.elapse(5);
    engine::LogCapture quiet;
    TrustedClock next(save.path(), dev.sources());
    EXPECT_EQ(next.nowUtc(), last + seconds(15));
    EXPECT_TRUE(quiet.lines().empty());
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
  auto sources = TrustedClock::Sources::device();
  sources.keyDir = device.keys.path();
  EXPECT_FALSE(sources.bootId().empty());
  const std::int64_t b1 = sources.boottimeNs();
  EXPECT_GE(sources.boottimeNs(), b1);

  std::string first;
  {
    TrustedClock clock(dir.path(), sources);
    clock.now();
    first = anchorBody(dir);
  }
  TrustedClock again(dir.path(), sources);
  again.now();
  const auto anchorLine = [](const std::string& text) {
    return text.substr(text.find("anchor_utc_ticks"),
                       text.find("last_returned") - text.find("anchor_utc_ticks"));
  };
  EXPECT_EQ(anchorLine(anchorBody(dir)), anchorLine(first));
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
