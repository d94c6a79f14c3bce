// Characters fighting on the adventure test level: a whole frame (every character pressing
// attack and walking at its foe, the physics step, animation) against the physics step alone
// in the same scene, for 25 and 100 characters. The ratios are printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "engine/anim/attach_animation.h"
#include "engine/engine.h"
#include "engine/physics/attach_physics.h"
#include "engine/physics/bullet_world.h"
#include "support/ratio_reporter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Pairs of a swordsman and a monster facing each other in rows across the level.
struct Battle {
  engine::Engine engine{engine::EngineConfig{QUILL_ASSET_DIR, 99}};
  std::unique_ptr<engine::PhysicsRuntime> physics = engine::attachPhysics(engine);
  std::unique_ptr<engine::AnimationRuntime> animation = engine::attachAnimation(engine);
  std::vector<adventure::CharacterSystem*> fighters;
  std::vector<glm::vec3> foes;

  explicit Battle(int count) {
    engine.loadSceneNow("adventure_test");
    const char* monsters[] = {"monsters/skeleton", "monsters/wolf", "monsters/goblin_archer"};
    for (int i = 0; i < count; ++i) {
      const int pair = i / 2;
      const float x = -16.0f + 3.0f * static_cast<float>(pair % 11);
      const float z = -12.0f + 4.0f * static_cast<float>(pair / 11);
      const bool hero = i % 2 == 0;
      const glm::vec3 at{x, 0.0f, hero ? z : z + 1.8f};
      engine::GameObject* o = engine.scene().instantiate(
          hero ? "heroes/swordsman" : monsters[pair % 3], at,
          glm::angleAxis(glm::radians(hero ? 0.0f : 180.0f), glm::vec3(0, 1, 0)));
      auto* status = o->getComponent<adventure::CharacterStatus>();
      // Nobody dies during the measurement: the crowd stays the same size.
      status->BaseHPmax = 1000000;
      status->HP = 1000000;
      fighters.push_back(o->getComponent<adventure::CharacterSystem>());
      foes.push_back({x, 0.0f, hero ? z + 1.8f : z});
    }
    engine.tick(kFrame);
  }
  void frame() {
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      fighters[i]->Attack();
      fighters[i]->MoveToPosition(foes[i], 1.0f);
    }
    engine.tick(kFrame);
  }
};

Battle& battle(int count) {
  static Battle b25(25);
  static Battle b100(100);
  return count == 25 ? b25 : b100;
}

void frame(benchmark::State& state, int count) {
  Battle& b = battle(count);
  for (auto _ : state) b.frame();
  state.counters["characters"] = count;
}

void physicsStep(benchmark::State& state, int count) {
  Battle& b = battle(count);
  for (auto _ : state) b.physics->world().step(static_cast<float>(kFrame));
  state.counters["characters"] = count;
}

void BM_Frame25(benchmark::State& s) {
  frame(s, 25);
}
void BM_Frame100(benchmark::State& s) {
  frame(s, 100);
}
void BM_PhysicsStep25(benchmark::State& s) {
  physicsStep(s, 25);
}
void BM_PhysicsStep100(benchmark::State& s) {
  physicsStep(s, 100);
}
BENCHMARK(BM_Frame25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
    // Four times the fighters should cost about four times the frame, not the square.
    r.printRatio("frame, 100 / 25 characters", "BM_Frame100", "BM_Frame25", 5.0);
    // Informational: what the whole frame costs over the physics step alone.
    r.printRatio("frame / physics step, 25 characters", "BM_Frame25", "BM_PhysicsStep25", 1000.0);
    r.printRatio("frame / physics step, 100 characters", "BM_Frame100", "BM_PhysicsStep100",
                 1000.0);
  });
}
