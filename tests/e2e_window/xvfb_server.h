// A private X server for window tests and benchmarks: Xvfb on a display number it picks
// itself (-displayfd), stopped again when the object goes away.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class XvfbServer {
 public:
  /// The Xvfb program, or nothing when it is not installed.
  static std::optional<std::string> program() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
      std::string p = std::string(dir) + "/Xvfb";
      if (access(p.c_str(), X_OK) == 0) return p;
    }
    return std::nullopt;
  }

  /// Starts Xvfb with one screen of the given size. display() is empty when it failed.
  explicit XvfbServer(int width = 1280, int height = 720) {
    auto xvfb = program();
    if (!xvfb) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      // Quiet: Xvfb's start-up chatter is not the test's output.
      if (int devnull = open("/dev/null", O_WRONLY); devnull >= 0) {
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      execl(xvfb->c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
            "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return;
    }
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }

  ~XvfbServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  /// ":N", or empty when the server did not start.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

/// The environment of a window run on `xvfb`: its display, the dummy sound device, and in a
/// sanitized build no leak report (Mesa leaks at unload).
inline std::vector<std::string> windowRunEnv(const XvfbServer& xvfb) {
  std::vector<std::string> env = {"DISPLAY=" + xvfb.display(), "SDL_AUDIODRIVER=dummy"};
#ifdef QUILL_E2E_SANITIZED
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
#endif
  return env;
}

}  // namespace e2e
