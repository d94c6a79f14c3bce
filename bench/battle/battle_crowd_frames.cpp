// The whole battle frame on the campaign map with 400 units (their logic, the navigation step,
// the animation, the HUD's managers) against Detour's crowd update alone for the same agents
// in the same state. Both start from the same deterministic battle after the same warm-up.
#include "battle_crowd_frames.h"

#include <DetourCrowd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/state/battle_state.h"
#include "engine/engine.h"
#include "engine/engine_systems.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/nav_world_impl.h"
#include "engine/scene.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"
#include "support/battle_crowd.h"

namespace bench_battle {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 120;  // every unit has joined the crowd and is on its way

/// The campaign battle scene with the benchmarks' crowd of `units` units.
struct FullBattle {
  explicit FullBattle(int units)
      : trusted(platform::DateTime::fromUtc(2026, 1, 1)),
        device(platform::DateTime::fromUtc(2026, 1, 1)),
        clocks{trusted, device},
        engine(engine::EngineConfig{QUILL_ASSET_DIR, 7}) {
    engine.provide<platform::PrefsStore>(prefs);
    engine.provide<platform::GameClocks>(clocks);
    systems = engine::attachEngineSystems(engine);
    state = battle::attachBattleState(engine);
    prefs.setInt("tutorial1", 30);
    if (!engine.loadSceneNow("battle")) throw std::runtime_error("no battle scene");
    bench_support::placeBattleCrowd(engine.scene(), units);
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
  }
  void frame() {
    trusted.advanceSeconds(kFrame);
    device.advanceSeconds(kFrame);
    engine.tick(kFrame);
    prefs.endFrame();
  }
  dtCrowd& crowd() { return *engine.findService<engine::NavWorld>()->impl().crowd.detour(); }
  int agents() {
    int active = 0;
    for (int i = 0; i < crowd().getAgentCount(); ++i) active += crowd().getAgent(i)->active;
    return active;
  }

  platform::PrefsStore prefs;
  platform::ManualClock trusted, device;
  platform::GameClocks clocks;
  engine::Engine engine;
  engine::EngineSystems systems;
  std::unique_ptr<battle::BattleState> state;
};

}  // namespace

void BM_BattleFrame400(benchmark::State& st) {
  FullBattle b(400);
  for (auto _ : st) b.frame();
  st.counters["agents"] = b.agents();
}

void BM_FrameOverCrowd400(benchmark::State& st) {
  // Two battles in the same state: one plays whole frames, the other only its crowd update.
  // Blocks of each take turns, so a change in the machine's load meets both alike, while each
  // block runs long enough that its own data is warm in the cache after its first step.
  constexpr int kBlock = 30;
  FullBattle frames(400), crowdOnly(400);
  dtCrowd& crowd = crowdOnly.crowd();
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double> frameTime{0}, crowdTime{0};
  for (auto _ : st) {
    const auto start = Clock::now();
    for (int i = 0; i < kBlock; ++i) frames.frame();
    const auto between = Clock::now();
    for (int i = 0; i < kBlock; ++i) crowd.update(static_cast<float>(kFrame), nullptr);
    const auto end = Clock::now();
    frameTime += between - start;
    crowdTime += end - between;
  }
  const double steps = static_cast<double>(st.iterations()) * kBlock;
  st.counters["frame_ms"] = frameTime.count() * 1000.0 / steps;
  st.counters["crowd_ms"] = crowdTime.count() * 1000.0 / steps;
  st.counters["frame/crowd"] = frameTime.count() / crowdTime.count();
}

void BM_DetourCrowd400(benchmark::State& st) {
  FullBattle b(400);
  dtCrowd& crowd = b.crowd();
  for (auto _ : st) crowd.update(static_cast<float>(kFrame), nullptr);
  st.counters["agents"] = b.agents();
}

}  // namespace bench_battle
