// The battle's logic frame (every unit's update: keys, castle, target, attack) for 100 and
// 400 units, half on each side, with the grid and with the scan of every tagged object. The
// ratios printed after the table: the growth from 100 to 400 units of each (four times the
// units; a scan of every object per unit grows about sixteen-fold), and grid against scan.
// Then the whole 400-unit frame on the campaign map against Detour's crowd alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "battle/state/battle_state.h"
#include "battle/units/castle.h"
#include "battle/units/character.h"
#include "battle_crowd_frames.h"
#include "engine/engine.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"
#include "support/ratio_reporter.h"

namespace {

/// A battlefield of `units` units at the density of 400 over 120 x 120 m and
/// two castles per side; units do not move (no agent) and deal no damage, so every frame is
/// the same work.
struct Battle {
  explicit Battle(int units, bool naive)
      : trusted(platform::DateTime::fromUtc(2026, 1, 1)),
        device(platform::DateTime::fromUtc(2026, 1, 1)),
        clocks{trusted, device},
        engine(engine::EngineConfig{QUILL_ASSET_DIR, 7}) {
    engine.provide<platform::PrefsStore>(prefs);
    engine.provide<platform::GameClocks>(clocks);
    state = battle::attachBattleState(engine);
    state->naiveScan = naive;
    engine::Scene& scene = engine.scene();
    std::mt19937 rnd(11);
    // The same density at any size: 400 units over 120 x 120 m.
    const float side = 60.0f * std::sqrt(static_cast<float>(units) / 400.0f);
    std::uniform_real_distribution<float> spread(-side, side);
    for (int c = 0; c < 4; ++c) {
      engine::GameObject& o = scene.createObject("Castle " + std::to_string(c));
      o.setTag(c < 2 ? "Enemy Castle" : "Player Castle");
      o.transform().setPosition({c % 2 ? 20.0f : -20.0f, 0, c < 2 ? 70.0f : -70.0f});
      o.addComponent<battle::Castle>().lives = 1e9f;
    }
    for (int i = 0; i < units; ++i) {
      const bool knight = i % 2 == 0;
      engine::GameObject& o = scene.createObject("Unit " + std::to_string(i));
      o.setTag(knight ? "Knight" : "Enemy");
      o.transform().setPosition({spread(rnd), 0, spread(rnd)});
      auto& c = o.addComponent<battle::Character>();
      c.damage = 0;
      c.minAttackDistance = 4;
      c.attackTag = knight ? "Enemy" : "Knight";
      c.attackCastleTag = knight ? "Enemy Castle" : "Player Castle";
    }
    engine.tick(1.0 / 60.0);
  }
  platform::PrefsStore prefs;
  platform::ManualClock trusted, device;
  platform::GameClocks clocks;
  engine::Engine engine;
  std::unique_ptr<battle::BattleState> state;
};

void logicFrame(benchmark::State& st, int units, bool naive) {
  Battle b(units, naive);
  for (auto _ : st) {
    b.engine.tick(1.0 / 60.0);
    b.prefs.endFrame();
  }
  st.SetItemsProcessed(st.iterations() * units);
}

// One function per size: the ratio reporter keys its timings by function name.
void BM_Grid100(benchmark::State& st) {
  logicFrame(st, 100, false);
}
void BM_Grid400(benchmark::State& st) {
  logicFrame(st, 400, false);
}
void BM_Scan100(benchmark::State& st) {
  logicFrame(st, 100, true);
}
void BM_Scan400(benchmark::State& st) {
  logicFrame(st, 400, true);
}
BENCHMARK(BM_Grid100);
BENCHMARK(BM_Grid400);
BENCHMARK(BM_Scan100);
BENCHMARK(BM_Scan400);
// Frames of marching and fighting: fixed counts, so both see the same stretch of the battle.
BENCHMARK(bench_battle::BM_BattleFrame400)
    ->Name("BM_BattleFrame400")
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench_battle::BM_DetourCrowd400)
    ->Name("BM_DetourCrowd400")
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
// The same two in alternating blocks (10 x 30 steps each), the ratio under one load.
BENCHMARK(bench_battle::BM_FrameOverCrowd400)
    ->Name("BM_FrameOverCrowd400")
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("grid: 400 units / 100 units", "BM_Grid400", "BM_Grid100", 6.0);
  reporter.printRatio("scan: 400 units / 100 units (reference)", "BM_Scan400", "BM_Scan100", 100.0);
  reporter.printRatio("400 units: grid / scan", "BM_Grid400", "BM_Scan400", 1.0);
  reporter.printRatio("battle frame (400 units) / dtCrowd::update alone", "BM_BattleFrame400",
                      "BM_DetourCrowd400", 2.5);
  reporter.printCounterRatio("the same, in alternating blocks", "BM_FrameOverCrowd400",
                             "frame/crowd", 2.5);
  benchmark::Shutdown();
  return 0;
}
