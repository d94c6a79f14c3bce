// One game at a time per save: an advisory lock on a file in the save directory.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

/// Another process holds the save (a game, or `quillmoor prefs set`).
struct SaveInUse : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// An flock on "quillmoor.lock" in the save directory, holding the owner's pid while held.
class SaveLock {
 public:
  /// The lock file's name inside the save directory.
  static constexpr const char* kFileName = "quillmoor.lock";

  /// Takes the lock for writing (waiting up to a second for a reader to finish). Throws
  /// SaveInUse naming the holder's pid, or std::runtime_error when the file cannot be made.
  static std::unique_ptr<SaveLock> acquire(const std::filesystem::path& saveDir);
  /// A shared hold for reading, taken only when the lock file exists and no writer holds it
  /// (it never creates anything). Returns null when a writer holds the save or there is no
  /// lock file; `writerPid` is then the holder's pid (0 when none or unknown).
  static std::unique_ptr<SaveLock> tryShared(const std::filesystem::path& saveDir, long& writerPid);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  SaveLock(int fd, bool writer) : fd_(fd), writer_(writer) {}
  int fd_;
  bool writer_;
};

}  // namespace platform
