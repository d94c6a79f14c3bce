// `quillmoor listing` as a process: it serves on the port it prints, answers a host and a
// finder, refuses bad flags, and stops cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/net/listing_client.h"
#include "quillmoor_process.h"

namespace {

/// The listing server as a child process with its stdout on a pipe.
struct ListingProcess {
  ListingProcess() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      // The timeout ends a server whose test died; it passes SIGTERM on to it.
      execl("/usr/bin/timeout", "timeout", "60", QUILLMOOR_BIN, "listing", "--port", "0",
            "--address", "127.0.0.1", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out = fdopen(fds[0], "r");
  }
  ~ListingProcess() {
    if (pid > 0 && !waited) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (out) fclose(out);
  }
  /// The port from the first line ("listing on port N"), 0 when it did not come.
  int readPort() {
    char line[128] = {0};
    if (!out || !fgets(line, sizeof line, out)) return 0;
    int port = 0;
    return std::sscanf(line, "listing on port %d", &port) == 1 ? port : 0;
  }
  int stop() {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    waited = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid = -1;
  FILE* out = nullptr;
  bool waited = false;
};

}  // namespace

TEST(ListingE2E, ServesHostsToFindersAndStopsOnTerm) {
  ListingProcess listing;
  ASSERT_GT(listing.pid, 0);
  int port = listing.readPort();
  ASSERT_GT(port, 0);
  net::ListingClient host, finder;
  bool registered = false;
  host.onRegistered = [&] { registered = true; };
  ASSERT_TRUE(host.connect("127.0.0.1", static_cast<std::uint16_t>(port)));
  ASSERT_TRUE(finder.connect("127.0.0.1", static_cast<std::uint16_t>(port)));
  host.registerHost({"Quillmoor_coop", "Room Ann  pc", "", 25000, {}});
  std::optional<std::vector<net::listing::ListedHost>> list;
  bool asked = false;
  for (int i = 0; i < 5000 && !list; ++i) {
    host.pump(0);
    finder.pump(0);
    if (registered && !asked) {
      finder.requestHostList("Quillmoor_coop");
      asked = true;
    }
    if (asked) list = finder.pollHostList();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].name, "Room Ann  pc");
  EXPECT_EQ((*list)[0].port, 25000);
  EXPECT_EQ(listing.stop(), 0);
}

TEST(ListingE2E, BadFlagsAreUsageErrors) {
  EXPECT_EQ(e2e::quillmoor({"listing", "--port", "70000"}).status, 2);
  EXPECT_EQ(e2e::quillmoor({"listing", "--expiry", "-1"}).status, 2);
}
