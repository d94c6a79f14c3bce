// Frame-loop overhead: a frame of 10,000 components with an empty update, against a plain
// loop of virtual calls over the same components (the least any component system can cost);
// and world-position reads six objects deep, cached against the walk up the parent chain.
// The ratios are printed after the table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "engine/engine.h"
#include "engine/transform_chain.h"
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

/// The leaves of 100 chains six objects deep, as a character's hand sits in its rig.
struct Rigs {
  engine::Engine engine{engine::EngineConfig{}};
  std::vector<engine::Transform*> leaves;
  Rigs() {
    for (int r = 0; r < 100; ++r) {
      engine::GameObject* parent = nullptr;
      for (int d = 0; d < 6; ++d) {
        parent = &engine.scene().createObject("bone", parent);
        parent->transform().setLocalPosition({0.1f * float(d), 1.0f, 0.0f});
        parent->transform().setLocalRotation(glm::quat(glm::vec3(0.1f, 0.2f * float(d), 0.0f)));
      }
      leaves.push_back(&parent->transform());
    }
  }
};

Rigs& rigs() {
  static Rigs r;
  return r;
}

void BM_WorldPositionCached(benchmark::State& state) {
  Rigs& r = rigs();
  for (auto _ : state) {
    for (engine::Transform* t : r.leaves) benchmark::DoNotOptimize(t->position());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.leaves.size()));
}
BENCHMARK(BM_WorldPositionCached)->Unit(benchmark::kMicrosecond);

/// The walk up the chain every read used to make.
void BM_WorldPositionUncached(benchmark::State& state) {
  Rigs& r = rigs();
  for (auto _ : state) {
    for (engine::Transform* t : r.leaves) benchmark::DoNotOptimize(engine::chain::position(*t));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.leaves.size()));
}
BENCHMARK(BM_WorldPositionUncached)->Unit(benchmark::kMicrosecond);

/// Reads after the root of every rig moved: each read recomputes its six links once.
void BM_WorldPositionAfterRootMoved(benchmark::State& state) {
  Rigs& r = rigs();
  float x = 0.0f;
  for (auto _ : state) {
    x += 0.001f;
    for (engine::Transform* t : r.leaves) {
      engine::Transform* root = t;
      while (root->parent()) root = root->parent();
      root->setLocalPosition({x, 0.0f, 0.0f});
      benchmark::DoNotOptimize(t->position());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.leaves.size()));
}
BENCHMARK(BM_WorldPositionAfterRootMoved)->Unit(benchmark::kMicrosecond);

/// The frame loop may cost at most this many times a plain loop of virtual calls.
constexpr double kTarget = 1.5;

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
    r.printRatio("engine frame / plain virtual loop", "BM_EngineFrame", "BM_PlainVirtualLoop",
                 kTarget);
    r.printRatio("world position, cached / uncached walk (6 deep)", "BM_WorldPositionCached",
                 "BM_WorldPositionUncached", 0.5);
    // The worst case for the cache: every read follows a move of its rig's root, so each read
    // recomputes all six links (rotation and scale too) after marking them.
    r.printRatio("world position after a root move / uncached walk",
                 "BM_WorldPositionAfterRootMoved", "BM_WorldPositionUncached", 2.0);
  });
}
