// The 64-bit stored form of countdown end times: known values, each kind, every top-bit
// pattern, and round trips that do not depend on the zone a value is read in.
#include <gtest/gtest.h>

#include <string>

#include "clock/clock_test_util.h"
#include "platform/clock/date_time.h"

namespace {

using clock_test::TzScope;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

constexpr const char* kZones[] = {"UTC0",
                                  "JST-9",
                                  "EST5EDT,M3.2.0,M11.1.0",
                                  "CET-1CEST,M3.5.0,M10.5.0/3",
                                  "AEST-10AEDT,M10.1.0,M4.1.0/3",
                                  "NPT-5:45"};

constexpr std::uint64_t kBit63 = std::uint64_t{1} << 63;
constexpr std::uint64_t kBit62 = std::uint64_t{1} << 62;

TEST(StoredTime, LocalEndTimeOfNewYearIsTheKnownText) {
  // The game's own end times are local; 2026-01-01 00:00:00 UTC is stored as this text in
  // every zone.
  for (const char* zone : kZones) {
    TzScope tz(zone);
    const DateTime local = DateTime::fromUtc(2026, 1, 1).toLocal();
    EXPECT_EQ(std::to_string(platform::encodeStoredTime(local)), "-8584343812854775808") << zone;
  }
}

TEST(StoredTime, UtcAndUnspecifiedKinds) {
  const DateTime utc = DateTime::fromUtc(2026, 1, 1);
  const std::int64_t utcValue = platform::encodeStoredTime(utc);
  EXPECT_EQ(static_cast<std::uint64_t>(utcValue), static_cast<std::uint64_t>(utc.ticks) + kBit62);
  EXPECT_EQ(std::to_string(utcValue), "5250714242427387904");

  const DateTime wall{utc.ticks, DateTimeKind::Unspecified};
  EXPECT_EQ(platform::encodeStoredTime(wall), utc.ticks);
}

TEST(StoredTime, DecodesByTheTwoTopBits) {
  TzScope tz("JST-9");
  const std::int64_t ticks = DateTime::fromUtc(2026, 1, 1).ticks;
  const auto raw = static_cast<std::uint64_t>(ticks);

  const DateTime unspecified = platform::decodeStoredTime(ticks);  // 00
  EXPECT_EQ(unspecified.kind, DateTimeKind::Unspecified);
  EXPECT_EQ(unspecified.ticks, ticks);

  const DateTime utc = platform::decodeStoredTime(static_cast<std::int64_t>(raw | kBit62));  // 01
  EXPECT_EQ(utc.kind, DateTimeKind::Utc);
  EXPECT_EQ(utc.ticks, ticks);

  // 10 and 11: UTC ticks with both bits cleared, shown as the device's local time (UTC+9).
  for (std::uint64_t bits : {kBit63, kBit63 | kBit62}) {
    const DateTime local = platform::decodeStoredTime(static_cast<std::int64_t>(raw | bits));
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local.ticks, ticks + 9 * TimeSpan::kTicksPerHour);
    EXPECT_EQ(platform::decodeStoredInstant(static_cast<std::int64_t>(raw | bits)),
              DateTime::utc(ticks));
  }
}

TEST(StoredTime, LocalTimesRoundTripInEveryZoneAndAcrossZones) {
  // Instants around the daylight-saving changes of the zones above, and ordinary ones.
  const DateTime instants[] = {
      DateTime::fromUtc(2026, 1, 1),
      DateTime::fromUtc(2026, 3, 8, 6, 59, 59),
      DateTime::fromUtc(2026, 3, 8, 7),
      DateTime::fromUtc(2026, 3, 29, 1, 30),
      DateTime::fromUtc(2026, 4, 4, 16, 30),
      DateTime::fromUtc(2026, 10, 25, 0, 30),
      DateTime::fromUtc(2026, 11, 1, 5, 30),
      DateTime::fromUtc(2026, 11, 1, 6, 30),
      DateTime::fromUtc(2026, 7, 1) + TimeSpan{1234567},
  };
  for (const char* writeZone : kZones) {
    for (const DateTime& utc : instants) {
      std::int64_t value;
      {
        TzScope tz(writeZone);
        value = platform::encodeStoredTimeAsLocal(utc);
        const DateTime local = utc.toLocal();
        const std::string text = std::to_string(value);
        EXPECT_EQ(text.front(), '-') << writeZone << " " << utc.toIsoString();
        // Outside a repeated hour the local time itself encodes to the same value.
        if (local.toUtc() == utc) {
          EXPECT_EQ(platform::encodeStoredTime(local), value);
        }
        EXPECT_EQ(platform::decodeStoredTime(value).ticks, local.ticks);
      }
      for (const char* readZone : kZones) {
        TzScope tz(readZone);
        SCOPED_TRACE(std::string(writeZone) + " -> " + readZone + " " + utc.toIsoString());
        EXPECT_EQ(platform::decodeStoredInstant(value), utc);
        const DateTime read = platform::decodeStoredTime(value);
        EXPECT_EQ(read.kind, DateTimeKind::Local);
        EXPECT_EQ(read.ticks, utc.toLocal().ticks);
      }
    }
  }
}

TEST(StoredTime, UtcAndUnspecifiedRoundTrip) {
  for (const DateTime& t : {DateTime::fromUtc(1, 1, 1), DateTime::fromUtc(2026, 6, 1, 8, 30),
                            DateTime::utc(DateTime::kMaxTicks)}) {
    const DateTime utc = platform::decodeStoredTime(platform::encodeStoredTime(t));
    EXPECT_EQ(utc.ticks, t.ticks);
    EXPECT_EQ(utc.kind, DateTimeKind::Utc);
    const DateTime wall{t.ticks, DateTimeKind::Unspecified};
    const DateTime back = platform::decodeStoredTime(platform::encodeStoredTime(wall));
    EXPECT_EQ(back.ticks, t.ticks);
    EXPECT_EQ(back.kind, DateTimeKind::Unspecified);
  }
}

TEST(StoredTime, LocalTimeJustAfterYearOneEastOfGreenwich) {
  // 0001-01-01 05:00 local in UTC+9 is before tick 0 in UTC; it still round-trips.
  TzScope tz("JST-9");
  const DateTime local{5 * TimeSpan::kTicksPerHour, DateTimeKind::Local};
  const std::int64_t value = platform::encodeStoredTime(local);
  EXPECT_LT(value, 0);
  EXPECT_EQ(platform::decodeStoredInstant(value).ticks, -4 * TimeSpan::kTicksPerHour);
  EXPECT_EQ(platform::decodeStoredTime(value).ticks, local.ticks);
}

}  // namespace
