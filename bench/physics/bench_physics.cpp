// Ray casts among 400 bodies: a cast right after nothing moved, after one transform moved and
// after all 400 moved. The sync a cast does grows with what moved, not with the colliders, so
// the first two cost about the same. The ratios are printed after the table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/attach_physics.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kBodies = 400;

struct Field {
  engine::Engine engine{engine::EngineConfig{}};
  std::unique_ptr<engine::PhysicsRuntime> physics = engine::attachPhysics(engine);
  std::vector<engine::Transform*> movers;
  float phase = 0.0f;
  Field() {
    // A 20 x 20 grid of spheres, each with a box child riding on it.
    for (int i = 0; i < kBodies; ++i) {
      engine::GameObject& o = engine.scene().createObject("body" + std::to_string(i));
      o.transform().setLocalPosition({float(i % 20) * 4.0f, 0.0f, float(i / 20) * 4.0f});
      o.addComponent<engine::Collider>().type = "sphere";
      engine::GameObject& child = engine.scene().createObject("part", &o);
      child.transform().setLocalPosition({0, 1.5f, 0});
      child.addComponent<engine::Collider>();
      movers.push_back(&o.transform());
    }
    engine.tick(1.0 / 60.0);  // starts and the first full sync
  }
  void move(int count) {
    phase += 0.001f;
    for (int i = 0; i < count; ++i) {
      glm::vec3 p = movers[i]->localPosition();
      p.y = 0.1f * std::sin(phase);
      movers[i]->setLocalPosition(p);
    }
  }
  bool cast() {
    engine::RaycastHit hit;
    // Along one row of the grid: the cast itself finds the same body every time.
    engine::PhysicsWorld& world = physics->world();  // the defaults live on the interface
    return world.raycast(engine::Ray{{-5.0f, 0.0f, 0.0f}, {1, 0, 0}}, hit);
  }
};

Field& field() {
  static Field f;
  return f;
}

void castAfterMoving(benchmark::State& state, int moved) {
  Field& f = field();
  for (auto _ : state) {
    f.move(moved);
    benchmark::DoNotOptimize(f.cast());
  }
  state.counters["moved"] = moved;
}

void BM_CastNothingMoved(benchmark::State& state) {
  castAfterMoving(state, 0);
}
BENCHMARK(BM_CastNothingMoved)->Unit(benchmark::kMicrosecond);

void BM_CastOneMoved(benchmark::State& state) {
  castAfterMoving(state, 1);
}
BENCHMARK(BM_CastOneMoved)->Unit(benchmark::kMicrosecond);

void BM_CastAllMoved(benchmark::State& state) {
  castAfterMoving(state, kBodies);
}
BENCHMARK(BM_CastAllMoved)->Unit(benchmark::kMicrosecond);

/// What every cast paid before: a walk over all 800 colliders (the full sync).
void BM_CastAfterFullSync(benchmark::State& state) {
  Field& f = field();
  for (auto _ : state) {
    f.physics->world().sync();
    benchmark::DoNotOptimize(f.cast());
  }
}
BENCHMARK(BM_CastAfterFullSync)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
    // One moved transform adds one sync, not a walk over every collider.
    r.printRatio("cast, 1 moved / nothing moved", "BM_CastOneMoved", "BM_CastNothingMoved", 1.5);
    r.printRatio("cast, nothing moved / full sync per cast", "BM_CastNothingMoved",
                 "BM_CastAfterFullSync", 0.5);
    // Informational: 400 moved bodies (and their 400 riders) cost what they move.
    r.printRatio("cast, 400 moved / nothing moved", "BM_CastAllMoved", "BM_CastNothingMoved",
                 1000.0);
  });
}
