// Particle effects: emission over the cycle, motion and ageing, play/stop, one-shot removal.
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/scene.h"

namespace engine::fx {

namespace {

constexpr float kGravity = 9.81f;
/// Rate emission counts a particle as owed once the carried share is this close to one, so
/// that 10 per second over ten frames of 0.1 s gives 10 despite rounding in the sums.
constexpr float kRateSlack = 1e-4f;
/// A cycle shorter than this is taken as this long (a zero duration would never end).
constexpr float kShortestCycle = 1e-3f;

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

/// Two unit vectors that make a right-handed basis with `n`.
void basisAround(glm::vec3 n, glm::vec3& u, glm::vec3& v) {
  const glm::vec3 helper = std::abs(n.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(helper, n));
  v = glm::cross(n, u);
}

}  // namespace

void readField(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx) {
  if (!j.is_object()) throw FieldError("expected a burst {\"time\", \"count\", \"repeat\"}");
  out = ParticleBurst{};
  for (const auto& [key, value] : j.items()) {
    if (key == "time") {
      engine::readField(value, out.time, ctx);
    } else if (key == "count") {
      engine::readField(value, out.count, ctx);
    } else if (key == "repeat") {
      engine::readField(value, out.repeat, ctx);
    } else {
      throw FieldError("a burst has no key '" + key + "' (time, count, repeat)");
    }
  }
}

void writeField(const ParticleBurst& v, nlohmann::json& out) {
  out = nlohmann::json::object();
  engine::writeField(v.time, out["time"]);
  engine::writeField(v.count, out["count"]);
  engine::writeField(v.repeat, out["repeat"]);
}

void ParticleSystem::reflect(Reflect<ParticleSystem>& r) {
  r.field("kind", &ParticleSystem::kind)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("looping", &ParticleSystem::looping)
      .field("duration", &ParticleSystem::duration)
      .field("rate", &ParticleSystem::rate)
      .field("bursts", &ParticleSystem::bursts)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("autoDestroy", &ParticleSystem::autoDestroy)
      .field("simulationSpace", &ParticleSystem::simulationSpace)
      .field("seed", &ParticleSystem::seed)
      .field("shape", &ParticleSystem::shape)
      .field("radius", &ParticleSystem::radius)
      .field("axis", &ParticleSystem::axis)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startSpin", &ParticleSystem::startSpin)
      .field("gravity", &ParticleSystem::gravity)
      .field("drag", &ParticleSystem::drag)
      .field("orbitSpeed", &ParticleSystem::orbitSpeed)
      .field("sizeOverLife", &ParticleSystem::sizeOverLife)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .method("play", &ParticleSystem::play)
      .method("stop", &ParticleSystem::stop)
      .method("stopAndClear", &ParticleSystem::stopAndClear)
      .method("clear", &ParticleSystem::clear);
}

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::lateUpdate() {
  simulate(engine().time().deltaTime);
}

void ParticleSystem::play() {
  if (!seeded_) {
    random_.reseed(seed != 0 ? static_cast<std::uint64_t>(seed) : cosmeticSeed());
    seeded_ = true;
  }
  playing_ = true;
  played_ = true;
  cycleOver_ = false;
  cycleTime_ = 0.0f;
  rateDebt_ = 0.0f;
}

void ParticleSystem::stop() {
  playing_ = false;
}

void ParticleSystem::stopAndClear() {
  stop();
  clear();
}

void ParticleSystem::clear() {
  particles_.clear();
}

bool ParticleSystem::isEmitting() const {
  return playing_ && !cycleOver_;
}

glm::mat4 ParticleSystem::spaceToWorld() const {
  if (!localSpace()) return glm::mat4(1.0f);
  const Transform& t = transform();
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::toMat4(t.rotation());
}

void ParticleSystem::simulate(float dt) {
  // A frozen frame (time scale 0) changes nothing: no ageing, no motion, no emission.
  if (dt <= 0.0f) return;
  age(dt);
  if (isEmitting()) emitOver(cycleTime_, cycleTime_ + dt, dt);
  finishIfDone();
}

void ParticleSystem::age(float dt) {
  const glm::quat rotation = transform().rotation();
  const bool local = localSpace();
  // Gravity pulls along world -Y; a local-space system feels it in its own axes.
  glm::vec3 pull(0.0f, -kGravity * gravity, 0.0f);
  if (local) pull = glm::inverse(rotation) * pull;
  const float keep = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
  glm::vec3 orbitAxis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  if (!local) orbitAxis = rotation * orbitAxis;
  const glm::quat turn =
      glm::angleAxis(glm::radians(orbitSpeed) * dt, orbitAxis);  // swirls turn the velocity
  const bool orbiting = orbitSpeed != 0.0f;

  std::erase_if(particles_, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : particles_) {
    p.velocity += pull * dt;
    p.velocity *= keep;
    if (orbiting) p.velocity = turn * p.velocity;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = p.startSize * (sizeOverLife.x + (sizeOverLife.y - sizeOverLife.x) * t);
    p.color = mix(startColor, endColor, t);
  }
}

void ParticleSystem::emitOver(float from, float to, float dt) {
  const float cycle = std::max(duration, kShortestCycle);
  // The rate owes particles for the emitting part of the frame only.
  const float emittingTime = looping ? dt : std::clamp(cycle - from, 0.0f, dt);
  rateDebt_ += std::max(rate, 0.0f) * emittingTime;
  int owed = static_cast<int>(std::floor(rateDebt_ + kRateSlack));
  if (owed > 0) {
    rateDebt_ = std::max(0.0f, rateDebt_ - static_cast<float>(owed));
    emit(owed);
  }

  // Bursts whose time falls in [from, to), cycle by cycle when the frame crosses the end.
  float a = from, b = to;
  for (int wraps = 0; wraps < 1000; ++wraps) {
    const float end = std::min(b, cycle);
    for (const ParticleBurst& burst : bursts) {
      if (burst.count <= 0 || burst.time >= cycle) continue;
      if (burst.repeat <= 0.0f) {
        if (burst.time >= a && burst.time < end) emit(burst.count);
        continue;
      }
      const float first = std::max(0.0f, std::floor((a - burst.time) / burst.repeat) - 1.0f);
      for (float k = first;; k += 1.0f) {
        const float at = burst.time + k * burst.repeat;
        if (at >= end || at >= cycle) break;
        if (at >= a) emit(burst.count);
      }
    }
    if (b < cycle) {
      cycleTime_ = b;
      return;
    }
    if (!looping) {
      cycleTime_ = cycle;
      cycleOver_ = true;
      return;
    }
    a = 0.0f;
    b -= cycle;
  }
  cycleTime_ = 0.0f;
}

void ParticleSystem::emit(int count) {
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  if (count <= 0) return;

  const glm::vec3 centre = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  glm::vec3 u, v;
  basisAround(centre, u, v);
  const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  const bool local = localSpace();
  const glm::vec3 origin = local ? glm::vec3(0.0f) : transform().position();
  const glm::quat rotation = local ? glm::quat(1, 0, 0, 0) : transform().rotation();

  // Room for the cap at once: reserving only what this emission needs would reallocate on
  // every emission while the system fills up (an allocation a frame for a steady rate).
  if (particles_.capacity() < particles_.size() + static_cast<std::size_t>(count)) {
    particles_.reserve(static_cast<std::size_t>(maxParticles));
  }
  for (int i = 0; i < count; ++i) {
    // A direction spread evenly over the cone's cap around the axis.
    const float cosT = 1.0f - random_.value() * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = glm::two_pi<float>() * random_.value();
    const glm::vec3 dir = centre * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;

    glm::vec3 offset(0.0f);
    if (shape == "sphere") {
      // Even inside the ball: a direction and the cube root of a uniform radius.
      const float z = random_.range(-1.0f, 1.0f);
      const float a = glm::two_pi<float>() * random_.value();
      const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      offset = glm::vec3(s * std::cos(a), z, s * std::sin(a)) * radius * std::cbrt(random_.value());
    } else if (shape == "circle") {
      const float a = glm::two_pi<float>() * random_.value();
      offset = (u * std::cos(a) + v * std::sin(a)) * radius;
    }

    glm::vec3 velocity = dir * random_.range(startSpeed.x, startSpeed.y);
    if (orbitSpeed != 0.0f) {
      // Started off the axis, a particle circles it: sideways at the orbit's rate times its
      // distance, its velocity then turning with the orbit (see age()).
      velocity += glm::cross(centre, offset) * glm::radians(orbitSpeed);
    }
    Particle p;
    p.position = origin + rotation * offset;
    p.velocity = rotation * velocity;
    p.lifetime = std::max(1e-4f, random_.range(lifetime.x, lifetime.y));
    p.startSize = random_.range(startSize.x, startSize.y);
    p.size = p.startSize * sizeOverLife.x;
    p.color = startColor;
    p.rotation = glm::two_pi<float>() * random_.value();
    p.spin = glm::radians(random_.range(startSpin.x, startSpin.y));
    particles_.push_back(p);
  }
}

void ParticleSystem::finishIfDone() {
  if (playing_ && cycleOver_ && particles_.empty()) playing_ = false;
  if (!autoDestroy || !played_ || playing_ || !particles_.empty()) return;
  // One-shot effects are often several systems (fire and smoke): the object goes once the
  // last of them is done.
  for (ParticleSystem* other : gameObject().getComponentsInChildren<ParticleSystem>(false)) {
    if (other != this && (other->isPlaying() || other->particleCount() > 0)) return;
  }
  if (!gameObject().destroyed()) scene().destroy(gameObject());
}

}  // namespace engine::fx
