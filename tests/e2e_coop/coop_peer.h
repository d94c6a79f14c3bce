// One quillmoor process of a co-op test: started in the background with its report going to
// a file, read while it runs, waited for or killed.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/quillmoor_process.h"

extern char** environ;

namespace coop {

/// Longest a peer may take to show a line or to end before the test gives up on it.
inline constexpr double kPatienceSeconds = 30.0;

class Peer {
 public:
  /// Starts `quillmoor args...` with its report in `report`.
  Peer(std::vector<std::string> args, std::string report) : report_(std::move(report)) {
    std::vector<std::string> argv{"timeout", "-k", "5", "90", QUILLMOOR_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, report_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // Its own process group: a kill reaches the game, not only the timeout around it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    if (posix_spawnp(&pid_, "timeout", &files, &attr, raw.data(), environ) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
  }
  ~Peer() {
    if (pid_ > 0 && !status_) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool started() const { return pid_ > 0; }
  /// The report so far.
  std::string out() const {
    std::ifstream in(report_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool has(const std::string& text) const { return out().find(text) != std::string::npos; }
  /// Waits until the report holds `text`; false once the process ended without it or after
  /// the patience ran out.
  bool waitFor(const std::string& text) {
    const auto until = deadline();
    while (std::chrono::steady_clock::now() < until) {
      if (has(text)) return true;
      if (ended()) return has(text);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  /// The text after `prefix` up to the end of its line, once the report has it.
  std::optional<std::string> valueAfter(const std::string& prefix) {
    if (!waitFor(prefix)) return std::nullopt;
    const std::string s = out();
    const std::size_t at = s.find(prefix) + prefix.size();
    return s.substr(at, s.find('\n', at) - at);
  }
  /// Waits for the process to end; its exit status, or -1 (killed, or still running).
  int finish() {
    const auto until = deadline();
    while (std::chrono::steady_clock::now() < until) {
      if (ended()) return *status_;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  /// Ends the process at once, as a crash or a pulled plug would.
  void killHard() {
    if (pid_ > 0 && !ended()) kill(-pid_, SIGKILL);
    finish();
  }

 private:
  static std::chrono::steady_clock::time_point deadline() {
    return std::chrono::steady_clock::now() +
           std::chrono::milliseconds(static_cast<int>(kPatienceSeconds * 1000));
  }
  bool ended() {
    if (status_) return true;
    if (pid_ <= 0) {
      status_ = -1;
      return true;
    }
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
  }
  std::string report_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

/// Script lines that create hero `name` of class `cls` on the menu and start the game.
inline std::string startHero(const std::string& name, int cls) {
  return "at 0.1 call \"Main Menu\" CharacterCreator Open true\n"
         "at 0.15 call \"Main Menu\" CharacterCreator ChooseClass " +
         std::to_string(cls) +
         "\n"
         "at 0.2 call \"Main Menu\" CharacterCreator Accept \"" +
         name +
         "\"\n"
         "at 0.25 call \"Main Menu\" CharacterCreator StartGame\n";
}

}  // namespace coop
