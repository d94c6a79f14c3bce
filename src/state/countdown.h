// The countdown every timed thing in the village uses: an end time kept here, stored as text
// under prefix+id, compared with the trusted clock every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"

namespace state {

/// One countdown. The owning component calls beginFrame() (derived values from the previous
/// frame's remaining time), does its own work with them, then endFrame() (new remaining time
/// and text). All derived values therefore lag the clock by one frame.
///
/// The end time is kept as a local time (as the trusted clock tells it) and, alongside, as
/// the UTC instant; remaining time is measured between instants, so a daylight-saving change
/// or a new time zone while the game runs does not move a countdown.
class CountdownTimer {
 public:
  /// Binds the countdown to its key (prefix + id, e.g. "unbiasedTimer" + 8) and clock.
  void bind(platform::PrefsStore& prefs, platform::Clock& trusted, std::string prefix, int id);

  bool bound() const { return prefs_ != nullptr; }

  /// Reads the stored end time: missing, "0" or unparsable text (logged) -> default.
  platform::DateTime readTimestamp(platform::DateTime defaultTime) const;
  /// Writes a time in the stored form under the key.
  void writeTimestamp(platform::DateTime time);

  /// start: end = stored end or now + defaultDelaySeconds (not written).
  void start(double defaultDelaySeconds);
  /// resetar: end = now + seconds, written at once.
  void restart(double seconds);
  /// addtempo (60 s) and similar: end += seconds, written at once.
  void addSeconds(double seconds);
  /// Moves the end time to a local time (written at once).
  void setEndTime(platform::DateTime end);
  /// Pause and quit write the end time; resume reads it back as start does. Before start()
  /// there is no end time yet and nothing is written (or read).
  void onPause();
  void onResume(double defaultDelaySeconds);
  void onQuit();
  /// An end time is set (start, restart or setEndTime ran).
  bool running() const { return hasEnd_; }

  /// Step 1: hora1, minuto1, segundo1, atual and somageral from the previous remaining time.
  void beginFrame();
  /// Steps 3-4: remaining = end - now; text refreshed while remaining > 0. Returns true when
  /// the countdown has ended (remaining <= 0).
  bool endFrame();

  platform::DateTime endTime() const { return end_; }
  /// The end as a UTC instant.
  platform::DateTime endInstant() const { return endUtc_; }
  platform::TimeSpan remaining() const { return remaining_; }
  bool ended() const { return remaining_.ticks <= 0; }
  const std::string& text() const { return text_; }
  void setText(std::string text) {
    text_ = std::move(text);
    shownSeconds_ = -1;
  }
  const std::string& key() const { return keyName_; }
  /// "{0}:{1:D2}:{2:D2}" of the hours (within the day), minutes and seconds parts.
  static std::string format(platform::TimeSpan span);

  // Derived values of the previous frame (names as the game's components use them).
  int hora1 = 0;
  int minuto1 = 0;
  int segundo1 = 0;
  float atual = 0.0f;
  float somageral = 0.0f;

 private:
  /// The stored value, or nullopt when nothing usable is stored (missing, "0", unparsable or
  /// out of the date range; the last two are logged once per countdown).
  std::optional<std::int64_t> readStored() const;
  void setEndInstant(platform::DateTime utc);
  void writeEnd();

  platform::PrefsStore* prefs_ = nullptr;
  platform::Clock* clock_ = nullptr;
  platform::PrefKey key_;
  std::string keyName_;
  platform::DateTime end_;
  platform::DateTime endUtc_;
  platform::TimeSpan remaining_;
  std::string text_;
  std::int64_t shownSeconds_ = -1;  // whole seconds the text shows (formatted only on change)
  bool hasEnd_ = false;
  mutable bool badTextLogged_ = false;
};

}  // namespace state
