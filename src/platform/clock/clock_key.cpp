// The clock key file: random bytes made once per install, read on every start.
#include "platform/clock/clock_key.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/log.h"

namespace platform {
namespace {

// Keeps a random key on disk as lowercase hex and hands it back as raw bytes. Loading creates the
// file when it is absent, then reads the key back from disk instead of using the bytes just
// generated, so processes that race to create it agree on one key. Failures surface as
// std::runtime_error.
constexpr std::size_t kKeyBytes = 32;

std::string hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // Unsigned, so that 0xAF gives indexes 10 and 15 ("af"); a negative char would index outside the
  // table.
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

/// The key a file's text holds, or "" when it holds none.
std::string parseKey(const std::string& text) {
  std::string digits = text;
  while (!digits.empty() && (digits.back() == '\n' || digits.back() == '\r')) digits.pop_back();
  if (digits.size() != 2 * kKeyBytes) return {};
  std::string key;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    auto nibble = [](char c) {
      // Uppercase digits give -1, which rejects the whole text.
      return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    int hi = nibble(digits[i]), lo = nibble(digits[i + 1]);
    if (hi < 0 || lo < 0) return {};
    key += static_cast<char>(hi * 16 + lo);
  }
  return key;
}

std::string randomBytes() {
  std::string bytes(kKeyBytes, '\0');
  std::size_t done = 0;
  // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
  // continues from what is already filled.
  while (done < bytes.size()) {
    ssize_t n = getrandom(bytes.data() + done, bytes.size() - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("trusted clock: no random bytes for the clock key");
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

// The message uses errno, so it must still hold the failed call's value here.
[[noreturn]] void fail(const std::filesystem::path& file, const std::string& doing) {
  throw std::runtime_error("trusted clock: cannot " + doing + " the clock key " + file.string() +
                           ": " + std::strerror(errno));
}

/// Writes a new key to a temporary file and links it in place; `replace` renames it over an
/// existing file instead. Another process that made one first wins (its key is read back).
void writeKey(const std::filesystem::path& file, bool replace) {
  // The process id keeps processes writing at the same time off each other's temporary file.
  const std::string tmp = file.string() + ".tmp-" + std::to_string(::getpid());
  const std::string text = hex(randomBytes()) + "\n";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) fail(file, "create");
  // A short write counts as failure, and the data is synced before the final name can point to it.
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
  ::close(fd);
  if (ok) {
    if (replace) {
      ok = ::rename(tmp.c_str(), file.c_str()) == 0;
    } else {
      // Unlike rename, link refuses an existing name, so a key already there survives; EEXIST is
      // success because the caller reads that file next.
      ok = ::link(tmp.c_str(), file.c_str()) == 0 || errno == EEXIST;
    }
  }
  // unlink may change errno, which fail() reports.
  const int error = errno;
  ::unlink(tmp.c_str());
  errno = error;
  if (!ok) fail(file, "write");
}

}  // namespace

std::filesystem::path defaultClockKeyDir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative value is ignored and HOME is tried next.
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "quillmoor";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::filesystem::path(home) / ".config/quillmoor";
  return std::filesystem::path(".config/quillmoor");
}

std::string loadOrCreateClockKey(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "clock.key";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
  }
  // The second round reads back the key that replaced an unusable one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!std::filesystem::exists(file, ec)) {
      writeKey(file, /*replace=*/false);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file, "read");
    std::string text(200, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string key = parseKey(text);
    if (!key.empty()) return key;
    engine::log("trusted clock: the clock key " + file.string() +
                " holds no key; making a new one (the save's clock records cannot be checked)");
    writeKey(file, /*replace=*/true);
  }
  throw std::runtime_error("trusted clock: the clock key " + file.string() + " cannot be made");
}

}  // namespace platform
