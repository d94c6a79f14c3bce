// Date-time arithmetic, time-zone conversion through the C library, ISO 8601 text and the
// 64-bit stored form of countdown end times.
#include "platform/clock/date_time.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {

namespace {

// Converts between calendar fields, ISO 8601 text, Unix seconds, local time and the tagged 64-bit
// stored form, with a count of 100 ns ticks since year 1 as the common currency. Calendar work
// goes through day numbers relative to 1970, and zone work through the C library's offset at a
// given instant. Parsing and stored-value decoding both rest on the local-to-UTC search, which has
// to settle wall-clock times that are skipped or repeated. Local conversions depend on the
// process-wide zone rules, so their results can change after reloadTimeZoneRules().
constexpr std::int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
// The two top bits tag the kind and the lower 62 hold ticks. The largest calendar tick count,
// about 3.16e18, is below 2^62 (about 4.61e18), so a valid time never touches the tags.
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kTicksMask = kUtcBit - 1;
/// Local stored values hold UTC ticks modulo 2^62 so that a local time just after year 1 in
/// a zone east of Greenwich (negative UTC ticks) still fits.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;

// Rounds toward minus infinity where C++ division truncates: floorDiv(-1, 10) is -1, not 0. Times
// before an epoch need this to land in the right second or day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last. For 2000-03-01, era is 5 and both
  // yoe and doy are 0, so the result is 5 * 146097 - 719468 = 11017.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

// Inverse of daysFromCivil, with the same March-based year. Day 0 gives era 4, yoe 369, doy 306
// and mp 10, which is January 1; the year gets one added back for January and February, giving
// 1970.
Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; parseIso8601 checks that first.
int daysInMonth(int y, int m) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

std::int64_t unixSecondsOf(std::int64_t ticks) {
  return floorDiv(ticks - DateTime::kUnixEpochTicks, kTicksPerSecond);
}

/// The device's offset from UTC, in seconds, at a UTC instant (zone rules as loaded by tzset).
std::int64_t utcOffsetAt(std::int64_t unixSeconds) {
  const auto t = static_cast<time_t>(unixSeconds);
  struct tm out {};
  // An instant the C library cannot convert is treated as having no offset from UTC.
  if (!localtime_r(&t, &out)) return 0;
  return out.tm_gmtoff;
}

/// UTC ticks of a local wall-clock time. A time the clocks skip (spring forward) is taken
/// with the offset in force before the change; a time that occurs twice (fall back) is taken
/// as the second occurrence, in standard time.
std::int64_t localToUtcTicks(std::int64_t localTicks) {
  const std::int64_t local = unixSecondsOf(localTicks);
  // The offset depends on the UTC instant, which is not known yet, so several candidates are
  // tried: the wall time read as if it were UTC, that guess corrected once, and the offsets a day
  // either side, which catch both sides of a nearby change.
  const std::int64_t guess = utcOffsetAt(local);
  const std::array<std::int64_t, 4> offsets = {guess, utcOffsetAt(local - guess),
                                               utcOffsetAt(local - kTicksPerDay / kTicksPerSecond),
                                               utcOffsetAt(local + kTicksPerDay / kTicksPerSecond)};
  bool found = false;
  std::int64_t best = 0;
  for (std::int64_t o : offsets) {
    // A candidate counts only if it leads to an instant where it is in force. When clocks fall
    // back from +2 h to +1 h, 02:30 passes with both; +1 h wins and gives 01:30 UTC.
    if (utcOffsetAt(local - o) != o) continue;  // this offset is not in force at that instant
    if (!found || o < best) best = o;           // the smallest offset is the latest instant
    found = true;
  }
  // No candidate fits a skipped time. When clocks go from +1 h to +2 h, 02:30 takes the smaller +1
  // h, giving 01:30 UTC, which shows locally as 03:30.
  if (!found) best = *std::min_element(offsets.begin(), offsets.end());
  return localTicks - best * kTicksPerSecond;
}

std::int64_t utcToLocalTicks(std::int64_t utcTicks) {
  return utcTicks + utcOffsetAt(unixSecondsOf(utcTicks)) * kTicksPerSecond;
}

std::int64_t clampTicks(std::int64_t ticks) {
  return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

std::int64_t ticksFromDouble(double value) {
  // NaN and infinities become zero, and large values are clamped before rounding, because llround
  // has no defined result outside its range.
  if (!std::isfinite(value)) return 0;
  constexpr double kLimit = 9.2e18;  // just inside the int64 range
  return static_cast<std::int64_t>(std::llround(std::clamp(value, -kLimit, kLimit)));
}

// ---- ISO 8601 parsing ----------------------------------------------------------------

class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool done() const { return i_ == s_.size(); }
  char peek() const { return done() ? '\0' : s_[i_]; }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  /// Exactly n decimal digits.
  bool digits(int n, int& out) {
    out = 0;
    for (int k = 0; k < n; ++k) {
      char c = peek();
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
      ++i_;
    }
    return true;
  }
  /// Up to seven fraction digits as ticks; further digits are dropped.
  std::int64_t fraction() {
    std::int64_t ticks = 0;
    int n = 0;
    while (peek() >= '0' && peek() <= '9') {
      if (n < 7) ticks = ticks * 10 + (peek() - '0');
      ++n;
      ++i_;
    }
    // Pads short fractions to seven places: "5" becomes 5000000 ticks, half a second.
    for (; n < 7; ++n) ticks *= 10;
    return ticks;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

// ---- TimeSpan ---------------------------------------------------------------------------

TimeSpan TimeSpan::fromSeconds(double seconds) {
  return {ticksFromDouble(seconds * static_cast<double>(kTicksPerSecond))};
}

int TimeSpan::days() const {
  return static_cast<int>(ticks / kTicksPerDay);
}
// The remainder keeps the sign of ticks, so a span of minus 90 minutes has hours() of -1 and
// minutes() of -30.
int TimeSpan::hours() const {
  return static_cast<int>((ticks % kTicksPerDay) / kTicksPerHour);
}
int TimeSpan::minutes() const {
  return static_cast<int>((ticks % kTicksPerHour) / kTicksPerMinute);
}
int TimeSpan::seconds() const {
  return static_cast<int>((ticks % kTicksPerMinute) / kTicksPerSecond);
}
double TimeSpan::totalSeconds() const {
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

// ---- DateTime ---------------------------------------------------------------------------

DateTime DateTime::fromUtc(int year, int month, int day, int hour, int minute, int second) {
  // Day numbers are rebased so that 0001-01-01 is day 0. The fields are not checked here;
  // parseIso8601 validates them before calling.
  const std::int64_t days =
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
      daysFromCivil(1, 1, 1);
  const std::int64_t secs = std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
  return utc(days * kTicksPerDay + secs * kTicksPerSecond);
}

std::optional<DateTime> DateTime::parseIso8601(std::string_view text) {
  Cursor c(text);
  int year, month, day, hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;
  if (!c.digits(4, year) || !c.take('-') || !c.digits(2, month) || !c.take('-') ||
      !c.digits(2, day))
    return std::nullopt;
  bool hasZone = false;
  std::int64_t offsetSeconds = 0;
  // The time part is optional: a bare date means midnight local time. Seconds are optional too,
  // but a zone is accepted only after a time.
  if (c.take('T') || c.take(' ')) {
    if (!c.digits(2, hour) || !c.take(':') || !c.digits(2, minute)) return std::nullopt;
    if (c.take(':')) {
      if (!c.digits(2, second)) return std::nullopt;
      if (c.take('.') || c.take(',')) fraction = c.fraction();
    }
    if (c.take('Z') || c.take('z')) {
      hasZone = true;
    } else if (c.peek() == '+' || c.peek() == '-') {
      const int sign = c.peek() == '-' ? -1 : 1;
      c.take(c.peek());
      int oh = 0, om = 0;
      if (!c.digits(2, oh)) return std::nullopt;
      // Accepts +02:00, +0200 and +02.
      if (c.take(':')) {
        if (!c.digits(2, om)) return std::nullopt;
      } else if (!c.done() && !c.digits(2, om)) {
        return std::nullopt;
      }
      if (oh > 23 || om > 59) return std::nullopt;
      hasZone = true;
      offsetSeconds = sign * (oh * 3600 + om * 60);
    }
  }
  if (!c.done()) return std::nullopt;
  // The month is tested before daysInMonth uses it. Hour 24 and leap second 60 are rejected.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;

  const std::int64_t wall = fromUtc(year, month, day, hour, minute, second).ticks + fraction;
  DateTime result;
  if (hasZone) {
    // Wall time is UTC plus the offset, so the offset is subtracted: 02:00 at +02:00 is 00:00 UTC.
    result = utc(wall - offsetSeconds * kTicksPerSecond);
  } else {
    result = DateTime{wall, DateTimeKind::Local}.toUtc();
  }
  // The offset can push a valid date out of the calendar: 0001-01-01T00:00:00+02:00 falls two
  // hours before tick 0.
  if (!result.inRange()) return std::nullopt;
  return result;
}

DateTime DateTime::fromUnixSeconds(double seconds) {
  return utc(kUnixEpochTicks + ticksFromDouble(seconds * static_cast<double>(kTicksPerSecond)));
}

double DateTime::toUnixSeconds() const {
  const DateTime u = toUtc();
  return static_cast<double>(u.ticks - kUnixEpochTicks) / static_cast<double>(kTicksPerSecond);
}

DateTime DateTime::toUtc() const {
  if (kind == DateTimeKind::Utc) return *this;
  return utc(localToUtcTicks(ticks));
}

DateTime DateTime::toLocal() const {
  if (kind == DateTimeKind::Local) return *this;
  return {utcToLocalTicks(ticks), DateTimeKind::Local};
}

std::string DateTime::toIsoString() const {
  // Floored so that the time of day stays non-negative even for ticks below zero.
  const std::int64_t days = floorDiv(ticks, kTicksPerDay);
  const std::int64_t inDay = ticks - days * kTicksPerDay;
  const Civil date = civilFromDays(days + daysFromCivil(1, 1, 1));
  const std::int64_t secs = inDay / kTicksPerSecond;
  const std::int64_t frac = inDay % kTicksPerSecond;
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld",
                        static_cast<long long>(date.year), date.month, date.day,
                        static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                        static_cast<long long>(secs % 60));
  std::string out(buf, static_cast<std::size_t>(n));
  // Trailing zeros are trimmed, so 5000000 prints as ".5". A non-zero fraction guarantees that
  // trimming stops at a digit before it reaches the point.
  if (frac != 0) {
    std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(frac));
    std::string f(buf);
    while (f.back() == '0') f.pop_back();
    out += f;
  }
  if (kind == DateTimeKind::Utc) out += 'Z';
  return out;
}

// ---- stored form ------------------------------------------------------------------------

std::int64_t encodeStoredTimeAsLocal(DateTime utcInstant) {
  std::int64_t t = utcInstant.ticks;
  // One hour before year 1 is stored as 2^62 minus 36000000000, which fits the 62 tick bits and
  // which decodeStoredInstant folds back.
  if (t < 0) t += kTicksCeiling;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(t) & kTicksMask) | kLocalBit);
}

std::int64_t encodeStoredTime(DateTime time) {
  switch (time.kind) {
    case DateTimeKind::Local:
      return encodeStoredTimeAsLocal(time.toUtc());
    case DateTimeKind::Utc:
      // Relies on ticks being within the calendar, where bits 62 and 63 are clear.
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.ticks) | kUtcBit);
    case DateTimeKind::Unspecified:
      break;
  }
  return time.ticks;
}

DateTime decodeStoredInstant(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  if (bits & kLocalBit) {
    auto t = static_cast<std::int64_t>(bits & kTicksMask);
    // Only the last day below 2^62 is read as negative. Calendar ticks end far below it, so no
    // valid date is mistaken for one.
    if (t > kTicksCeiling - kTicksPerDay) t -= kTicksCeiling;  // a negative UTC tick count
    return DateTime::utc(t);
  }
  if (bits & kUtcBit) return DateTime::utc(static_cast<std::int64_t>(bits & kTicksMask));
  return DateTime{value, DateTimeKind::Local}.toUtc();
}

DateTime decodeStoredTime(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  if (bits & kLocalBit) {
    const DateTime local = decodeStoredInstant(value).toLocal();
    // Converting to local time can cross a calendar bound, such as tick 0 in a zone west of
    // Greenwich, so the result is held inside it.
    return {clampTicks(local.ticks), DateTimeKind::Local};
  }
  if (bits & kUtcBit) return DateTime::utc(static_cast<std::int64_t>(bits & kTicksMask));
  return {value, DateTimeKind::Unspecified};
}

void reloadTimeZoneRules() {
  // POSIX does not require localtime_r to reread the zone by itself, so without this call a
  // changed zone could go unnoticed.
  tzset();
}

}  // namespace platform
