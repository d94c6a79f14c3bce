// The trusted clock: device time taken once per boot, then advanced by the boot-time clock,
// with the anchor signed and kept in the save so a restart in the same boot continues it.
#include <time.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/log.h"
#include "platform/clock/clock.h"
#include "platform/clock/clock_key.h"
#include "platform/clock/clock_records.h"
#include "platform/prefs/prefs_schema.h"

namespace platform {

/// One anchor of the trusted clock as its file holds it. Named (not file-private) because
/// TrustedClock::Anchor, a class of the header, holds one.
struct AnchorRecord {
  std::string bootId;  // "" = the boot it was written in is unknown
  std::int64_t boottimeNs = 0;
  std::int64_t utcTicks = 0;
  std::int64_t lastTicks = 0;
};

namespace {

constexpr const char* kAnchorHeader = "quillmoor-clock-anchor 2";
constexpr const char* kTrustedHeader = "quillmoor-clock-trusted 1";
/// The plain-text anchor file older versions kept beside the save.
constexpr const char* kOldAnchorFile = "clock-anchor";
/// How far the clock may run ahead of the "last returned" in the save before now() rewrites
/// it, so that a crash followed by a reboot loses little of the never-backwards guarantee.
constexpr std::int64_t kRewriteTicks = 60 * TimeSpan::kTicksPerSecond;

bool parseInt64(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

/// Splits "header\\nkey value\\n..." into values of the given keys, in that order.
bool parseLines(const std::string& text, const char* header,
                std::initializer_list<const char*> keys, std::vector<std::string>& values) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != header) return false;
  values.clear();
  for (const char* k : keys) {
    const std::string key = std::string(k) + " ";
    if (!std::getline(lines, line) || line.rfind(key, 0) != 0) return false;
    values.push_back(line.substr(key.size()));
  }
  return !std::getline(lines, line);
}

bool inCalendar(std::int64_t ticks) {
  return DateTime::utc(ticks).inRange();
}

std::optional<AnchorRecord> parseAnchor(const std::string& text, const char* header) {
  std::vector<std::string> v;
  if (!parseLines(text, header,
                  {"boot_id", "boottime_ns", "anchor_utc_ticks", "last_returned_ticks"}, v))
    return std::nullopt;
  AnchorRecord r;
  r.bootId = v[0] == "-" ? "" : v[0];
  if (v[0].empty() || v[0].find_first_of(" \t\r") != std::string::npos ||
      !parseInt64(v[1], r.boottimeNs) || !parseInt64(v[2], r.utcTicks) ||
      !parseInt64(v[3], r.lastTicks) || r.boottimeNs < 0 || !inCalendar(r.utcTicks) ||
      !inCalendar(r.lastTicks))
    return std::nullopt;
  return r;
}

std::optional<std::int64_t> parseTrusted(const std::string& text) {
  std::vector<std::string> v;
  std::int64_t ticks = 0;
  if (!parseLines(text, kTrustedHeader, {"last_returned_ticks"}, v) || !parseInt64(v[0], ticks) ||
      !inCalendar(ticks))
    return std::nullopt;
  return ticks;
}

std::string readBootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string id;
  if (!(in >> id)) return {};
  return id;
}

std::int64_t readBoottimeNs() {
  struct timespec ts {};
#ifdef CLOCK_BOOTTIME
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
#endif
    clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

std::string iso(std::int64_t ticks) {
  return DateTime::utc(ticks).toIsoString();
}

}  // namespace

struct TrustedClock::Anchor {
  Sources sources;
  std::unique_ptr<ClockRecords> records;
  AnchorRecord record;
  std::int64_t savedLastTicks = 0;  // record.lastTicks as the save has it
  bool writeFailureLogged = false;
};

/// Writes the anchor and the last trusted time as one durable transaction.
void TrustedClock::writeAnchor(Anchor& a) {
  const AnchorRecord& r = a.record;
  std::string anchor = std::string(kAnchorHeader) + "\n";
  anchor += "boot_id " + (r.bootId.empty() ? std::string("-") : r.bootId) + "\n";
  anchor += "boottime_ns " + std::to_string(r.boottimeNs) + "\n";
  anchor += "anchor_utc_ticks " + std::to_string(r.utcTicks) + "\n";
  anchor += "last_returned_ticks " + std::to_string(r.lastTicks) + "\n";
  std::string trusted = std::string(kTrustedHeader) + "\n";
  trusted += "last_returned_ticks " + std::to_string(r.lastTicks) + "\n";

  std::string error;
  const bool ok = a.records->write({{"anchor", anchor}, {"trusted", trusted}}, error);
  // Failure or not, the next attempt waits for the next pause or minute, not the next frame.
  a.savedLastTicks = r.lastTicks;
  if (ok) {
    a.writeFailureLogged = false;
  } else if (!a.writeFailureLogged) {
    engine::log("trusted clock: cannot write its records to the save: " + error);
    a.writeFailureLogged = true;
  }
}

TrustedClock::Sources TrustedClock::Sources::device() {
  return {readBootId, readBoottimeNs, [] { return SystemClock().nowUtc(); }, {}};
}

TrustedClock::TrustedClock(std::filesystem::path saveDir)
    : TrustedClock(std::move(saveDir), Sources::device()) {}

TrustedClock::~TrustedClock() = default;

TrustedClock::TrustedClock(std::filesystem::path saveDir, Sources sources)
    : anchor_(std::make_shared<Anchor>()) {
  Anchor& a = *anchor_;
  a.sources = std::move(sources);
  const std::filesystem::path keyDir =
      a.sources.keyDir.empty() ? defaultClockKeyDir() : a.sources.keyDir;
  a.records = std::make_unique<ClockRecords>(saveDir / prefs_schema::kFileName,
                                             loadOrCreateClockKey(keyDir));
  const std::string boot = a.sources.bootId();
  const std::int64_t boottime = a.sources.boottimeNs();
  const std::int64_t device = a.sources.deviceUtc().asUtc().ticks;

  std::map<std::string, ClockRecord> stored;
  std::string error;
  if (!a.records->readAll(stored, error)) {
    throw std::runtime_error("trusted clock: cannot read its records from the save: " + error);
  }
  std::optional<AnchorRecord> anchor;
  std::string anchorProblem = "no anchor in the save";
  if (auto it = stored.find("anchor"); it != stored.end()) {
    anchor = parseAnchor(it->second.body, kAnchorHeader);
    if (!it->second.verified) {
      anchor.reset();
      anchorProblem = "the anchor fails its check";
    } else if (!anchor) {
      anchorProblem = "the anchor cannot be read";
    }
  }
  std::optional<std::int64_t> trusted;
  if (auto it = stored.find("trusted"); it != stored.end() && it->second.verified) {
    trusted = parseTrusted(it->second.body);
  }

  std::int64_t start = device;
  std::string line;
  if (anchor && !boot.empty() && anchor->bootId == boot && boottime >= anchor->boottimeNs) {
    a.record = *anchor;  // same boot: the anchor still holds
    a.savedLastTicks = anchor->lastTicks;
    return;
  }
  if (anchor && !boot.empty() && anchor->bootId == boot) {
    // This boot cannot have reached that boot-time yet: the anchor was not made here.
    start = anchor->lastTicks;
    line =
        "the anchor claims a boot time later than this machine's; no time granted, resuming "
        "from the last trusted time " +
        iso(start);
  } else if (anchor) {
    // New boot: take the device clock, but never go back before the last time returned.
    start = std::max(device, anchor->lastTicks);
    line =
        "new boot; anchored to the device clock at " + iso(start) +
        (anchor->lastTicks > device ? " (the device clock is behind the last time returned)" : "");
  } else if (trusted) {
    start = *trusted;
    line = anchorProblem + "; no time granted, resuming from the last trusted time " + iso(start);
  } else if (!stored.empty()) {
    // Records that cannot be checked (another install's key, or edited): they may only hold
    // the clock back, never move it on.
    start = device;
    for (const auto& [name, r] : stored) {
      if (auto t = parseTrusted(r.body)) start = std::min(start, *t);
      if (auto an = parseAnchor(r.body, kAnchorHeader)) start = std::min(start, an->lastTicks);
    }
    line = "no record in the save passes its check; no time granted, starting at " + iso(start);
  } else {
    // Nothing recorded: a new save, or one made before the clock kept its records there.
    // An old plain-text anchor file is not taken over: anyone could have written it.
    line = "no anchor yet; anchored to the device clock at " + iso(start);
  }
  a.record = {boot, boottime, start, start};
  engine::log("trusted clock: " + line);
  writeAnchor(a);
  if (!a.writeFailureLogged) {
    std::error_code ec;
    std::filesystem::remove(saveDir / kOldAnchorFile, ec);  // replaced by the save's records
    std::filesystem::remove(saveDir / (std::string(kOldAnchorFile) + ".tmp"), ec);
  }
}

DateTime TrustedClock::nowUtc() {
  Anchor& a = *anchor_;
  AnchorRecord& r = a.record;
  const std::int64_t boottime = a.sources.boottimeNs();
  if (boottime < r.boottimeNs) {
    // The boot-time clock cannot run backwards within a boot; start again from the last
    // value rather than trust anything else.
    r.boottimeNs = boottime;
    r.utcTicks = r.lastTicks;
  }
  const std::int64_t elapsed = (boottime - r.boottimeNs) / 100;
  std::int64_t t = DateTime::clampToCalendar(saturatingAdd(r.utcTicks, elapsed));
  t = std::max(t, r.lastTicks);
  r.lastTicks = t;
  if (t - a.savedLastTicks > kRewriteTicks) writeAnchor(a);
  return DateTime::utc(t);
}

DateTime TrustedClock::now() {
  return nowUtc().toLocal();
}

void TrustedClock::save() {
  nowUtc();  // the save records the latest time handed out
  writeAnchor(*anchor_);
}

}  // namespace platform
