// A UDP relay on loopback that stands between each client and the server and delays and
// drops datagrams in both directions: a bad network without root, netem or namespaces.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace benchnet {

class LossyRelay {
 public:
  /// `loss` in [0, 1] per datagram and direction; `delayMs` one way, each direction.
  LossyRelay(double loss, int delayMs, std::uint32_t seed = 7);
  ~LossyRelay();

  /// Opens the sockets of one client's path to the server at 127.0.0.1:`serverPort`;
  /// returns the port the client connects to (0 on failure).
  std::uint16_t addPath(std::uint16_t serverPort);
  /// Starts relaying on a thread of its own (after every path is added).
  void start();
  void stop();

  /// Bytes passed on, by path (in the order added) and direction (call after stop()).
  struct Bytes {
    std::uint64_t toServer = 0, toClient = 0, datagramsToServer = 0, datagramsToClient = 0;
  };
  const std::vector<Bytes>& bytes() const { return bytes_; }
  /// Forgets the counts so far (call before start(), or after stop()).
  void resetBytes() { bytes_.assign(paths_.size(), Bytes{}); }
  std::uint64_t relayed() const { return relayed_; }
  std::uint64_t dropped() const { return dropped_; }

 private:
  struct Path {
    int clientSide = -1, serverSide = -1;
    std::uint32_t clientAddr = 0;
    std::uint16_t clientPort = 0, serverPort = 0;
  };
  void run();

  double loss_;
  int delayMs_;
  std::uint32_t seed_;
  std::vector<Path> paths_;
  std::vector<Bytes> bytes_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> relayed_{0}, dropped_{0};
};

}  // namespace benchnet
