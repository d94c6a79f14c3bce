// Clocks: the trusted clock countdowns use, the device clock, and a manual clock for tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/clock/date_time.h"

namespace platform {

/// Something that tells the current local date-time.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The current time as a local-kind DateTime.
  virtual DateTime now() = 0;
  /// The current instant as a UTC-kind DateTime (countdowns compare instants, so a
  /// daylight-saving change does not move them). Clocks that keep UTC override this.
  virtual DateTime nowUtc() { return now().toUtc(); }
};

/// A clock that only moves when told to (tests, headless runs).
class ManualClock : public Clock {
 public:
  /// Starts at the given instant (a local-kind start is converted to UTC first).
  explicit ManualClock(DateTime startUtc = DateTime::fromUtc(2026, 1, 1));
  DateTime now() override;
  DateTime nowUtc() override { return utc_; }
  /// Moves the clock to an instant (local-kind times are converted to UTC first).
  void set(DateTime time);
  void advance(TimeSpan span);
  void advanceSeconds(double seconds) { advance(TimeSpan::fromSeconds(seconds)); }

 private:
  DateTime utc_;
};

/// The device's wall clock (the player may set it to anything).
class SystemClock : public Clock {
 public:
  DateTime now() override;
  DateTime nowUtc() override;
};

/// A clock the player cannot move by changing the device time: it advances with the
/// boot-time monotonic clock from an anchor kept in the save database, re-anchors to the
/// device clock only after a reboot, and never returns a time before the last it returned.
///
/// The anchor and the last trusted time are stored as two records, each with an
/// HMAC-SHA256 under a per-install key kept outside the save directory. When the anchor is
/// missing, fails its check, or claims a boot-time later than the machine's, no time is
/// granted: the clock resumes from the last trusted time (time spent closed is lost).
class TrustedClock : public Clock {
 public:
  /// Where the clock takes the boot identity, the boot-time clock and the device time from
  /// (the device by default; tests simulate reboots and clock changes with their own).
  struct Sources {
    std::function<std::string()> bootId;       ///< differs after every reboot; "" = unknown
    std::function<std::int64_t()> boottimeNs;  ///< monotonic, counts suspend, 0 at boot
    std::function<DateTime()> deviceUtc;       ///< the device's wall clock
    std::filesystem::path keyDir;              ///< holds clock.key; empty: defaultClockKeyDir()
    /// The running device's sources: /proc/sys/kernel/random/boot_id, CLOCK_BOOTTIME and
    /// the system clock.
    static Sources device();
  };

  /// Reads (or creates) the clock's records in the save file "prefs.sqlite3" of saveDir and
  /// logs once how it anchored. Throws std::runtime_error when the key or the save cannot be
  /// used.
  explicit TrustedClock(std::filesystem::path saveDir);
  TrustedClock(std::filesystem::path saveDir, Sources sources);
  ~TrustedClock() override;
  DateTime now() override;
  DateTime nowUtc() override;
  /// Writes the anchor, with the current time as the last returned (durably). Called on
  /// pause and quit; now() also rewrites it once a minute.
  void save();

 private:
  struct Anchor;
  static void writeAnchor(Anchor& anchor);
  std::shared_ptr<Anchor> anchor_;
};

/// The two clocks the game is given: countdowns use `trusted`; `device` is the wall clock.
struct GameClocks {
  Clock& trusted;
  Clock& device;
};

}  // namespace platform
