// Frame-loop overhead: a frame of 10,000 components with an empty update, against a plain
// loop of virtual calls over the same components (the least any component system can cost).
// The ratio is printed after the table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "engine/engine.h"
#include "support/ratio_reporter.h"

namespace {

class Empty : public engine::Component {
 public:
  void update() override { benchmark::ClobberMemory(); }
};

constexpr int kComponents = 10'000;

struct Village {
  engine::Engine engine{engine::EngineConfig{}};
  std::vector<engine::Component*> components;
  Village() {
    for (int i = 0; i < kComponents / 2; ++i) {
      auto& o = engine.scene().createObject("obj" + std::to_string(i));
      components.push_back(&o.addComponent<Empty>());
      components.push_back(&o.addComponent<Empty>());
    }
    engine.tick(1.0 / 60.0);  // starts
    // The baseline walks the same components in a shuffled order, as objects scattered in memory.
    std::shuffle(components.begin(), components.end(), std::mt19937(7));
  }
};

Village& village() {
  static Village v;
  return v;
}

void BM_EngineFrame(benchmark::State& state) {
  Village& v = village();
  for (auto _ : state) v.engine.tick(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
  Village& v = village();
  for (auto _ : state) {
    for (engine::Component* c : v.components) c->update();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_EmptyEngineFrame(benchmark::State& state) {
  engine::Engine e{engine::EngineConfig{}};
  for (auto _ : state) e.tick(1.0 / 60.0);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

/// The frame loop may cost at most this many times a plain loop of virtual calls.
constexpr double kTarget = 1.5;

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  reporter.printRatio("engine frame / plain virtual loop", "BM_EngineFrame", "BM_PlainVirtualLoop",
                      kTarget);
  benchmark::Shutdown();
  return 0;
}
