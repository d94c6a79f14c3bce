// The countdown: reading and writing the stored end time, and the per-frame tick that turns
// the remaining time into the hour/minute/second values and text the components show.
#include "state/countdown.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/log.h"

namespace state {

namespace {

/// Signed 64-bit decimal: an optional '-' and digits, nothing else.
std::optional<std::int64_t> parseDecimal(const std::string& text) {
  std::int64_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // from_chars stops at the first character it cannot use, so comparing `end` with `last` rejects
  // trailing text such as "12x"; a number too large for 64 bits sets `ec`.
  if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
  return value;
}

/// Stored text as it may be shown in the log: short, printable.
std::string loggable(const std::string& text) {
  constexpr std::size_t kShown = 40;
  std::string out = text.substr(0, kShown);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  }
  if (text.size() > kShown) out += "...";
  return out;
}

/// "D2": at least two digits, the sign in front ("-05").
std::string twoDigits(int v) {
  // The sign is written apart because the width of 2 would count it: -5 formatted directly gives
  // "-5", not "-05".
  return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v);
}

}  // namespace

void CountdownTimer::bind(platform::PrefsStore& prefs, platform::Clock& trusted, std::string prefix,
                          int id) {
  prefs_ = &prefs;
  clock_ = &trusted;
  key_ = prefs.key(prefix, id);
  keyName_ = prefs.keyName(key_);
}

std::optional<std::int64_t> CountdownTimer::readStored() const {
  if (!prefs_) return std::nullopt;
  static const std::string kNothing = "0";
  const std::string& text = prefs_->getString(key_, kNothing);
  const std::optional<std::int64_t> value = parseDecimal(text);
  // Zero, also the default passed for a missing key, means no end time is stored, so it returns
  // before the logging below.
  if (value && *value == 0) return std::nullopt;
  // The game only writes values that decode into the calendar; anything else is damage.
  if (value && platform::decodeStoredInstant(*value).inRange()) return value;
  if (!badTextLogged_) {
    engine::log(fmt::format(
        "countdown {}: stored end time \"{}\" is not readable; using the default end time",
        keyName_, loggable(text)));
    badTextLogged_ = true;
  }
  return std::nullopt;
}

platform::DateTime CountdownTimer::readTimestamp(platform::DateTime defaultTime) const {
  const std::optional<std::int64_t> stored = readStored();
  return stored ? platform::decodeStoredTime(*stored) : defaultTime;
}

void CountdownTimer::writeTimestamp(platform::DateTime time) {
  if (!prefs_) return;
  prefs_->setString(key_, std::to_string(platform::encodeStoredTime(time)));
}

void CountdownTimer::writeEnd() {
  // Without an end time the stored text stays untouched, so a pause before start() cannot
  // overwrite a saved countdown.
  if (!prefs_ || !hasEnd_) return;
  prefs_->setString(key_, std::to_string(platform::encodeStoredTimeAsLocal(endUtc_)));
}

void CountdownTimer::setEndInstant(platform::DateTime utc) {
  // Both forms of the end change together here, but remaining_ does not: ended() keeps its old
  // answer until the next endFrame().
  endUtc_ = utc;
  end_ = utc.toLocal();
  hasEnd_ = true;
}

void CountdownTimer::start(double defaultDelaySeconds) {
  if (!clock_) return;
  if (const std::optional<std::int64_t> stored = readStored()) {
    setEndInstant(platform::decodeStoredInstant(*stored));
  } else {
    // The default end stays in memory only, until a later pause or quit writes it.
    setEndInstant(clock_->nowUtc() + platform::TimeSpan::fromSeconds(defaultDelaySeconds));
  }
}

void CountdownTimer::restart(double seconds) {
  if (!clock_) return;
  setEndInstant(clock_->nowUtc() + platform::TimeSpan::fromSeconds(seconds));
  writeEnd();
}

void CountdownTimer::addSeconds(double seconds) {
  if (!clock_) return;
  if (!hasEnd_) setEndInstant(clock_->nowUtc());
  // Counts from the end time, not from now: an end 90 seconds past plus 60 is still 30 seconds
  // past.
  setEndInstant(endUtc_ + platform::TimeSpan::fromSeconds(seconds));
  writeEnd();
}

void CountdownTimer::setEndTime(platform::DateTime end) {
  setEndInstant(end.kind == platform::DateTimeKind::Utc ? end : end.toUtc());
  writeEnd();
}

void CountdownTimer::onPause() {
  writeEnd();
}

void CountdownTimer::onResume(double defaultDelaySeconds) {
  if (hasEnd_) start(defaultDelaySeconds);
}

void CountdownTimer::onQuit() {
  writeEnd();
}

void CountdownTimer::beginFrame() {
  // All three values are in seconds: 1:02:05 left gives 3600, 120 and 5, so atual is 3725. Whole
  // days are not included, as hours() is the part within the day.
  hora1 = remaining_.hours() * 3600;
  minuto1 = remaining_.minutes() * 60;
  segundo1 = remaining_.seconds();
  atual = static_cast<float>(hora1 + minuto1 + segundo1);
  somageral = std::fabs(atual);
}

bool CountdownTimer::endFrame() {
  // With no end time remaining_ is still zero, so a countdown that never started reports that it
  // has ended.
  if (!clock_ || !hasEnd_) return ended();
  remaining_ = endUtc_ - clock_->nowUtc();
  if (remaining_.ticks > 0) {
    const std::int64_t whole = remaining_.ticks / platform::TimeSpan::kTicksPerSecond;
    // Formatting runs only when the whole second changes: 12.9 and 12.1 seconds share one text.
    // setText() stores -1, which no positive span matches, so the next running frame replaces its
    // text.
    if (whole != shownSeconds_) {
      text_ = format(remaining_);
      shownSeconds_ = whole;
    }
  }
  return ended();
}

std::string CountdownTimer::format(platform::TimeSpan span) {
  return fmt::format("{}:{}:{}", span.hours(), twoDigits(span.minutes()),
                     twoDigits(span.seconds()));
}

}  // namespace state
