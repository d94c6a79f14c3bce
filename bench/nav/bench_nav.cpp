// Navigation cost: the whole navigation step for 400 agents on a 100 x 100 m map with
// buildings (crowd sync, Detour's update, Transform write-back) against Detour's
// dtCrowd::update alone on the same agents; and the tile rebuild when a building goes.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/nav/attach_nav.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_world_impl.h"
#include "engine/physics/attach_physics.h"
#include "engine/scene.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kAgents = 400;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;  // ten seconds of walking: every agent is still under way

/// The map: 100 x 100 m ground and a 5 x 5 grid of 6 x 6 m buildings.
std::string mapJson() {
  std::string s = R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0],
    "collider": {"type": "box", "size": [100, 1, 100]}, "components": [{"type": "NavSurface"}]})";
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      s +=
          R"(, {"name": "Building)" + std::to_string(i * 5 + j) + R"(", "position": [)" +
          std::to_string(-40 + i * 20) + ", 1.5, " + std::to_string(-40 + j * 20) +
          R"(], "collider": {"type": "box", "size": [6, 3, 6]}, "components": [{"type": "NavObstacle"}]})";
    }
  }
  return s + "]}";
}

/// Where agent i starts and where it walks (the same in every run).
struct Plan {
  std::vector<glm::vec3> from, to;
  Plan() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-48.0f, 48.0f);
    // Points on open ground only (not in or right next to a building), so every agent of
    // both runs stands on the mesh and has a goal on it.
    auto open = [&] {
      for (;;) {
        glm::vec3 p{coord(rng), 0, coord(rng)};
        const float dx = std::abs(std::fmod(p.x + 50.0f, 20.0f) - 10.0f);
        const float dz = std::abs(std::fmod(p.z + 50.0f, 20.0f) - 10.0f);
        if (dx > 4.5f || dz > 4.5f) return p;
      }
    };
    for (int i = 0; i < kAgents; ++i) {
      from.push_back(open());
      to.push_back(open());
    }
  }
};

struct Map {
  engine::Engine engine{engine::EngineConfig{QUILL_ASSET_DIR, 1}};
  std::unique_ptr<engine::PhysicsRuntime> physics = engine::attachPhysics(engine);
  std::unique_ptr<engine::NavRuntime> nav = engine::attachNav(engine);
  engine::NavWorld& world = nav->world();
  Map() {
    engine::SceneLoader(engine.scene(), engine.assets())
        .loadDocument(nlohmann::json::parse(mapJson()), "bench map");
    world.build();
  }
  ~Map() {
    engine.scene().clearAll();
    nav.reset();
    physics.reset();
  }
};

const Plan& plan() {
  static Plan p;
  return p;
}

void BM_NavStep(benchmark::State& state) {
  Map map;
  for (int i = 0; i < kAgents; ++i) {
    engine::GameObject& o = map.engine.scene().createObject("Unit" + std::to_string(i));
    o.transform().setPosition(plan().from[i]);
    o.addComponent<engine::NavAgent>();
  }
  map.world.step(kFrame);  // they join the crowd
  int i = 0;
  for (engine::NavAgent* a : map.engine.scene().findAll<engine::NavAgent>()) {
    a->setDestination(plan().to[i++]);
  }
  for (auto _ : state) map.world.step(kFrame);
  state.counters["agents"] = map.world.agentCount();
}
BENCHMARK(BM_NavStep)
    ->Iterations(kFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_DetourCrowdUpdate(benchmark::State& state) {
  Map map;
  engine::NavWorld::Impl& m = map.world.impl();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(m.maxAgents, std::max(2.0f, m.config.agentRadius * 2.0f), m.mesh.get());
  // The same avoidance setting and agent parameters as the game's crowd, for NavAgent's
  // defaults.
  engine::setCrowdAvoidance(*crowd);
  const dtCrowdAgentParams p = engine::crowdAgentParams(engine::NavAgent());
  for (int i = 0; i < kAgents; ++i) {
    glm::vec3 at, goal;
    if (!m.nearest(plan().from[i], m.searchExtent, at)) continue;
    const float pos[3] = {at.x, at.y, at.z};
    const int index = crowd->addAgent(pos, &p);
    const dtPolyRef ref = m.nearest(plan().to[i], m.searchExtent, goal);
    const float target[3] = {goal.x, goal.y, goal.z};
    crowd->requestMoveTarget(index, ref, target);
  }
  crowd->update(kFrame, nullptr);  // as the nav side's joining step
  for (auto _ : state) crowd->update(kFrame, nullptr);
  int active = 0;
  for (int i = 0; i < crowd->getAgentCount(); ++i) active += crowd->getAgent(i)->active ? 1 : 0;
  state.counters["agents"] = active;
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_DetourCrowdUpdate)
    ->Iterations(kFrames)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_FullBuild(benchmark::State& state) {
  Map map;
  for (auto _ : state) map.world.build();
  state.counters["tiles"] = map.world.lastBuild().tiles;
  state.counters["polys"] = map.world.lastBuild().polys;
}
BENCHMARK(BM_FullBuild)->Unit(benchmark::kMillisecond);

// A building goes and comes back: each step rebuilds the tiles under it.
void BM_TileRebuild(benchmark::State& state) {
  Map map;
  auto* building = map.engine.scene().find("Building12")->getComponent<engine::NavObstacle>();
  bool on = true;
  for (auto _ : state) {
    on = !on;
    building->setEnabled(on);
    map.world.step(kFrame);
  }
  state.counters["tiles"] = map.world.lastTileRebuild().tiles;
}
BENCHMARK(BM_TileRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::setLogToStderr(false);
  return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
    r.printRatio("nav step (400 agents) / dtCrowd::update alone", "BM_NavStep",
                 "BM_DetourCrowdUpdate", 1.3);
    r.printRatio("tile rebuild (one building) / full build", "BM_TileRebuild", "BM_FullBuild", 0.5);
  });
}
