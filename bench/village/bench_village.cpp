// The whole village frame against the store look-ups alone of a port that names every key.
//
// BM_VillageFrame: one frame of the "gameplay" scene with every slot shown and every building
// at level 5 -- every update, routine and late update, and the save's frame hand-off; the
// physics is taken out after loading, so this is the game's logic. BM_VillageFrameWithPhysics
// is the same frame with the collision step and picking, as a session runs it (for reference).
// BM_NaiveKeyLookups: only the store reads that frame makes (counted by the census in
// store_read_census.cpp), each through a std::unordered_map<std::string, int> with its key
// built by concatenation, "nivel" + std::to_string(id).
// Target: the village frame costs at most half of those look-ups. After the table the program
// prints both times, the ratio, the read census, and whether a quiet frame commits anything.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "full_village.h"
#include "store_read_census.h"
#include "support/ratio_reporter.h"

namespace {

using bench_village::FullVillage;

/// The village whose frames are the logic alone (physics taken out after loading).
FullVillage& village() {
  struct LogicOnly {
    FullVillage v;
    LogicOnly() { v.detachPhysics(); }
  };
  static LogicOnly logic;
  return logic.v;
}

/// The same village with its physics, as a game session runs it.
FullVillage& villageWithPhysics() {
  static FullVillage v;
  return v;
}

const bench_village::FrameReads& frameReads() {
  static const bench_village::FrameReads reads =
      bench_village::censusOf(village().engine().scene());
  return reads;
}

/// The naive port's save: every key of the village's save, by name.
std::unordered_map<std::string, int>& namedSave() {
  static std::unordered_map<std::string, int> save = [] {
    std::unordered_map<std::string, int> m;
    int v = 0;
    village().prefs().forEachSorted(
        [&](const std::string& name, platform::PrefType) { m.emplace(name, ++v); });
    return m;
  }();
  return save;
}

void BM_VillageFrame(benchmark::State& state) {
  FullVillage& v = village();
  for (auto _ : state) v.frame();
}
BENCHMARK(BM_VillageFrame)->Unit(benchmark::kMicrosecond);

void BM_VillageFrameWithPhysics(benchmark::State& state) {
  FullVillage& v = villageWithPhysics();
  for (auto _ : state) v.frame();
}
BENCHMARK(BM_VillageFrameWithPhysics)->Unit(benchmark::kMicrosecond);

void BM_NaiveKeyLookups(benchmark::State& state) {
  const auto& reads = frameReads().reads;
  auto& save = namedSave();
  for (auto _ : state) {
    int sum = 0;
    for (const bench_village::NamedRead& r : reads) {
      const std::string key =
          r.number < 0 ? std::string(r.prefix) : std::string(r.prefix) + std::to_string(r.number);
      auto it = save.find(key);
      sum += it == save.end() ? 0 : it->second;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(reads.size()));
}
BENCHMARK(BM_NaiveKeyLookups)->Unit(benchmark::kMicrosecond);

/// What quiet frames hand to the save: frames with changed keys (and the first such frame's
/// keys) in memory, and transactions committed on disk.
struct QuietFrames {
  int frames = 0;
  int framesWithChanges = 0;
  std::string firstChanges;  ///< keys that differed in the first frame with changes
  std::uint64_t diskCommits = 0;
};

/// The lines of `after` not in `before` (both sorted "key=value" lines).
std::string changedLines(const std::string& before, const std::string& after) {
  std::map<std::string, std::string> old;
  auto split = [](const std::string& text, auto&& fn) {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end - start);
      const std::size_t eq = line.find('=');
      fn(line.substr(0, eq), line.substr(eq + 1));
      start = end == std::string::npos ? text.size() : end + 1;
    }
  };
  split(before, [&](const std::string& k, const std::string& v) { old[k] = v; });
  std::string out;
  split(after, [&](const std::string& k, const std::string& v) {
    auto it = old.find(k);
    if (it == old.end() || it->second != v) out += " " + k + "=" + v;
  });
  return out;
}

QuietFrames checkQuietFrames() {
  constexpr int kFrames = 600;
  QuietFrames q;
  {
    FullVillage v;
    for (int i = 0; i < kFrames; ++i) {
      const std::string before = q.framesWithChanges == 0 ? v.snapshot() : std::string();
      v.tickOnly();
      if (v.prefs().pendingChanges() != 0) {
        if (q.framesWithChanges++ == 0) q.firstChanges = changedLines(before, v.snapshot());
      }
      v.prefs().endFrame();
      ++q.frames;
    }
  }
  {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quill-bench-village-" + std::to_string(rd()) + std::to_string(rd()));
    {
      FullVillage v(dir);  // loads, settles and commits everything so far
      const std::uint64_t before = v.prefs().commitCount();
      for (int i = 0; i < kFrames; ++i) v.frame();
      // The writer commits behind the frames: give it time to show anything it was handed.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      q.diskCommits = v.prefs().commitCount() - before;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return q;
}

/// The village frame may cost at most this share of the naive port's look-ups.
constexpr double kTarget = 0.5;

/// The two times per frame and their ratio.
void printRatio(const bench_support::RatioReporter& reporter) {
  auto frame = reporter.seconds("BM_VillageFrame"), naive = reporter.seconds("BM_NaiveKeyLookups");
  if (!frame || !naive) return;
  std::printf("\nvillage frame (all updates, routines, store work): %9.1f us\n", *frame * 1e6);
  if (auto full = reporter.seconds("BM_VillageFrameWithPhysics")) {
    std::printf("  with the physics step and picking as well:       %9.1f us\n", *full * 1e6);
  }
  std::printf("naive port, store look-ups alone (%zu reads):     %9.1f us\n",
              frameReads().reads.size(), *naive * 1e6);
  reporter.printRatio("village frame / naive look-ups", "BM_VillageFrame", "BM_NaiveKeyLookups",
                      kTarget, 44);
}

void printCensus() {
  const bench_village::FrameReads& f = frameReads();
  const std::vector<int> hidden = village().hiddenSlots();
  std::printf("\nbuilding slots hidden: %zu%s", hidden.size(),
              hidden.empty() ? " (all shown)" : ":");
  for (int id : hidden) std::printf(" %d", id);
  std::printf("\n");
  std::printf("\nstore reads per quiet frame: %zu (census of the running components)\n",
              f.reads.size());
  for (const auto& [type, c] : f.byType) {
    std::printf("  %-20s %4d x %2d = %5d\n", type.c_str(), c.components, c.readsEach,
                c.components * c.readsEach);
  }
  int others = 0;
  for (const auto& [type, n] : f.uncounted) others += n;
  std::printf(
      "  not in the census (engine parts, which read no keys; a village type here is a gap): %d",
      others);
  for (const auto& [type, n] : f.uncounted) std::printf(" %s %d", type.c_str(), n);
  std::printf("\n");
}

void printQuietFrames(const QuietFrames& q) {
  std::printf("\nquiet frames: %d; frames with changed keys: %d; disk commits in %d frames: %llu",
              q.frames, q.framesWithChanges, q.frames,
              static_cast<unsigned long long>(q.diskCommits));
  std::printf("  (%s)\n", q.framesWithChanges == 0 && q.diskCommits == 0
                              ? "no commit without a change"
                              : "MISSED: quiet frames commit");
  if (!q.firstChanges.empty()) std::printf("  first frame's changes:%s\n", q.firstChanges.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // The machine is shared: by default both benchmarks run nine times, interleaved, and the
  // ratio is taken from the medians. Flags on the command line take precedence.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  bool chosen = false;
  for (int i = 1; i < argc; ++i)
    chosen |= std::string(argv[i]).starts_with("--benchmark_repetitions");
  if (!chosen) {
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
  }
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const QuietFrames quiet = checkQuietFrames();
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatio(reporter);
  printCensus();
  printQuietFrames(quiet);
  benchmark::Shutdown();
  return 0;
}
