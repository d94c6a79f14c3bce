// Date-time and time-span behaviour: calendar ticks, parts of a span, local-time conversion
// around daylight-saving changes, ISO 8601 text and Unix seconds.
#include <gtest/gtest.h>

#include <limits>

#include "clock/clock_test_util.h"
#include "platform/clock/date_time.h"

namespace {

using clock_test::TzScope;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// Checks the date-time and time-span types against fixed numbers, in 100-nanosecond ticks counted
// from 0001-01-01. Zone-dependent tests set TZ through a scope that restores it, so results do not
// depend on the machine's zone or leak into the next test. Conversions are checked first against
// hand-worked instants, then by sweeping a year there and back. The last test pushes sums past
// both ends of the calendar and of 64 bits, where results must stop at the bound.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
// POSIX rules count hours west of Greenwich, so CET-1 means UTC+1. M3.5.0 is the last Sunday of
// March; "/3" puts the change at 03:00 local time, and a rule without it changes at 02:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// Summer time runs from October to April here, so it spans the turn of the year.
constexpr const char* kSydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";

// With 10,000,000 ticks to the second, 90 seconds give 900,000,000.
std::int64_t secondsTicks(std::int64_t s) {
  return s * TimeSpan::kTicksPerSecond;
}

TEST(DateTime, CalendarTicksMatchTheKnownEpochs) {
  EXPECT_EQ(DateTime::fromUtc(1, 1, 1).ticks, 0);
  EXPECT_EQ(DateTime::fromUtc(1970, 1, 1).ticks, 621'355'968'000'000'000);
  // 2026-01-01 is 1,767,225,600 Unix seconds.
  EXPECT_EQ(DateTime::fromUtc(2026, 1, 1).ticks,
            621'355'968'000'000'000 + secondsTicks(1'767'225'600));
  // kMaxTicks is the last tick inside year 9999, not the first one after it: the final second's
  // start plus 9,999,999.
  EXPECT_EQ(DateTime::fromUtc(9999, 12, 31, 23, 59, 59).ticks + TimeSpan::kTicksPerSecond - 1,
            DateTime::kMaxTicks);
  EXPECT_EQ(DateTime::fromUtc(2024, 3, 1).ticks - DateTime::fromUtc(2024, 2, 28).ticks,
            2 * TimeSpan::kTicksPerDay);  // leap day
  EXPECT_EQ(DateTime::fromUtc(2026, 1, 1).kind, DateTimeKind::Utc);
}

struct PartsCase {
  std::int64_t seconds;
  int days, hours, minutes, secs;
};

// A negative span keeps the sign in each part instead of borrowing from the next: -90 s is -1
// minute and -30 seconds, not -2 minutes and +30. Likewise -90,061 s gives -1 for days, hours,
// minutes and seconds.
TEST(TimeSpan, PartsTruncateTowardZeroAndCarryTheSign) {
  const PartsCase cases[] = {
      {0, 0, 0, 0, 0},
      {5 * 60 + 9, 0, 0, 5, 9},
      {13 * 3600, 0, 13, 0, 0},
      {25 * 3600 + 5, 1, 1, 0, 5},
      {86400 + 2 * 3600 + 3 * 60 + 4, 1, 2, 3, 4},
      {86399, 0, 23, 59, 59},
      {-90, 0, 0, -1, -30},
      {-(25 * 3600 + 61), -1, -1, -1, -1},
      {-59, 0, 0, 0, -59},
  };
  for (const auto& c : cases) {
    const TimeSpan span{secondsTicks(c.seconds)};
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(span.days(), c.days);
    EXPECT_EQ(span.hours(), c.hours);
    EXPECT_EQ(span.minutes(), c.minutes);
    EXPECT_EQ(span.seconds(), c.secs);
    EXPECT_DOUBLE_EQ(span.totalSeconds(), static_cast<double>(c.seconds));
  }
  // A fraction of a second never rounds up into the seconds part.
  EXPECT_EQ(TimeSpan{secondsTicks(60) - 1}.seconds(), 59);
  // This is -59.9999999 s; rounding down would give -60.
  EXPECT_EQ(TimeSpan{-(secondsTicks(60) - 1)}.seconds(), -59);
  EXPECT_EQ(TimeSpan{secondsTicks(60) - 1}.minutes(), 0);
}

TEST(TimeSpan, FromSecondsRoundsToTicksAndRejectsNonFinite) {
  EXPECT_EQ(TimeSpan::fromSeconds(1.5).ticks, 15'000'000);
  EXPECT_EQ(TimeSpan::fromSeconds(-90).ticks, -900'000'000);
  EXPECT_EQ(TimeSpan::fromSeconds(0.00000005).ticks, 1);  // half a tick rounds away from zero
  EXPECT_EQ(TimeSpan::fromSeconds(std::numeric_limits<double>::quiet_NaN()).ticks, 0);
  EXPECT_EQ(TimeSpan::fromSeconds(std::numeric_limits<double>::infinity()).ticks, 0);
  // Casting a double beyond the 64-bit range to an integer is undefined in C++, so the value has
  // to be bounded before the cast. Only the sign is checked here.
  EXPECT_GT(TimeSpan::fromSeconds(1e300).ticks, 0);  // clamps instead of overflowing
}

struct LocalCase {
  const char* tz;
  DateTime utc;
  int localHour, localMinute;
};

// The New York rows sit on both sides of each change: 06:59:59Z minus 5 hours is 01:59:59, and one
// second later minus 4 hours is 03:00. In November 05:30Z and 06:30Z both read 01:30.
TEST(DateTime, ToLocalUsesTheOffsetInForceAtThatInstant) {
  const LocalCase cases[] = {
      {"UTC0", DateTime::fromUtc(2026, 7, 1, 12), 12, 0},
      {"JST-9", DateTime::fromUtc(2026, 1, 1, 0), 9, 0},
      {kNewYork, DateTime::fromUtc(2026, 3, 8, 6, 59, 59), 1, 59},  // still EST
      {kNewYork, DateTime::fromUtc(2026, 3, 8, 7, 0, 0), 3, 0},     // EDT from here
      {kNewYork, DateTime::fromUtc(2026, 11, 1, 5, 30), 1, 30},     // 01:30 EDT
      {kNewYork, DateTime::fromUtc(2026, 11, 1, 6, 30), 1, 30},     // 01:30 EST, again
      {kBerlin, DateTime::fromUtc(2026, 3, 29, 1, 0), 3, 0},
      {kSydney, DateTime::fromUtc(2026, 1, 1, 0), 11, 0},  // southern summer
      {kSydney, DateTime::fromUtc(2026, 7, 1, 0), 10, 0},
  };
  for (const auto& c : cases) {
    TzScope tz(c.tz);
    SCOPED_TRACE(std::string(c.tz) + " " + c.utc.toIsoString());
    const DateTime local = c.utc.toLocal();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    // Tick 0 is a midnight, so the remainder by a day is the time of day.
    const std::int64_t inDay = local.ticks % TimeSpan::kTicksPerDay;
    EXPECT_EQ(inDay / TimeSpan::kTicksPerHour, c.localHour);
    EXPECT_EQ(inDay % TimeSpan::kTicksPerHour / TimeSpan::kTicksPerMinute, c.localMinute);
  }
}

TEST(DateTime, ReloadedZoneRulesApplyToLaterConversions) {
  TzScope tz("UTC0");
  const DateTime noon = DateTime::fromUtc(2026, 7, 1, 12);
  // The player changes the device's zone while the game is in the background.
  setenv("TZ", "JST-9", 1);
  // The setenv above changes only the environment. This call has to make the new rule count,
  // turning 12:00 UTC into 21:00 instead of 12:00.
  platform::reloadTimeZoneRules();
  const std::int64_t inDay = noon.toLocal().ticks % TimeSpan::kTicksPerDay;
  EXPECT_EQ(inDay / TimeSpan::kTicksPerHour, 21);
}

TEST(DateTime, ToUtcInvertsToLocal) {
  for (const char* zone : {"UTC0", "JST-9", kNewYork, kBerlin, kSydney, "NPT-5:45"}) {
    TzScope tz(zone);
    // Every 20 minutes through a year, with sub-second ticks.
    for (std::int64_t t = DateTime::fromUtc(2026, 1, 1).ticks + 1234567;
         t < DateTime::fromUtc(2027, 1, 1).ticks; t += 20 * TimeSpan::kTicksPerMinute) {
      const DateTime utc = DateTime::utc(t);
      const DateTime local = utc.toLocal();
      const DateTime back = local.toUtc();
      // The first pass through a repeated hour reads back as the second one.
      const bool firstOfTwo =
          DateTime::utc(t + TimeSpan::kTicksPerHour).toLocal().ticks == local.ticks;
      // The local time alone cannot tell the two passes apart. In New York on 2026-11-01, 05:30Z
      // becomes 01:30 and returns as 06:30Z, one hour later. The test for this looks exactly one
      // hour ahead, which fits because the zones here that change their clocks shift by one hour.
      if (firstOfTwo) {
        ASSERT_EQ(back.ticks, t + TimeSpan::kTicksPerHour) << zone << " " << utc.toIsoString();
        continue;
      }
      ASSERT_EQ(back.ticks, t) << zone << " " << utc.toIsoString();
      ASSERT_EQ(back.kind, DateTimeKind::Utc);
    }
  }
}

// The calendar builder serves only to get ticks for a wall-clock reading, which is then labelled
// Local. The repeated 01:30 plus 5 hours is 06:30Z. The skipped 02:30 plus 5 hours is 07:30Z, an
// instant that clocks show as 03:30.
TEST(DateTime, ToUtcResolvesTheRepeatedAndTheSkippedHour) {
  TzScope tz(kNewYork);
  // 01:30 on 2026-11-01 happens twice; it is read as the second time, in standard time.
  const DateTime repeated =
      DateTime{DateTime::fromUtc(2026, 11, 1, 1, 30).ticks, DateTimeKind::Local};
  EXPECT_EQ(repeated.toUtc(), DateTime::fromUtc(2026, 11, 1, 6, 30));
  // 02:30 on 2026-03-08 never happens; it is read with the offset before the change.
  const DateTime skipped =
      DateTime{DateTime::fromUtc(2026, 3, 8, 2, 30).ticks, DateTimeKind::Local};
  EXPECT_EQ(skipped.toUtc(), DateTime::fromUtc(2026, 3, 8, 7, 30));
}

TEST(DateTime, KindlessTimesConvertAsLocalToUtcAndAsUtcToLocal) {
  TzScope tz("JST-9");
  const DateTime wall{DateTime::fromUtc(2026, 1, 1, 9).ticks, DateTimeKind::Unspecified};
  EXPECT_EQ(wall.toUtc(), DateTime::fromUtc(2026, 1, 1, 0));
  // Read as UTC, 09:00 gains 9 hours and becomes 18:00; the line above reads the same ticks as
  // local and takes 9 hours off.
  EXPECT_EQ(wall.toLocal().ticks, DateTime::fromUtc(2026, 1, 1, 18).ticks);
}

struct ParseCase {
  const char* text;
  std::optional<DateTime> expected;
};

TEST(DateTime, ParsesIso8601) {
  // A zone away from UTC is needed so that text without an offset, read as local, gives a
  // different instant from the same text read as UTC.
  TzScope tz("JST-9");
  const ParseCase cases[] = {
      {"2026-01-01T00:00:00Z", DateTime::fromUtc(2026, 1, 1)},
      {"2026-01-01T02:00:00+02:00", DateTime::fromUtc(2026, 1, 1)},
      {"2025-12-31T19:00:00-0500", DateTime::fromUtc(2026, 1, 1)},
      {"2026-01-01T05:45+05:45", DateTime::fromUtc(2026, 1, 1)},
      {"2026-01-01 09:00:00", DateTime::fromUtc(2026, 1, 1)},  // local (UTC+9)
      {"2026-01-01", DateTime::fromUtc(2025, 12, 31, 15)},     // local midnight
      {"2026-01-01T00:00:00.25Z", DateTime::fromUtc(2026, 1, 1) + TimeSpan{2'500'000}},
      {"2024-02-29T12:00:00Z", DateTime::fromUtc(2024, 2, 29, 12)},
      {"2026-02-29T00:00:00Z", std::nullopt},
      {"2026-13-01T00:00:00Z", std::nullopt},
      {"2026-01-01T24:00:00Z", std::nullopt},
      {"2026-01-01T00:60:00Z", std::nullopt},
      {"2026-01-01T00:00:00Zjunk", std::nullopt},
      {"2026-1-01T00:00:00Z", std::nullopt},
      {"0000-01-01T00:00:00Z", std::nullopt},
      {"2026-01-01T00:00:00+24:00", std::nullopt},
      {"", std::nullopt},
      {"tomorrow", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = DateTime::parseIso8601(c.text);
    // Stopping on a mismatch makes the later dereference of the expected value valid.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->ticks, c.expected->ticks);
    // The kind is Utc whatever offset the text carried, even none.
    EXPECT_EQ(parsed->kind, DateTimeKind::Utc);
  }
}

TEST(DateTime, IsoTextRoundTrips) {
  const DateTime t = DateTime::fromUtc(2026, 1, 1, 13, 5, 9);
  EXPECT_EQ(t.toIsoString(), "2026-01-01T13:05:09Z");
  EXPECT_EQ((t + TimeSpan{1'250'000}).toIsoString(), "2026-01-01T13:05:09.125Z");
  // Only a Utc time gets the "Z"; with it, a local reading would come back as another instant.
  EXPECT_EQ((DateTime{t.ticks, DateTimeKind::Local}).toIsoString(), "2026-01-01T13:05:09");
  // One extra tick is 0.0000001 s, so the text needs all seven decimals to come back unchanged.
  for (const DateTime d : {t, t + TimeSpan{1}, DateTime::fromUtc(1, 1, 1),
                           DateTime::fromUtc(9999, 12, 31, 23, 59, 59)}) {
    const auto back = DateTime::parseIso8601(d.toIsoString());
    ASSERT_TRUE(back) << d.toIsoString();
    EXPECT_EQ(back->ticks, d.ticks);
  }
}

TEST(DateTime, UnixSecondsConvertBothWays) {
  EXPECT_EQ(DateTime::fromUnixSeconds(1'767'225'600), DateTime::fromUtc(2026, 1, 1));
  EXPECT_EQ(DateTime::fromUnixSeconds(0.5).ticks, DateTime::kUnixEpochTicks + 5'000'000);
  EXPECT_DOUBLE_EQ(DateTime::fromUtc(2026, 1, 1).toUnixSeconds(), 1'767'225'600.0);
  // New York is 4 hours behind UTC in July, so ignoring the kind would put the result 14,400
  // seconds off.
  TzScope tz(kNewYork);
  // A local time gives the Unix seconds of its instant.
  EXPECT_DOUBLE_EQ(DateTime::fromUtc(2026, 7, 1).toLocal().toUnixSeconds(),
                   DateTime::fromUtc(2026, 7, 1).toUnixSeconds());
}

TEST(DateTime, ArithmeticStaysInsideTheCalendar) {
  const DateTime first = DateTime::utc(0);
  const DateTime last = DateTime::utc(DateTime::kMaxTicks);
  // Signed overflow is undefined in C++, so the bound must be found before adding, not by looking
  // at a wrapped sum.
  const TimeSpan huge{INT64_MAX};
  // Spans that would overflow 64 bits, or leave years 1..9999, are held at the bound.
  EXPECT_EQ((last + huge).ticks, DateTime::kMaxTicks);
  EXPECT_EQ((first - huge).ticks, 0);
  EXPECT_EQ((first + TimeSpan{INT64_MIN}).ticks, 0);
  EXPECT_EQ((last + TimeSpan::fromSeconds(10)).ticks, DateTime::kMaxTicks);
  EXPECT_EQ((huge + huge).ticks, INT64_MAX);
  EXPECT_EQ((TimeSpan{INT64_MIN} - huge).ticks, INT64_MIN);
  // INT64_MIN has no positive counterpart in 64 bits, so its negation stops at INT64_MAX.
  EXPECT_EQ((-TimeSpan{INT64_MIN}).ticks, INT64_MAX);
  EXPECT_EQ((last - first).ticks, DateTime::kMaxTicks);
  EXPECT_EQ((DateTime::utc(INT64_MIN) - DateTime::utc(INT64_MAX)).ticks, INT64_MIN);
  // canAdd says whether a move keeps the time inside without holding it.
  EXPECT_TRUE(last.canAdd(TimeSpan{0}));
  EXPECT_FALSE(last.canAdd(TimeSpan{1}));
  EXPECT_FALSE(first.canAdd(TimeSpan{-1}));
  EXPECT_FALSE(first.canAdd(huge));
  // The upper bound is inclusive: from tick 0, a move of exactly kMaxTicks is allowed.
  EXPECT_TRUE(first.canAdd(TimeSpan{DateTime::kMaxTicks}));
  // A held time still has a stored form that reads back as the same instant.
  const DateTime held = DateTime::fromUtc(9999, 12, 31, 23, 59, 50) + TimeSpan::fromSeconds(900);
  // The sum is held at kMaxTicks, which is below 2^62 and so leaves the two top bits free for the
  // kind.
  EXPECT_EQ(platform::decodeStoredTime(platform::encodeStoredTime(held)), held);
}

}  // namespace
