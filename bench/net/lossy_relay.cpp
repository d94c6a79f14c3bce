// The relay's sockets and its loop: receive, maybe drop, hold for the delay, pass on.
#include "lossy_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <queue>
#include <random>

namespace benchnet {

namespace {
// Binds to port 0 so the system chooses one, then reads it back with getsockname. Returns -1 on
// failure and leaves `port` unset.
int openLoopback(std::uint16_t& port) {
  // Non-blocking, because run() reads each socket until recvfrom fails; a blocking one would stall
  // the relay there.
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // Large buffers: a burst of a frame's datagrams must not be lost here, only by choice.
  int size = 8 << 20;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    close(fd);
    return -1;
  }
  port = ntohs(a.sin_port);
  return fd;
}
}  // namespace

LossyRelay::LossyRelay(double loss, int delayMs, std::uint32_t seed)
    : loss_(loss), delayMs_(delayMs), seed_(seed) {}

LossyRelay::~LossyRelay() {
  // The thread must have ended before the descriptors it polls are closed.
  stop();
  for (Path& p : paths_) {
    if (p.clientSide >= 0) close(p.clientSide);
    if (p.serverSide >= 0) close(p.serverSide);
  }
}

// Each client gets its own pair of sockets, so the server sees a distinct source port per client
// and its replies identify the path.
std::uint16_t LossyRelay::addPath(std::uint16_t serverPort) {
  Path p;
  std::uint16_t clientFacing = 0, unused = 0;
  p.clientSide = openLoopback(clientFacing);
  p.serverSide = openLoopback(unused);
  p.serverPort = serverPort;
  if (p.clientSide < 0 || p.serverSide < 0) return 0;
  paths_.push_back(p);
  return clientFacing;
}

void LossyRelay::start() {
  stop_ = false;
  // Sizes the counters to the paths before the thread indexes them; a restart with the same paths
  // keeps its earlier counts.
  if (bytes_.size() != paths_.size()) resetBytes();
  thread_ = std::thread([this] { run(); });
}

void LossyRelay::stop() {
  stop_ = true;
  // After the join the byte counts no longer change. Datagrams still waiting out their delay are
  // discarded with the thread's queue.
  if (thread_.joinable()) thread_.join();
}

void LossyRelay::run() {
  using Clock = std::chrono::steady_clock;
  struct Held {
    Clock::time_point due;
    std::uint64_t order;
    int fd;
    sockaddr_in to;
    std::vector<char> bytes;
    // Datagrams read in one pass share the same due time, so the arrival number keeps them in
    // order.
    bool operator>(const Held& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  std::priority_queue<Held, std::vector<Held>, std::greater<Held>> held;
  std::mt19937 rng(seed_);
  std::uniform_real_distribution<double> chance(0, 1);
  std::vector<pollfd> fds;
  for (Path& p : paths_) {
    // Two entries per path, client side first: entry i belongs to path i / 2, and even entries
    // come from the client.
    fds.push_back({p.clientSide, POLLIN, 0});
    fds.push_back({p.serverSide, POLLIN, 0});
  }
  std::uint64_t order = 0;
  char buf[65536];
  while (!stop_) {
    // The 1 ms timeout lets held datagrams leave and stop() be noticed even when nothing arrives.
    poll(fds.data(), fds.size(), 1);
    const auto now = Clock::now();
    for (std::size_t i = 0; i < fds.size(); ++i) {
      Path& p = paths_[i / 2];
      const bool fromClient = i % 2 == 0;
      while (true) {
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n =
            recvfrom(fds[i].fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) break;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        if (fromClient) {
          // Learned from each client datagram and kept in network byte order, so it is copied back
          // unconverted, unlike serverPort.
          p.clientAddr = from.sin_addr.s_addr;
          p.clientPort = from.sin_port;
          to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
          to.sin_port = htons(p.serverPort);
        } else {
          // Until the client has sent something there is no address to reply to, so the datagram
          // is discarded uncounted.
          if (!p.clientPort) continue;
          to.sin_addr.s_addr = p.clientAddr;
          to.sin_port = p.clientPort;
        }
        // Counted before the loss draw, so these totals include datagrams dropped below.
        Bytes& b = bytes_[i / 2];
        (fromClient ? b.toServer : b.toClient) += static_cast<std::uint64_t>(n);
        (fromClient ? b.datagramsToServer : b.datagramsToClient) += 1;
        // The draw is in [0, 1): a loss of 0 drops nothing and 1 drops everything.
        if (chance(rng) < loss_) {
          dropped_ += 1;
          continue;
        }
        // Leaves by the path's opposite socket, so the receiver sees it come from the address it
        // talks to.
        held.push(Held{now + std::chrono::milliseconds(delayMs_), order++,
                       fromClient ? p.serverSide : p.clientSide, to,
                       std::vector<char>(buf, buf + n)});
      }
    }
    // The earliest due is on top, so the loop can stop at the first one not yet due.
    while (!held.empty() && held.top().due <= Clock::now()) {
      const Held& h = held.top();
      sendto(h.fd, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&h.to),
             sizeof h.to);
      relayed_ += 1;
      held.pop();
    }
  }
}

}  // namespace benchnet
