// A writer killed mid-game leaves a save that holds some committed frame whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/log.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_crash_frame.h"
#include "prefs_test_util.h"

using platform::PrefsStore;
using prefs_test::TempDir;

namespace {

/// The crash helper running on a save; killed with SIGKILL on request or at destruction.
class Child {
 public:
  explicit Child(const std::filesystem::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(PREFS_CRASH_CHILD, PREFS_CRASH_CHILD, dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~Child() {
    kill9();
    if (out_) fclose(out_);
  }

  /// The next line the child printed, or "" when it ended.
  std::string line() {
    char buf[256];
    if (!fgets(buf, sizeof buf, out_)) return {};
    std::string s(buf);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }

  /// Kills the child with SIGKILL and reaps it; true when SIGKILL is what ended it.
  bool kill9() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};

/// The number in a line "<word> N", or -1.
int numberIn(const std::string& line, const std::string& word) {
  if (line.rfind(word + " ", 0) != 0) return -1;
  return std::stoi(line.substr(word.size() + 1));
}

}  // namespace

TEST(PrefsCrash, AKilledWriterLeavesAWholeCommittedFrame) {
  TempDir dir;
  int durable = 0;  // the newest frame known to be committed
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    int killedAfter = 0;
    {
      Child child(dir.path());
      const int committed = numberIn(child.line(), "committed");
      ASSERT_GT(committed, durable) << "the helper continues from the saved frame";
      durable = committed;
      // Let it run for a while at full speed (the writer is busy), then pull the plug.
      const int runFor = 100 + 150 * round;
      for (std::string l = child.line(); numberIn(l, "frame") < committed + runFor;
           l = child.line()) {
        ASSERT_FALSE(l.empty()) << "the helper stopped on its own";
        killedAfter = numberIn(l, "frame");
      }
      ASSERT_TRUE(child.kill9());
    }

    {
      prefs_test::RawDb raw(dir.file());
      EXPECT_EQ(raw.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    engine::LogCapture log;
    auto s = PrefsStore::open(dir.path());
    for (const auto& line : log.lines()) ADD_FAILURE() << "unexpected log line: " << line;
    EXPECT_TRUE(prefs_test::filesContaining(dir.path(), ".damaged-").empty());

    prefs_crash::FrameKeys keys(*s);
    const int frame = s->getInt(keys.frame);
    EXPECT_GE(frame, durable);
    EXPECT_EQ(prefs_crash::inconsistency(*s, keys), "")
        << "at frame " << frame << ", killed after frame " << killedAfter;
    durable = frame;
  }
}
