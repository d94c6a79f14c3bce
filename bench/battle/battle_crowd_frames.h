// The 400-unit battle frame and Detour's crowd update alone on the same agents.
#pragma once

#include <benchmark/benchmark.h>

namespace bench_battle {

/// One whole frame of the campaign battle with 400 units (logic, navigation, animation).
void BM_BattleFrame400(benchmark::State& st);
/// dtCrowd::update alone on the agents of the same battle.
void BM_DetourCrowd400(benchmark::State& st);
/// The two above in alternating blocks of 30 steps on two battles in the same state; the
/// counter "frame/crowd" is their ratio, measured under the same load.
void BM_FrameOverCrowd400(benchmark::State& st);

}  // namespace bench_battle
