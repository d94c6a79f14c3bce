// Test helpers for time: a scoped time zone, a scratch directory and a fake device for the
// trusted clock (boot id, boot-time clock and wall clock under the test's control).
#pragma once

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "platform/clock/clock.h"

namespace platform {
// Readable failure messages in tests.
inline void PrintTo(const DateTime& t, std::ostream* os) {
  *os << t.toIsoString() << " (" << t.ticks << " ticks)";
}
inline void PrintTo(const TimeSpan& s, std::ostream* os) {
  *os << s.totalSeconds() << " s";
}
}  // namespace platform

namespace clock_test {

/// Sets TZ for the scope (POSIX rule strings need no zone database) and restores it.
class TzScope {
 public:
  explicit TzScope(const char* tz) {
    if (const char* old = getenv("TZ")) old_ = old;
    set(tz);
  }
  ~TzScope() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TzScope(const TzScope&) = delete;
  TzScope& operator=(const TzScope&) = delete;
  static void set(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

/// A directory removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("quill-clock-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The device as the trusted clock sees it; tests reboot it and move its clocks.
struct FakeDevice {
  std::string bootId = "boot-1";
  std::int64_t boottimeNs = 5'000'000'000;  // five seconds after boot
  platform::DateTime wallUtc = platform::DateTime::fromUtc(2026, 1, 1, 12);
  TempDir keys;  ///< this install's config directory (the clock key)

  void elapse(double seconds) {
    boottimeNs += static_cast<std::int64_t>(seconds * 1e9);
    wallUtc = wallUtc + platform::TimeSpan::fromSeconds(seconds);
  }
  void moveWallClock(double seconds) {
    wallUtc = wallUtc + platform::TimeSpan::fromSeconds(seconds);
  }
  void reboot(std::string newId) {
    bootId = std::move(newId);
    boottimeNs = 3'000'000'000;
  }
  platform::TrustedClock::Sources sources() {
    return {[this] { return bootId; }, [this] { return boottimeNs; }, [this] { return wallUtc; },
            keys.path()};
  }
};

}  // namespace clock_test
