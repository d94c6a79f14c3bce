// The manual clock used by tests and headless runs, and the device's wall clock.
#include "platform/clock/clock.h"

#include <chrono>

namespace platform {

ManualClock::ManualClock(DateTime startUtc) : utc_(startUtc.asUtc()) {}

DateTime ManualClock::now() {
  return utc_.toLocal();
}

void ManualClock::set(DateTime time) {
  utc_ = time.asUtc();
}

void ManualClock::advance(TimeSpan span) {
  utc_ = utc_ + span;
}

DateTime SystemClock::nowUtc() {
  using namespace std::chrono;
  // system_clock counts from the Unix epoch; ticks are 100 ns.
  const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return DateTime::utc(DateTime::kUnixEpochTicks + since / 100);
}

DateTime SystemClock::now() {
  return nowUtc().toLocal();
}

}  // namespace platform
