// Particle systems as scene data configures them: emission counts over time, lifetimes,
// stop and clear, the cap, frozen time, simulation space, gravity, and one-shot removal.
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

using engine::fx::ParticleSystem;

// GoogleTest builds this fixture anew for each test, so no scene or clock carries over. Tests
// build a system with make, advance it with step, then read its state.
class Particles : public testing::Test {
 protected:
  engine::Engine engine{engine::EngineConfig{QUILL_ASSET_DIR, 777}};

  /// One object "FX" (under "Cart" when `parented`) with a ParticleSystem of these fields.
  ParticleSystem& make(const std::string& fields, bool parented = false) {
    // The fields are spliced in as raw JSON after a comma, so they must be non-empty and must not
    // end in a comma themselves.
    const std::string fx =
        R"({"name": "FX", "components": [{"type": "ParticleSystem", )" + fields + "}]}";
    const std::string doc = parented
                                ? R"({"objects": [{"name": "Cart", "children": [)" + fx + "]}]}"
                                : R"({"objects": [)" + fx + "]}";
    // The document is loaded into the fixture's current scene. Tests that call make again clear
    // the scene first, so that find("FX") has a single match, and they take a new reference.
    engine::SceneLoader(engine.scene(), engine.assets())
        .loadDocument(nlohmann::json::parse(doc), "inline scene");
    return *engine.scene().find("FX")->getComponent<ParticleSystem>();
  }
  void step(int frames, double dt = 0.1) {
    for (int i = 0; i < frames; ++i) engine.tick(dt);
  }
  static glm::vec3 world(const ParticleSystem& s, std::size_t i) {
    // Stored positions are in the system's own simulation space; this brings both kinds into world
    // space so tests can compare them.
    return glm::vec3(s.spaceToWorld() * glm::vec4(s.particles().at(i).position, 1.0f));
  }
};

TEST_F(Particles, RateEmissionGivesTheRateTimesTheTime) {
  struct Case {
    float rate;
    double dt;
    int frames;
    std::size_t expected;
  };
  // The expected count is rate * dt * frames rounded down: 7.5 * 0.2 * 4 = 6, and 2 * 0.1 * 4 =
  // 0.8 gives 0. The last case adds only 0.2 of a particle per frame, so it reaches 1 only if the
  // fraction is carried between frames. Lifetimes of 50 s keep deaths out of the count.
  for (const Case& c : {Case{10, 0.1, 10, 10}, Case{30, 1.0 / 60.0, 60, 30}, Case{7.5f, 0.2, 4, 6},
                        Case{2, 0.1, 4, 0}, Case{2, 0.1, 5, 1}}) {
    engine.scene().clearAll();
    ParticleSystem& s =
        make(R"("rate": )" + std::to_string(c.rate) + R"(, "lifetime": [50, 50], "duration": 100)");
    step(c.frames, c.dt);
    EXPECT_EQ(s.particleCount(), c.expected)
        << "rate " << c.rate << " dt " << c.dt << " frames " << c.frames;
  }
}

TEST_F(Particles, BurstsFireAtTheirTimesAndRepeatWithinTheCycle) {
  // 5 at 0 s; 3 at 0.5, 0.7 and 0.9 s; the cycle lasts 1 s.
  const std::string bursts =
      R"("bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 3, "repeat": 0.2}],
         "duration": 1, "lifetime": [50, 50], )";
  ParticleSystem& once = make(bursts + R"("looping": false)");
  // Pairs of total frames and total particles, read between burst times rather than on them. A
  // repeat at 1.1 s would fall outside the cycle, so one cycle gives 5 + 3 * 3 = 14, and frame 20
  // shows that nothing follows.
  const std::pair<int, std::size_t> checkpoints[] = {{1, 5},  {3, 5},   {6, 8},
                                                     {8, 11}, {10, 14}, {20, 14}};
  int done = 0;
  for (auto [frames, expected] : checkpoints) {
    step(frames - done);
    done = frames;
    EXPECT_EQ(once.particleCount(), expected) << "after " << frames << " frames";
  }
  EXPECT_FALSE(once.isEmitting());
  EXPECT_TRUE(once.isPlaying());  // its particles still live

  engine.scene().clearAll();
  ParticleSystem& looping = make(bursts + R"("looping": true)");
  // Stops at 1.9 s, after the second cycle's last repeat and short of the third cycle's opening
  // burst.
  step(19);
  EXPECT_EQ(looping.particleCount(), 28u);  // two cycles (the third begins at 2 s)
  EXPECT_TRUE(looping.isEmitting());
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& s = make(
      R"("bursts": [{"time": 0, "count": 10}], "lifetime": [0.5, 0.5], "duration": 0.2,
         "looping": false)");
  // The burst is born in the first tick at age 0, so n ticks leave it (n - 1) * 0.1 s old. Both
  // checks stay clear of the 0.5 s limit, where rounding could decide.
  step(4);  // 0.3 s old
  EXPECT_EQ(s.particleCount(), 10u);
  step(3);  // 0.6 s old
  EXPECT_EQ(s.particleCount(), 0u);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_NE(engine.scene().find("FX"), nullptr);  // no autoDestroy: the object stays
}

TEST_F(Particles, StopLetsLiveParticlesFinishWhileStopAndClearRemovesThem) {
  const std::string fields = R"("rate": 10, "lifetime": [1, 1], "duration": 100)";
  ParticleSystem& s = make(fields);
  step(5);
  ASSERT_EQ(s.particleCount(), 5u);
  s.stop();
  // stop() ends playing at once even with five particles alive, unlike a cycle that runs out by
  // itself, where live particles keep isPlaying() true.
  EXPECT_FALSE(s.isPlaying());
  step(3);
  EXPECT_EQ(s.particleCount(), 5u);  // none emitted, none old enough to die yet
  // Eleven ticks after stop(), even the youngest particle has passed its 1 s lifetime.
  step(8);
  EXPECT_EQ(s.particleCount(), 0u);
  s.play();
  step(2);
  EXPECT_EQ(s.particleCount(), 2u);

  engine.scene().clearAll();
  ParticleSystem& cleared = make(fields);
  step(5);
  cleared.stopAndClear();
  EXPECT_EQ(cleared.particleCount(), 0u);
  // Further ticks show that emission is off too, not just that the list was emptied once.
  step(5);
  EXPECT_EQ(cleared.particleCount(), 0u);
  EXPECT_FALSE(cleared.isPlaying());
}

TEST_F(Particles, MaxParticlesCapsRateAndBursts) {
  // One tick alone asks for 1000 * 0.1 = 100 particles, four times the cap, and none dies within
  // the second tested.
  ParticleSystem& rate = make(R"("rate": 1000, "maxParticles": 25, "lifetime": [10, 10])");
  step(10);
  EXPECT_EQ(rate.particleCount(), 25u);

  engine.scene().clearAll();
  ParticleSystem& burst =
      make(R"("bursts": [{"time": 0, "count": 100}], "maxParticles": 10, "lifetime": [10, 10])");
  step(1);
  EXPECT_EQ(burst.particleCount(), 10u);
}

TEST_F(Particles, TimeScaleZeroFreezesCountAndPositions) {
  ParticleSystem& s = make(
      R"("rate": 20, "startSpeed": [1, 3], "coneAngle": 45, "gravity": 1, "drag": 0.5,
         "lifetime": [0.35, 0.6])");
  step(3);
  ASSERT_GT(s.particleCount(), 0u);
  const std::vector<engine::fx::Particle> before = s.particles();
  engine.time().timeScale = 0.0f;
  // At normal speed these ten ticks would be 1 s, longer than the longest lifetime of 0.6 s, so
  // time leaking through would change the count as well as the positions.
  step(10);
  ASSERT_EQ(s.particleCount(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(s.particles()[i].position, before[i].position) << i;
    EXPECT_EQ(s.particles()[i].age, before[i].age) << i;
  }
  engine.time().timeScale = 1.0f;
  // Moving again shows that the time scale held the particles, not a system that had ended.
  step(1);
  EXPECT_NE(s.particles().front().position, before.front().position);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingParentLocalOnesFollowIt) {
  const std::string fields =
      R"("bursts": [{"time": 0, "count": 1}], "startSpeed": [0, 0], "lifetime": [10, 10],
         "simulationSpace": )";
  for (const char* space : {"\"world\"", "\"local\""}) {
    engine.scene().clearAll();
    ParticleSystem& s = make(fields + space, /*parented=*/true);
    engine::GameObject& cart = *engine.scene().find("Cart");
    // The cart moves before the first tick because the burst fires in that tick, at the place the
    // object has then. With no speed or gravity set, any later motion comes from the cart.
    cart.transform().setLocalPosition({1, 0, 0});
    step(1);
    ASSERT_EQ(s.particleCount(), 1u);
    EXPECT_NEAR(world(s, 0).x, 1.0f, 1e-5) << space;  // born where the object was
    cart.transform().setLocalPosition({6, 0, 0});
    step(2);
    const float expected = s.localSpace() ? 6.0f : 1.0f;
    EXPECT_NEAR(world(s, 0).x, expected, 1e-5) << space;
  }
}

TEST_F(Particles, GravityPullsDownTheWorldHoweverTheObjectIsTurned) {
  const std::string fields =
      R"("bursts": [{"time": 0, "count": 1}], "startSpeed": [0, 0], "gravity": 1,
         "lifetime": [10, 10], "simulationSpace": )";
  for (const char* space : {"\"world\"", "\"local\""}) {
    // In local space gravity must be turned into the object's frame; left unturned, a roll of 180
    // degrees would make particles fall upwards.
    for (float roll : {0.0f, 90.0f, 180.0f}) {
      engine.scene().clearAll();
      ParticleSystem& s = make(fields + space);
      s.transform().setEulerAngles({0, 0, roll});
      step(1);
      // Measured after the birth tick, so exactly ten ticks of falling count. The expected drop is
      // about 5.40 m, not the 4.905 m of continuous motion, so changing the integration order or
      // the step breaks this check.
      const glm::vec3 start = world(s, 0);
      step(10);  // 1 s of falling
      const glm::vec3 drop = world(s, 0) - start;
      EXPECT_NEAR(drop.x, 0.0f, 1e-3) << space << " roll " << roll;
      EXPECT_NEAR(drop.z, 0.0f, 1e-3) << space << " roll " << roll;
      // Explicit Euler with 0.1 s steps: 9.81 * 0.1^2 * (1 + ... + 10).
      EXPECT_NEAR(drop.y, -9.81f * 0.01f * 55.0f, 1e-2) << space << " roll " << roll;
    }
  }
}

TEST_F(Particles, ANarrowConeEmitsAlongTheObjectsAxis) {
  ParticleSystem& s = make(
      R"("bursts": [{"time": 0, "count": 20}], "coneAngle": 0, "startSpeed": [2, 2],
         "lifetime": [10, 10])");
  // The turn must come before the first tick, since the burst takes its direction from the object
  // as it fires. Velocity is then read as stored, without spaceToWorld().
  s.transform().setEulerAngles({0, 0, -90});  // +Y turned towards +X
  step(1);
  for (const engine::fx::Particle& p : s.particles()) {
    EXPECT_NEAR(p.velocity.x, 2.0f, 1e-4);
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-4);
  }
}

TEST_F(Particles, SizeAndColourChangeOverTheLife) {
  ParticleSystem& s = make(
      R"("bursts": [{"time": 0, "count": 1}], "lifetime": [1, 1], "startSize": [2, 2],
         "sizeOverLife": [1, 0], "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0])");
  // Six ticks make the particle 0.5 s old. Its size is the start size times the curve, 2 * 0.5 =
  // 1, and each colour channel checked is halfway between its two ends.
  step(6);  // half its life
  const engine::fx::Particle& p = s.particles().at(0);
  EXPECT_NEAR(p.size, 1.0f, 1e-4);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.b, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
}

TEST_F(Particles, EffectsDrawNothingFromTheGamesRandom) {
  // A twin engine with the same config and ticks but no particles. Had the effect drawn even one
  // number from the shared generator, the two sequences below would be out of step.
  engine::Engine quiet{engine::EngineConfig{QUILL_ASSET_DIR, 777}};
  make(R"("rate": 100, "startSpeed": [1, 5], "shape": "sphere", "radius": 1)");
  for (int i = 0; i < 5; ++i) {
    engine.tick(0.1);
    quiet.tick(0.1);
  }
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(engine.random().range(0, 1000000), quiet.random().range(0, 1000000));
}

TEST_F(Particles, AGivenSeedRepeatsTheSameEffect) {
  auto positions = [&] {
    engine.scene().clearAll();
    ParticleSystem& s = make(
        R"("seed": 42, "rate": 50, "startSpeed": [1, 5], "coneAngle": 90, "lifetime": [1, 2])");
    step(5);
    std::vector<glm::vec3> out;
    for (const auto& p : s.particles()) out.push_back(p.position);
    return out;
  };
  const auto first = positions();
  // Two empty lists would compare equal, so the first run must have produced something.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(positions(), first);
}

TEST_F(Particles, ADestroyedObjectsSystemStopsAndIsGone) {
  ParticleSystem& s = make(R"("rate": 10, "lifetime": [10, 10])");
  step(3);
  engine.scene().destroy(s.gameObject());
  step(2);
  // The scene is asked instead of the system, because the reference may not outlive its object.
  EXPECT_TRUE(engine.scene().findAll<ParticleSystem>().empty());
}

TEST_F(Particles, AOneShotRemovesItsObjectOnlyWhenItAndItsChildrenAreDone) {
  // The explosion: fire on the root (up to 0.8 s), smoke in a child (up to 2.6 s).
  engine::GameObject* fx = engine.scene().instantiate("fx/explosion", {0, 1, 0});
  ASSERT_NE(fx, nullptr);
  // The reference turns false once the object is gone, which a raw pointer can't show; fx is used
  // only while ref still holds.
  engine::ObjectRef ref = fx->ref();
  step(12);  // 1.2 s: the fire is out, the smoke still rises
  ASSERT_TRUE(ref);
  EXPECT_FALSE(fx->getComponent<ParticleSystem>()->isPlaying());
  EXPECT_GT(engine.scene().find("Smoke")->getComponent<ParticleSystem>()->particleCount(), 0u);
  step(20);  // 3.2 s
  EXPECT_FALSE(ref);
}

TEST_F(Particles, EveryShippedEffectLoadsAndShowsParticles) {
  // Effects are listed by hand, so a new one is covered only once its name is added here.
  for (const char* name : {"dust", "hit_sparks", "explosion", "magic", "coins", "elixir_drops",
                           "level_up", "construction_dust"}) {
    engine.scene().clearAll();
    engine::GameObject* fx = engine.scene().instantiate(std::string("fx/") + name, {0, 0, 0});
    ASSERT_NE(fx, nullptr) << name;
    step(1);
    std::size_t live = 0;
    // Particles are summed over the whole tree, so an effect may emit from a child alone, but
    // something must appear within the first 0.1 s.
    for (ParticleSystem* s : fx->getComponentsInChildren<ParticleSystem>()) {
      live += s->particleCount();
    }
    EXPECT_GT(live, 0u) << name;
  }
}

}  // namespace
