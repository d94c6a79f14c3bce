// A tiny tmpfs for full-disk tests, mounted for the scope (needs the right to mount).
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "prefs_test_util.h"

namespace prefs_test {

/// A 200 KB tmpfs mounted on a scratch directory; `why` says why it could not be mounted.
class SmallDisk {
 public:
  SmallDisk() {
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, "size=200k") != 0) {
      why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  std::filesystem::path save() const { return dir_.path() / "save"; }
  /// Fills the disk until at most `leave` bytes are free.
  void fill(std::uintmax_t leave) {
    std::ofstream out(dir_.path() / "filler", std::ios::binary | std::ios::app);
    const std::string chunk(1024, 'f');
    while (std::filesystem::space(dir_.path()).available > leave && out.write(chunk.data(), 1024)) {
      out.flush();
    }
  }
  std::uintmax_t available() const { return std::filesystem::space(dir_.path()).available; }
  void unfill() { std::filesystem::remove(dir_.path() / "filler"); }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace prefs_test
