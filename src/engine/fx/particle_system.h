// A particle effect: emits, moves and ages small billboards or discs, headless, in the late
// update pass; the window client draws what it holds.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/fx/cosmetic_random.h"

namespace engine::fx {

/// `count` particles at `time` seconds into each cycle, again every `repeat` seconds after
/// that while the cycle lasts (0: once a cycle).
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
  float repeat = 0.0f;
};
void readField(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx);
void writeField(const ParticleBurst& v, nlohmann::json& out);

/// One live particle. `position` and `velocity` are in the system's simulation space (the
/// world, or the object's position and rotation for local space).
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  float size = 1.0f;      ///< this frame's size (start size times the size over life)
  Color color;            ///< this frame's colour
  float rotation = 0.0f;  ///< radians; sparks turn by it, discs flip by it
  float spin = 0.0f;      ///< radians per second
};

/// Emission (bursts and a rate), a cycle of `duration` seconds (looping or once), and how
/// particles start and change over their life. Ranges are [min, max], both ends included.
class ParticleSystem : public Component {
 public:
  // ---- what is drawn ----
  std::string kind = "soft";  ///< "soft" (smoke, glow), "spark" (star), "disc" (coin, drop)
  // ---- the cycle and emission ----
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;  ///< seconds of one cycle
  float rate = 0.0f;      ///< particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;  ///< hard cap on live particles; emission beyond it is dropped
  /// Destroys the object once this system has played and finished (its cycle ended, or it
  /// was stopped), its last particle died and the active systems of its children are done
  /// too (one-shot effects).
  bool autoDestroy = false;
  std::string simulationSpace = "world";  ///< "world" or "local"
  int seed = 0;                           ///< 0: a fresh cosmetic seed per play
  // ---- where and how particles start ----
  std::string shape = "point";       ///< "point", "sphere" (inside) or "circle" (round the axis)
  float radius = 0.0f;               ///< of the sphere or circle
  glm::vec3 axis{0.0f, 1.0f, 0.0f};  ///< in the object's space: the cone's centre line
  float coneAngle = 25.0f;           ///< degrees around the axis (180: every direction)
  glm::vec2 lifetime{1.0f, 1.0f};
  glm::vec2 startSpeed{1.0f, 1.0f};
  glm::vec2 startSize{0.2f, 0.2f};
  glm::vec2 startSpin{0.0f, 0.0f};  ///< degrees per second
  // ---- over the life ----
  float gravity = 0.0f;  ///< multiplier of -9.81 m/s^2 along world Y
  float drag = 0.0f;     ///< share of the speed lost per second (exponential)
  /// Degrees per second that particles circle the axis (swirls): velocities turn around it
  /// at this rate, and particles that start off the axis start moving round it.
  float orbitSpeed = 0.0f;
  glm::vec2 sizeOverLife{1.0f, 1.0f};  ///< size multiplier at birth and at death
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};

  void awake() override;
  void lateUpdate() override;

  /// Starts (or restarts) a cycle from its beginning; live particles stay.
  void play();
  /// Stops emitting; live particles finish their lives.
  void stop();
  /// Stops emitting and removes every live particle.
  void stopAndClear();
  /// Removes every live particle (emission goes on if playing).
  void clear();
  /// True from play() until stop(), or for a non-looping system until its cycle has ended
  /// and its last particle has died.
  bool isPlaying() const { return playing_; }
  /// Still emitting: playing and, when not looping, within the cycle.
  bool isEmitting() const;
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Seconds into the current cycle.
  float cycleTime() const { return cycleTime_; }
  /// From the simulation space to the world: identity for world space, the object's position
  /// and rotation (not its scale) for local space.
  glm::mat4 spaceToWorld() const;
  bool localSpace() const { return simulationSpace == "local"; }

  /// Advances the system by `dt` scaled seconds (what lateUpdate does with the frame's time).
  void simulate(float dt);

  static void reflect(Reflect<ParticleSystem>& r);

 private:
  void age(float dt);
  void emitOver(float from, float to, float dt);
  void emit(int count);
  void finishIfDone();

  std::vector<Particle> particles_;
  CosmeticRandom random_;
  bool seeded_ = false;
  bool playing_ = false;
  bool played_ = false;     ///< play() has run at least once
  bool cycleOver_ = false;  ///< a non-looping cycle has ended
  float cycleTime_ = 0.0f;
  float rateDebt_ = 0.0f;  ///< particles owed by the rate, carried between frames
};

}  // namespace engine::fx
