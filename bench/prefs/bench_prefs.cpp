// Benchmarks of the preferences store, each against a baseline measured in the same run.
//
//   interned get+set       vs unordered_map<string, int> lookups by a prebuilt string
//   endFrame() hand-off    vs inserting the frame's 1,000 pairs into a fresh unordered_map
//   endFrame() + flush()   vs one bare SQLite transaction upserting the same 1,000 rows
//
// The ratios are printed after the table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "support/ratio_reporter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHotKeys = 64;      // about what three buildings read in a frame
constexpr int kFrameKeys = 1000;  // a big frame: 1,000 keys changed

/// A scratch directory, removed at exit.
class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quill-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<std::string> names(const char* prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// --- 1. the per-frame hot path -------------------------------------------------------

void BM_InternedGetSet(benchmark::State& state) {
  platform::PrefsStore store;
  std::vector<platform::PrefKey> keys;
  for (int i = 0; i < kHotKeys; ++i) keys.push_back(store.key("nivel", i));
  for (auto _ : state) {
    for (platform::PrefKey k : keys) store.setInt(k, store.getInt(k) + 1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kHotKeys * 2);
}
BENCHMARK(BM_InternedGetSet);

void BM_MapGetSet(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  const std::vector<std::string> keys = names("nivel", kHotKeys);
  for (const auto& k : keys) map[k] = 0;
  for (auto _ : state) {
    for (const std::string& k : keys) {
      int v = map.find(k)->second;
      map[k] = v + 1;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kHotKeys * 2);
}
BENCHMARK(BM_MapGetSet);

/// Frames that change the big frame's keys (not timed) in a saved store: the time of each is
/// that of its endFrame(), and with `durable` of the flush that commits it as well.
void endFrames(benchmark::State& state, bool durable) {
  ScratchDir dir;
  auto store = platform::PrefsStore::open(dir.path());
  std::vector<platform::PrefKey> keys;
  for (int i = 0; i < kFrameKeys; ++i) keys.push_back(store->key("casax", i));
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (platform::PrefKey k : keys) store->setInt(k, value);  // the frame's work, not timed
    auto t0 = Clock::now();
    store->endFrame();
    if (durable) store->flush();
    auto t1 = Clock::now();
    state.SetIterationTime(seconds(t0, t1));
    if (!durable) store->flush();  // not timed: lets the writer finish before the next frame
  }
}

// --- 2. the main thread's share of a frame that changed 1,000 keys --------------------

void BM_EndFrameHandOff(benchmark::State& state) {
  endFrames(state, false);
}
// Each iteration also waits for its commit (not timed), so the count is fixed.
BENCHMARK(BM_EndFrameHandOff)->UseManualTime()->Iterations(2000);

void BM_MapInsertFrame(benchmark::State& state) {
  const std::vector<std::string> keys = names("casax", kFrameKeys);
  int value = 0;
  for (auto _ : state) {
    ++value;
    std::unordered_map<std::string, int> map;
    auto t0 = Clock::now();
    for (const std::string& k : keys) map.emplace(k, value);
    benchmark::DoNotOptimize(map);
    auto t1 = Clock::now();
    state.SetIterationTime(seconds(t0, t1));
  }
}
BENCHMARK(BM_MapInsertFrame)->UseManualTime();

// --- 3. until the frame is durable -------------------------------------------------------

void BM_EndFrameAndFlush(benchmark::State& state) {
  endFrames(state, true);
}
BENCHMARK(BM_EndFrameAndFlush)->UseManualTime();

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(sqlite3_errmsg(db));
  }
}

/// The same work done directly: one transaction of prepared upserts, same file settings.
void BM_BareSqliteTransaction(benchmark::State& state) {
  ScratchDir dir;
  sqlite3* db = nullptr;
  check(sqlite3_open((dir.path() / "bare.sqlite3").c_str(), &db), db);
  check(sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                     " value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr),
        db);
  sqlite3_stmt *begin, *upsert, *commit;
  check(sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr), db);
  check(sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value",
                           -1, &upsert, nullptr),
        db);
  check(sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr), db);
  const std::vector<std::string> keys = names("casax", kFrameKeys);
  int value = 0;
  for (auto _ : state) {
    ++value;
    auto t0 = Clock::now();
    check(sqlite3_step(begin), db);
    sqlite3_reset(begin);
    for (const std::string& k : keys) {
      sqlite3_bind_text(upsert, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, 1);
      sqlite3_bind_int(upsert, 3, value);
      check(sqlite3_step(upsert), db);
      sqlite3_reset(upsert);
    }
    check(sqlite3_step(commit), db);
    sqlite3_reset(commit);
    auto t1 = Clock::now();
    state.SetIterationTime(seconds(t0, t1));
  }
  sqlite3_finalize(begin);
  sqlite3_finalize(upsert);
  sqlite3_finalize(commit);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteTransaction)->UseManualTime();

/// Prints the store's three ratios against their targets.
void printRatios(const bench_support::RatioReporter& r) {
  r.printRatio("interned getInt+setInt / unordered_map lookups", "BM_InternedGetSet",
               "BM_MapGetSet", 0.25);
  r.printRatio("endFrame() hand-off / map insert of the frame", "BM_EndFrameHandOff",
               "BM_MapInsertFrame", 1.0);
  r.printRatio("endFrame()+flush() / bare SQLite transaction", "BM_EndFrameAndFlush",
               "BM_BareSqliteTransaction", 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv, printRatios);
}
