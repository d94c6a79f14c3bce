// Date-times and time spans in 100-nanosecond ticks, with the stored 64-bit form of end times.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// a + b, held at INT64_MIN / INT64_MAX where the exact sum would not fit.
inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? INT64_MAX : INT64_MIN;
}
/// a - b, held at the 64-bit limits.
inline std::int64_t saturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? INT64_MAX : INT64_MIN;
}

/// A signed duration in 100 ns ticks. Parts truncate toward zero and carry the sign.
struct TimeSpan {
  std::int64_t ticks = 0;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  static TimeSpan fromSeconds(double seconds);
  int days() const;     ///< ticks / ticks-per-day
  int hours() const;    ///< -23..23
  int minutes() const;  ///< -59..59
  int seconds() const;  ///< -59..59
  double totalSeconds() const;

  /// Sums and differences saturate at the 64-bit limits instead of overflowing.
  friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {saturatingAdd(a.ticks, b.ticks)}; }
  friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {saturatingSub(a.ticks, b.ticks)}; }
  friend TimeSpan operator-(TimeSpan a) { return {saturatingSub(0, a.ticks)}; }
  friend auto operator<=>(TimeSpan, TimeSpan) = default;
};

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

/// Ticks since 0001-01-01 00:00:00 plus a kind.
///
/// Conversions follow the usual rules for a kind-less time: toUtc() takes an unspecified time
/// as local, toLocal() takes it as UTC.
struct DateTime {
  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr std::int64_t kMaxTicks =
      3'155'378'975'999'999'999;  ///< 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  ///< 1970-01-01

  /// True for 0001-01-01 .. 9999-12-31.
  bool inRange() const { return ticks >= 0 && ticks <= kMaxTicks; }

  static DateTime fromUtc(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0);
  /// Parses "2026-01-01T00:00:00Z", "2026-01-01T02:00:00+02:00", "2026-01-01 00:00:00"
  /// (no zone = local time). The result is UTC-kind.
  static std::optional<DateTime> parseIso8601(std::string_view text);
  /// Unix seconds <-> UTC date-time.
  static DateTime fromUnixSeconds(double seconds);
  double toUnixSeconds() const;  ///< of the UTC instant (local kinds converted first)
  /// The same instant as a UTC-kind time with the given tick count.
  static DateTime utc(std::int64_t ticks) { return {ticks, DateTimeKind::Utc}; }

  /// Conversions with the device's time-zone rules (TZ / the system zone).
  DateTime toUtc() const;
  DateTime toLocal() const;
  /// The same instant as a UTC-kind time: local times are converted, an unspecified kind is
  /// taken as UTC already (unlike toUtc(), which reads it as local).
  DateTime asUtc() const { return kind == DateTimeKind::Local ? toUtc() : utc(ticks); }
  std::string toIsoString() const;  ///< "2026-01-01T00:00:00Z" for UTC, no suffix otherwise

  /// The calendar's bounds: a date-time moved by a span stays within 0001-01-01 ..
  /// 9999-12-31 23:59:59.9999999 (held at the bound it would cross), so every time the
  /// game computes has a stored form that reads back.
  static std::int64_t clampToCalendar(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks;
  }
  /// `span` moves this time without leaving the calendar (nothing is held at a bound).
  bool canAdd(TimeSpan span) const {
    std::int64_t r;
    return !__builtin_add_overflow(ticks, span.ticks, &r) && r >= 0 && r <= kMaxTicks;
  }
  friend DateTime operator+(DateTime d, TimeSpan s) {
    return {clampToCalendar(saturatingAdd(d.ticks, s.ticks)), d.kind};
  }
  friend DateTime operator-(DateTime d, TimeSpan s) {
    return {clampToCalendar(saturatingSub(d.ticks, s.ticks)), d.kind};
  }
  /// Difference of the tick counts (callers compare times of the same kind).
  friend TimeSpan operator-(DateTime a, DateTime b) { return {saturatingSub(a.ticks, b.ticks)}; }
  friend bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};

/// The 64-bit value an end time is stored as: local -> UTC ticks with bit 63 set; UTC ->
/// ticks with bit 62 set; unspecified -> ticks unchanged.
std::int64_t encodeStoredTime(DateTime time);
/// The stored form of the local time of a UTC instant (what encodeStoredTime gives for
/// utcInstant.toLocal(), without the round trip through local time, which is ambiguous in the
/// hour a daylight-saving change repeats).
std::int64_t encodeStoredTimeAsLocal(DateTime utcInstant);
/// Reverses encodeStoredTime by the two top bits: 00 unspecified, 01 UTC, 1x local (the UTC
/// ticks converted to the device's local time).
DateTime decodeStoredTime(std::int64_t value);
/// The UTC instant a stored value names: decodeStoredTime(value).toUtc(), but exact for local
/// values (no round trip through local time). Unspecified values are taken as local.
DateTime decodeStoredInstant(std::int64_t value);

/// Reads the device's time-zone rules again (the player may have travelled or changed the
/// zone while the game was in the background). Local-time conversions use them from then on.
void reloadTimeZoneRules();

}  // namespace platform
