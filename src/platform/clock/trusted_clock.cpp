// The trusted clock: device time taken once per boot, then advanced by the boot-time clock,
// with the anchor kept in the save directory so a restart in the same boot continues it.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/log.h"
#include "platform/clock/clock.h"

namespace platform {

namespace {

constexpr const char* kHeader = "quillmoor-clock-anchor 1";
/// How far the clock may run ahead of the "last returned" in the file before now() rewrites
/// it, so that a crash followed by a reboot loses little of the never-backwards guarantee.
constexpr std::int64_t kRewriteTicks = 60 * TimeSpan::kTicksPerSecond;

struct AnchorRecord {
  std::string bootId;  // "" = the boot it was written in is unknown
  std::int64_t boottimeNs = 0;
  std::int64_t utcTicks = 0;
  std::int64_t lastTicks = 0;
};

enum class ReadStatus { Ok, Missing, Garbled };

bool parseInt64(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

ReadStatus readAnchor(const std::filesystem::path& file, AnchorRecord& out, std::string& problem) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return ReadStatus::Missing;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = "cannot be opened";
    return ReadStatus::Garbled;
  }
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (!in.eof()) {
    problem = "too long";
    return ReadStatus::Garbled;
  }

  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) {
    problem = "unknown header";
    return ReadStatus::Garbled;
  }
  const char* keys[] = {"boot_id", "boottime_ns", "anchor_utc_ticks", "last_returned_ticks"};
  std::string values[4];
  for (int i = 0; i < 4; ++i) {
    std::string key = keys[i];
    if (!std::getline(lines, line) || line.rfind(key + " ", 0) != 0) {
      problem = "missing " + key;
      return ReadStatus::Garbled;
    }
    values[i] = line.substr(key.size() + 1);
  }
  AnchorRecord r;
  r.bootId = values[0] == "-" ? "" : values[0];
  if (values[0].empty() || values[0].find_first_of(" \t\r") != std::string::npos ||
      !parseInt64(values[1], r.boottimeNs) || !parseInt64(values[2], r.utcTicks) ||
      !parseInt64(values[3], r.lastTicks) || r.boottimeNs < 0 ||
      !DateTime::utc(r.utcTicks).inRange() || !DateTime::utc(r.lastTicks).inRange()) {
    problem = "bad value";
    return ReadStatus::Garbled;
  }
  out = r;
  return ReadStatus::Ok;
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

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

DateTime asUtc(DateTime time) {
  return time.kind == DateTimeKind::Local ? time.toUtc() : DateTime::utc(time.ticks);
}

}  // namespace

struct TrustedClock::Anchor {
  Sources sources;
  AnchorRecord record;
  std::int64_t savedLastTicks = 0;  // record.lastTicks as the file has it
  bool writeFailureLogged = false;
};

/// Writes a temporary file and renames it over the anchor: a crash leaves the old or the new
/// anchor, never half of one. `durable` also waits until the file is on the device.
void TrustedClock::writeAnchor(const std::filesystem::path& file, Anchor& a, bool durable) {
  const AnchorRecord& r = a.record;
  std::string text = std::string(kHeader) + "\n";
  text += "boot_id " + (r.bootId.empty() ? std::string("-") : r.bootId) + "\n";
  text += "boottime_ns " + std::to_string(r.boottimeNs) + "\n";
  text += "anchor_utc_ticks " + std::to_string(r.utcTicks) + "\n";
  text += "last_returned_ticks " + std::to_string(r.lastTicks) + "\n";

  std::error_code dirError;
  std::filesystem::create_directories(file.parent_path(), dirError);
  const std::string tmp = file.string() + ".tmp";
  int error = 0;
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = errno;
  } else {
    if (!writeAll(fd, text) || (durable && ::fsync(fd) != 0)) error = errno ? errno : EIO;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(tmp.c_str(), file.c_str()) != 0) error = errno;
    if (error) ::unlink(tmp.c_str());
  }
  // Failure or not, the next attempt waits for the next pause or minute, not the next frame.
  a.savedLastTicks = r.lastTicks;
  if (!error) {
    a.writeFailureLogged = false;
    return;
  }
  if (!a.writeFailureLogged) {
    engine::log("trusted clock: cannot write " + file.string() + ": " + std::strerror(error));
    a.writeFailureLogged = true;
  }
}

TrustedClock::Sources TrustedClock::Sources::device() {
  return {readBootId, readBoottimeNs, [] { return SystemClock().nowUtc(); }};
}

TrustedClock::TrustedClock(std::filesystem::path saveDir)
    : TrustedClock(std::move(saveDir), Sources::device()) {}

TrustedClock::TrustedClock(std::filesystem::path saveDir, Sources sources)
    : file_(std::move(saveDir) / "clock-anchor"), anchor_(std::make_shared<Anchor>()) {
  Anchor& a = *anchor_;
  a.sources = std::move(sources);
  const std::string boot = a.sources.bootId();
  const std::int64_t boottime = a.sources.boottimeNs();

  AnchorRecord stored;
  std::string problem;
  const ReadStatus status = readAnchor(file_, stored, problem);
  if (status == ReadStatus::Ok && !boot.empty() && stored.bootId == boot &&
      boottime >= stored.boottimeNs) {
    a.record = stored;  // same boot: the anchor still holds
    a.savedLastTicks = stored.lastTicks;
    return;
  }

  // New boot, or no usable anchor: take the device clock, but never go back before the last
  // time this clock returned.
  const std::int64_t device = asUtc(a.sources.deviceUtc()).ticks;
  const std::int64_t floor = status == ReadStatus::Ok ? stored.lastTicks : 0;
  const std::int64_t start = std::max(device, floor);
  a.record = {boot, boottime, start, start};

  std::string why;
  switch (status) {
    case ReadStatus::Missing:
      why = "no anchor yet";
      break;
    case ReadStatus::Garbled:
      why = "anchor file unreadable (" + problem + ")";
      break;
    case ReadStatus::Ok:
      why = "new boot";
      break;
  }
  engine::log("trusted clock: " + why + "; anchored to the device clock at " +
              DateTime::utc(start).toIsoString() +
              (floor > device ? " (the device clock is behind the last time returned)" : ""));
  writeAnchor(file_, a, /*durable=*/true);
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
  std::int64_t t = std::min(r.utcTicks + elapsed, DateTime::kMaxTicks);
  t = std::max(t, r.lastTicks);
  r.lastTicks = t;
  if (t - a.savedLastTicks > kRewriteTicks) writeAnchor(file_, a, /*durable=*/false);
  return DateTime::utc(t);
}

DateTime TrustedClock::now() {
  return nowUtc().toLocal();
}

void TrustedClock::save() {
  nowUtc();  // the file records the latest time handed out
  writeAnchor(file_, *anchor_, /*durable=*/true);
}

}  // namespace platform
