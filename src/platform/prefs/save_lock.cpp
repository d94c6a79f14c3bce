// The save's advisory lock: flock(2) on a small file that also names the holder's pid.
#include "platform/prefs/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace platform {
namespace {

long readPid(int fd) {
  char buf[32] = {};
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  return std::strtol(buf, nullptr, 10);
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::acquire(const std::filesystem::path& saveDir) {
  const std::filesystem::path file = saveDir / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw std::runtime_error("prefs: cannot create the lock file " + file.string() + ": " +
                             std::strerror(errno));
  }
  // A reader (`prefs dump`) holds the lock only for a moment: wait it out.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > deadline) {
      const long pid = readPid(fd);
      ::close(fd);
      throw SaveInUse("the save in " + saveDir.string() + " is in use by another quillmoor" +
                      (pid > 0 ? " (pid " + std::to_string(pid) + ")" : std::string()) +
                      "; one game holds a save at a time");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) != 0 ||
      ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    // The lock itself holds; only the name of its holder is missing.
  }
  return std::unique_ptr<SaveLock>(new SaveLock(fd, true));
}

std::unique_ptr<SaveLock> SaveLock::tryShared(const std::filesystem::path& saveDir,
                                              long& writerPid) {
  writerPid = 0;
  int fd = ::open((saveDir / kFileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  while (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    writerPid = readPid(fd);
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<SaveLock>(new SaveLock(fd, false));
}

SaveLock::~SaveLock() {
  // The file stays (removing a lock file races with the next opener); its pid is cleared.
  if (writer_ && ::ftruncate(fd_, 0) != 0) {
  }
  ::close(fd_);  // releases the lock
}

}  // namespace platform
