// What co-op play costs the network and whether peers stay in step, on the real networking
// service over loopback with a model of the adventure's per-frame calls (see
// coop_traffic_model.h).
//   bench_net traffic [--seconds S] [--monsters M] [--peers 2|8|33]
//                                        bytes per second per client and host with 2, 8 and
//                                        33 peers, ten monsters, 60 frames a second
//   bench_net soak [--minutes M] [--loss L] [--delay-ms D]
//                                        8 peers through a lossy, slow relay (default 0.5 min,
//                                        5 % loss and 100 ms each way): HP and level agreement
//                                        at checkpoints, resident memory over time
//   bench_net relay --server-port P --paths N [--warmup W] [--seconds S]
//                                        a counting relay for real `quillmoor` processes:
//                                        prints the ports to join, then bytes per second per
//                                        client after the warm-up
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "coop_traffic_model.h"
#include "lossy_relay.h"
#include "platform/net/call_table.h"
#include "platform/net/wire.h"

using namespace benchnet;
using Clock = std::chrono::steady_clock;

namespace {

// Runs one of three modes picked by the first argument. The traffic and soak modes drive a
// CoopModel frame by frame on a simulated clock, while a Pacer holds those frames to wall time.
// Traffic compares the services' counters before and after a counted stretch; soak puts a
// LossyRelay between the clients and the server and pauses at checkpoints until the peers agree.
// The relay mode has no model and just counts the bytes that other processes send through it. The
// exit code is 0 on success, 1 when a session or path cannot be opened, and 2 for a failed soak or
// an unknown mode.
constexpr double kFps = 60.0;
constexpr double kDt = 1.0 / kFps;
/// UDP and IPv4 headers, which ENet's byte counts leave out.
constexpr double kUdpIpBytes = 28;

// The second field of statm is the resident size in pages, hence the page size factor: 25,600
// pages of 4,096 bytes give 100 MiB. If the file cannot be read the result is 0.
double rssMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

/// Paces frames to 60 a second of wall time (frames that run late are not made up).
class Pacer {
 public:
  void wait() {
    // The deadline moves on from the previous deadline, not from the present time, so small
    // oversleeps do not add up. A frame that ends 5 ms past its deadline resets the schedule to
    // now, so no burst of short frames follows.
    next_ += std::chrono::microseconds(16667);
    auto now = Clock::now();
    if (next_ > now)
      std::this_thread::sleep_until(next_);
    else
      next_ = now;
  }

 private:
  Clock::time_point next_ = Clock::now();
};

// Encodes a sample call and returns its length without sending anything. The header fields are the
// same for each call measured, so the sizes differ by name and arguments alone.
std::size_t callBytes(const char* name, net::Args args) {
  net::CallMsg m;
  m.origin = 1;
  m.target = net::Target::All;
  m.levelPrefix = 3;
  m.view = net::firstViewOf(1);
  m.name = name;
  m.args = std::move(args);
  return net::encode(m).size();
}

// The client fields are means over the clients, except clientDownMax, which is the busiest single
// client. The host fields belong to one peer, so hostUp is its upload to the clients taken
// together.
struct Traffic {
  double clientDown = 0, clientDownMax = 0, clientUp = 0;  ///< ENet bytes per second
  double clientDownWire = 0;                               ///< with UDP/IP headers
  double hostUp = 0, hostDown = 0, hostUpWire = 0;
  double fps = 0;
};

// Plays one session from start to finish and returns its average rates. A model that does not
// start ends the process with code 1, so a caller never sees a half-filled result. The clock runs
// on from the settling frames into the counted ones, so the model sees no jump in time.
Traffic measure(int peers, int monsters, double seconds, bool everyFrame) {
  ModelOptions o;
  o.peers = peers;
  o.monsters = monsters;
  o.stateEveryFrame = everyFrame;
  CoopModel model(o);
  if (!model.start()) std::exit(1);
  Pacer pacer;
  double now = 0;
  // A second to settle (the joins' buffered replay and acknowledgements), then the count.
  for (int i = 0; i < 60; ++i, now += kDt) {
    model.frame(now, kDt, false);
    pacer.wait();
  }
  // The counters already hold the traffic of the joins and the settling second, so this copy is
  // subtracted from the later readings.
  std::vector<net::NetTraffic> before;
  for (auto& p : model.peers()) before.push_back(p->service.traffic());
  const int frames = static_cast<int>(seconds * kFps);
  auto wallStart = Clock::now();
  for (int i = 0; i < frames; ++i, now += kDt) {
    model.frame(now, kDt, false);
    pacer.wait();
  }
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  // Rates per game second: bytes over frames at 60 a second.
  const double game = frames / kFps;
  Traffic t;
  t.fps = frames / wall;
  for (std::size_t i = 0; i < model.peers().size(); ++i) {
    const net::NetTraffic& a = before[i];
    const net::NetTraffic& b = model.peers()[i]->service.traffic();
    const double down = static_cast<double>(b.receivedBytes - a.receivedBytes) / game;
    const double up = static_cast<double>(b.sentBytes - a.sentBytes) / game;
    // The header cost depends on the number of datagrams, not on their size: 60 datagrams a second
    // add 60 x 28 = 1,680 bytes a second.
    const double downWire =
        down + kUdpIpBytes * static_cast<double>(b.receivedDatagrams - a.receivedDatagrams) / game;
    const double upWire =
        up + kUdpIpBytes * static_cast<double>(b.sentDatagrams - a.sentDatagrams) / game;
    // Index 0 is the host, which is kept out of the client means. Each later peer adds its share
    // to the mean, a seventh each in a session of 8.
    if (i == 0) {
      t.hostUp = up;
      t.hostDown = down;
      t.hostUpWire = upWire;
      continue;
    }
    const double clients = static_cast<double>(peers - 1);
    t.clientDown += down / clients;
    t.clientUp += up / clients;
    t.clientDownWire += downWire / clients;
    t.clientDownMax = std::max(t.clientDownMax, down);
  }
  return t;
}

// Prints the call sizes, then one row per sending mode and peer count, each from its own session.
// An onlyPeers of 0 runs all three counts; another value picks the matching count. The target is
// printed for the reader and does not affect the return value.
int traffic(double seconds, int monsters, int onlyPeers) {
  // What one call costs in the co-op wire format (before ENet's own few bytes per command).
  const std::size_t mtpr =
      callBytes("MoveToPositionRotation", {glm::vec3(1), glm::quat(1, 0, 0, 0), 1.0f, 3.5f});
  const std::size_t inv = callBytes("InventoryUpdate", {wornItemsText()});
  const std::size_t mtp = callBytes("MoveToPosition", {glm::vec3(1), 1.0f});
  const std::size_t su = callBytes("StateUpdate", {1, 2, 3, 4, 5, 6, 7, 8, 9});
  const std::size_t lvl = callBytes("GetCurrentGameLevel", {std::string("adventure_field"), 3});
  std::printf(
      "call sizes (co-op message bytes): MoveToPositionRotation %zu, InventoryUpdate %zu, "
      "MoveToPosition %zu, StateUpdate %zu, GetCurrentGameLevel %zu\n",
      mtpr, inv, mtp, su, lvl);
  std::printf(
      "per frame a client receives (peers - 1) x (MoveToPositionRotation + "
      "InventoryUpdate) + monsters x MoveToPosition + (peers + monsters) x StateUpdate + 1 x "
      "GetCurrentGameLevel; %d monsters, 60 frames a second, %g s counted per run\n\n",
      monsters, seconds);
  std::printf("%-22s %5s %12s %12s %12s %12s %12s %12s %8s\n", "mode", "peers", "client down",
              "+UDP/IP", "client up", "host up", "+UDP/IP", "host up/cl", "fps");
  double hostUp2 = 0;
  for (bool everyFrame : {true, false}) {
    for (int peers : {2, 8, 33}) {
      if (onlyPeers && peers != onlyPeers) continue;
      Traffic t = measure(peers, monsters, seconds, everyFrame);
      const std::size_t m = static_cast<std::size_t>(monsters);
      // The payload one client should receive, to compare with the measured rate. With 8 peers and
      // 10 monsters that is 7 movement and 7 inventory calls, 10 monster moves, 18 state updates
      // and one level call, times 60. The on-change mode leaves out the inventory and state terms,
      // since those calls no longer go out with each frame.
      const double model =
          static_cast<double>((peers - 1) * (mtpr + (everyFrame ? inv : 0)) + m * mtp +
                              (everyFrame ? (peers + m) * su : 0) + lvl) *
          kFps;
      std::printf("%-22s %5d %9.1f kB %9.1f kB %9.1f kB %9.1f kB %9.1f kB %9.1f kB %8.1f\n",
                  everyFrame ? "every frame (game)" : "on change (what-if)", peers,
                  t.clientDown / 1000, t.clientDownWire / 1000, t.clientUp / 1000, t.hostUp / 1000,
                  t.hostUpWire / 1000, t.hostUp / (peers - 1) / 1000, t.fps);
      std::printf("%-22s %5s   model payload down %.1f kB/s; busiest client %.1f kB/s\n", "", "",
                  model / 1000, t.clientDownMax / 1000);
      // The 2-peer run comes first in each mode and sets the base for the larger ones. When
      // --peers skips it, the base stays 0 and no ratio is printed.
      if (peers == 2) hostUp2 = t.hostUp;
      // For 8 peers a ratio near 7 means the host's upload grows with the number of clients, and
      // one near 49 means it grows with the square.
      if (peers > 2 && hostUp2 > 0)
        std::printf("%-22s %5s   ratio host up vs 2 peers %.2f (clients x%d, clients^2 x%d)\n", "",
                    "", t.hostUp / hostUp2, peers - 1, (peers - 1) * (peers - 1));
    }
  }
  std::printf("\ntarget: client down <= 10 kB/s; host upload linear in the peer count\n");
  return 0;
}

// Returns 0 if the peers agreed at each checkpoint with no disconnects and no unexpected drops, 1
// if the session did not start, and 2 otherwise. Runs of five minutes or more use wider spacing,
// with checks every 30 s and levels every 60 s instead of 10 s for both.
int soak(double minutes, double loss, int delayMs) {
  const int peers = 8;
  const bool longRun = minutes >= 5;
  const double checkEvery = longRun ? 30 : 10;
  ModelOptions o;
  o.peers = peers;
  o.eventful = true;
  o.levelEvery = longRun ? 60 : 10;
  o.seed = 11;
  CoopModel model(o);
  LossyRelay relay(loss, delayMs);
  std::vector<std::uint16_t> ports;
  // The server's port is known only once it listens: the relay's paths open in the route.
  bool relayOk = true;
  // The callback receives the server's port and returns the address the client should dial, which
  // is a fresh relay path. The relay starts once the seventh and last path exists. A path that
  // fails to open gives port 0, which is noted in relayOk and tested after start() returns,
  // because the operands of || run left to right.
  if (!model.start([&](int, std::uint16_t serverPort) {
        std::uint16_t p = relay.addPath(serverPort);
        relayOk = relayOk && p != 0;
        ports.push_back(p);
        if (ports.size() == static_cast<std::size_t>(peers - 1)) relay.start();
        return std::pair<std::string, std::uint16_t>{"127.0.0.1", p};
      }) ||
      !relayOk) {
    std::fprintf(stderr, "bench_net: the session did not start through the relay\n");
    return 1;
  }
  std::printf(
      "soak: %d peers, %.1f min, loss %.0f %% and %d ms each way, levels every %g s, "
      "checks every %g s\n",
      peers, minutes, loss * 100, delayMs, o.levelEvery, checkEvery);
  std::printf("%8s %6s %8s %7s %7s %11s %9s %9s %9s %10s\n", "time s", "desync", "settle s",
              "levels", "deaths", "prefix-drop", "gone-drop", "bad-drop", "RSS MiB", "relay lost");
  Pacer pacer;
  double now = 0, nextCheck = checkEvery, firstRss = 0, lastRss = 0, maxRss = 0, maxSettle = 0;
  int checks = 0, desyncChecks = 0;
  std::uint64_t totalBad = 0;
  const double end = minutes * 60;
  auto wallStart = Clock::now();
  std::uint64_t framesRun = 0;
  while (now < end) {
    model.frame(now, kDt, true);
    now += kDt;
    ++framesRun;
    pacer.wait();
    if (now < nextCheck) continue;
    // Checkpoints keep a fixed spacing on the simulated clock, and settling uses up part of it: a
    // check at 10 s that needs 2 s to agree leaves 8 s of eventful play before the one at 20 s.
    nextCheck += checkEvery;
    // The server stops changing HP and levels while the per-frame calls go on; in step means
    // every client then agrees within a few round trips.
    double settle = 0;
    std::string why;
    int off = 0;
    // Stops at the first frame on which no client is out of step, so agreement on the very first
    // frame counts as 0 s. After 10 s it gives up, and off keeps the last count of peers that
    // disagree, which marks the check as failed.
    for (; settle < 10; settle += kDt, now += kDt) {
      model.frame(now, kDt, false);
      ++framesRun;
      pacer.wait();
      off = model.desynced(&why);
      if (off == 0) break;
    }
    ++checks;
    if (off) ++desyncChecks;
    maxSettle = std::max(maxSettle, settle);
    // Calls in flight when a level changes or a monster dies are dropped by design (an old
    // prefix, a destroyed object); anything else would be a fault.
    std::uint64_t prefixDrops = 0, goneDrops = 0, otherDrops = 0;
    // Each service keeps its drops by peer id, so a total needs both loops. The sums start from
    // zero at each checkpoint and are read afresh from the services.
    for (auto& p : model.peers()) {
      for (net::PeerId id = 0; id <= static_cast<net::PeerId>(peers); ++id) {
        const net::DropStats& d = p->service.drops(id);
        for (const auto& [kind, n] : d.byKind) {
          if (kind == net::describe(net::CallError::WrongPrefix))
            prefixDrops += n;
          else if (kind == net::describe(net::CallError::UnknownObject))
            goneDrops += n;
          else
            otherDrops += n;
        }
      }
    }
    lastRss = rssMiB();
    // The baseline is taken at the first check, when the session is already up, so the memory
    // needed for setting it up does not look like growth in the last/first ratio.
    if (checks == 1) firstRss = lastRss;
    maxRss = std::max(maxRss, lastRss);
    // Assigned, not added, because the sums above were rebuilt from the services' counters. The
    // value from the last checkpoint decides the exit code.
    totalBad = otherDrops;
    std::printf(
        "%8.0f %6d %8.2f %7llu %7llu %11llu %9llu %9llu %9.1f %10llu%s%s\n", now, off, settle,
        static_cast<unsigned long long>(model.levelChanges()),
        static_cast<unsigned long long>(model.deaths()),
        static_cast<unsigned long long>(prefixDrops), static_cast<unsigned long long>(goneDrops),
        static_cast<unsigned long long>(otherDrops), lastRss,
        static_cast<unsigned long long>(relay.dropped()), off ? "  " : "", off ? why.c_str() : "");
    // How each client's link fares, from the server's side and from the client's.
    for (std::size_t i = 1; i < model.peers().size(); ++i) {
      // A client's index in peers() also serves as its peer id on the server. The link is read
      // from both ends, and if either end has no statistics the client is reported as not
      // connected.
      auto down = model.server().service.linkStats(static_cast<net::PeerId>(i));
      auto up = model.peers()[i]->service.linkStats(net::kServerPeer);
      if (!down || !up) {
        std::printf("         client %zu: not connected\n", i);
        continue;
      }
      std::printf(
          "         client %zu: rtt %u±%u ms, throttle %u/32, loss %.3f, in transit "
          "%zu B, queued %zu | up: rtt %u ms, queued %zu, waiting %zu B\n",
          i, down->roundTripMs, down->roundTripVarianceMs, down->throttle, down->loss,
          down->inTransitBytes, down->outgoing, up->roundTripMs, up->outgoing, up->waitingBytes);
    }
    // Output to a pipe or a file is block-buffered, so without the flush the progress of a long
    // soak would show up late.
    std::fflush(stdout);
  }
  relay.stop();
  int disconnects = 0;
  for (auto& p : model.peers()) disconnects += p->disconnects;
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  std::printf(
      "\nchecks %d, out of step %d, slowest agreement %.2f s, disconnects %d, "
      "connections at the end %d of %d\n",
      checks, desyncChecks, maxSettle, disconnects, model.server().service.connectionCount(),
      peers - 1);
  std::printf("RSS first check %.1f MiB, last %.1f MiB, highest %.1f MiB, last/first %.3f\n",
              firstRss, lastRss, maxRss, firstRss > 0 ? lastRss / firstRss : 0.0);
  std::printf(
      "frames %llu in %.0f s wall (%.1f a second); relay passed %llu datagrams, "
      "dropped %llu (%.2f %%)\n",
      static_cast<unsigned long long>(framesRun), wall, framesRun / wall,
      static_cast<unsigned long long>(relay.relayed()),
      static_cast<unsigned long long>(relay.dropped()),
      100.0 * relay.dropped() / std::max<double>(1, relay.relayed() + relay.dropped()));
  // One failed checkpoint, one disconnect or one unexpected drop is enough to fail the run. Memory
  // use and settling time are reported but not judged.
  return desyncChecks == 0 && disconnects == 0 && totalBad == 0 ? 0 : 2;
}

// Opens one path per client with no loss or delay, prints the ports, and measures after the
// warm-up. Returns 1 as soon as a path cannot be opened.
int countingRelay(int serverPort, int paths, double warmup, double seconds) {
  LossyRelay relay(0, 0);
  for (int i = 0; i < paths; ++i) {
    std::uint16_t p = relay.addPath(static_cast<std::uint16_t>(serverPort));
    if (!p) return 1;
    std::printf("path %d port %u\n", i, p);
  }
  // The ports have to be visible before the long sleep, since the clients need them in order to
  // join during the warm-up.
  std::fflush(stdout);
  relay.start();
  std::this_thread::sleep_for(std::chrono::duration<double>(warmup));
  // The relay is paused while its counts are copied, so they do not move during the read. The
  // later subtraction depends on bytes() keeping its totals through this stop and restart.
  relay.stop();
  std::vector<LossyRelay::Bytes> before = relay.bytes();
  relay.start();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  relay.stop();
  for (int i = 0; i < paths; ++i) {
    const LossyRelay::Bytes& a = before[static_cast<std::size_t>(i)];
    const LossyRelay::Bytes& b = relay.bytes()[static_cast<std::size_t>(i)];
    // These rates divide by the requested wall time, unlike those in measure(), which divide by
    // simulated time.
    const double down = static_cast<double>(b.toClient - a.toClient) / seconds;
    const double up = static_cast<double>(b.toServer - a.toServer) / seconds;
    const double dgDown = static_cast<double>(b.datagramsToClient - a.datagramsToClient) / seconds;
    std::printf(
        "client %d: down %.1f kB/s (+UDP/IP %.1f), up %.1f kB/s, %.0f datagrams/s "
        "down\n",
        i, down / 1000, (down + kUdpIpBytes * dgDown) / 1000, up / 1000, dgDown);
  }
  return 0;
}

// The search starts at index 2, after the program name and the mode, and the first match wins. A
// flag given as the last argument has no value after it and yields the fallback, while text that
// is not a number becomes 0 through atof.
double flag(int argc, char** argv, const char* name, double fallback) {
  for (int i = 2; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atof(argv[i + 1]);
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  // With no arguments the program runs the traffic mode with its defaults: 10 s per run, 10
  // monsters and all three peer counts.
  const std::string mode = argc > 1 ? argv[1] : "traffic";
  if (mode == "traffic")
    return traffic(flag(argc, argv, "--seconds", 10),
                   static_cast<int>(flag(argc, argv, "--monsters", 10)),
                   static_cast<int>(flag(argc, argv, "--peers", 0)));
  if (mode == "soak")
    return soak(flag(argc, argv, "--minutes", 0.5), flag(argc, argv, "--loss", 0.05),
                static_cast<int>(flag(argc, argv, "--delay-ms", 100)));
  if (mode == "relay")
    return countingRelay(static_cast<int>(flag(argc, argv, "--server-port", 25000)),
                         static_cast<int>(flag(argc, argv, "--paths", 1)),
                         flag(argc, argv, "--warmup", 15), flag(argc, argv, "--seconds", 20));
  std::fprintf(
      stderr,
      "usage: bench_net traffic [--seconds S] [--monsters M] [--peers N] | soak [--minutes M] "
      "[--loss L] [--delay-ms D] | relay --server-port P --paths N [--warmup W] [--seconds S]\n");
  return 2;
}
