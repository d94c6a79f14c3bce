// Frame-loop overhead: a frame of 10,000 components with an empty update, against a plain
// loop of virtual calls over the same components (the least any component system can cost).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "engine/engine.h"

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

}  // namespace

BENCHMARK_MAIN();
