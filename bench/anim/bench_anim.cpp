// The animation step for 400 figures of 8 animated parts each, against a bare loop writing
// the same 3,200 rotations straight into the transforms (the least any animation can cost).
// The ratio is printed after the table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/attach_animation.h"
#include "engine/engine.h"
#include "support/ratio_reporter.h"

namespace {

// Both benchmarks share one Army, in which each figure is a root with an Animation and eight child
// parts named after the clip's track paths. One benchmark steps the animation runtime directly,
// without an engine tick, and the other writes rotations through the stored Transform pointers, so
// both work on the same transforms. main looks the timings up by benchmark function name, so
// renaming a function means changing the strings there too.
constexpr int kFigures = 400;
constexpr int kParts = 8;
constexpr float kDt = 1.0f / 60.0f;

std::shared_ptr<engine::Clip> walkClip() {
  auto c = std::make_shared<engine::Clip>();
  c->name = "walk";
  c->length = 1.0f;
  c->wrap = engine::WrapMode::Loop;
  for (int p = 0; p < kParts; ++p) {
    engine::Track t;
    t.path = "Part" + std::to_string(p);
    t.property = engine::TrackProperty::Rotation;
    // The swing grows with the part index, from 10 for Part0 to 45 for Part7, so no two tracks
    // hold the same keys. The last key repeats the first, which lets the loop close without a
    // jump.
    const float a = 10.0f + 5.0f * static_cast<float>(p);
    t.keys = {{0.0f, engine::rotationKey({a, 0, 0})},
              {0.25f, engine::rotationKey({0, 0, a * 0.3f})},
              {0.5f, engine::rotationKey({-a, 0, 0})},
              {0.75f, engine::rotationKey({0, 0, -a * 0.3f})},
              {1.0f, engine::rotationKey({a, 0, 0})}};
    c->tracks.push_back(std::move(t));
  }
  c->finish();
  return c;
}

struct Army {
  engine::Engine engine{engine::EngineConfig{}};
  std::unique_ptr<engine::AnimationRuntime> runtime = engine::attachAnimation(engine);
  std::vector<engine::Transform*> parts;
  Army() {
    auto clip = walkClip();
    for (int f = 0; f < kFigures; ++f) {
      auto& root = engine.scene().createObject("Figure" + std::to_string(f));
      for (int p = 0; p < kParts; ++p) {
        auto& part = engine.scene().createObject("Part" + std::to_string(p), &root);
        parts.push_back(&part.transform());
      }
      auto& a = root.addComponent<engine::Animation>();
      a.addClip(clip);
      a.play("walk");
      // Offsets pass the clip's one-second length from figure 77 on (0.013 x 77 = 1.001), so they
      // count on the looping wrap mode.
      a.setTime("walk", 0.013f * static_cast<float>(f));  // out of step, like a real army
    }
    engine.tick(kDt);  // starts
  }
};

// Built on the first call and kept for the whole run, so the setup stays outside the timed loops
// and is not repeated when the library calls a benchmark function again.
Army& army() {
  static Army a;
  return a;
}

void BM_AnimationStep(benchmark::State& state) {
  Army& a = army();
  for (auto _ : state) {
    a.runtime->step(kDt);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFigures * kParts);
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMicrosecond);

void BM_BareTransformWrites(benchmark::State& state) {
  Army& a = army();
  float t = 0.0f;
  for (auto _ : state) {
    t += kDt;
    // One rotation per part from the time, as cheap as a pose can be had.
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
      const float angle = std::sin(t + static_cast<float>(i)) * 0.5f;
      a.parts[i]->setLocalRotation(glm::angleAxis(angle, glm::vec3(1, 0, 0)));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFigures * kParts);
}
BENCHMARK(BM_BareTransformWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("animation step / bare transform writes (400 x 8)", "BM_AnimationStep",
                      "BM_BareTransformWrites", 3.0);
  benchmark::Shutdown();
  return 0;
}
