// The homing missile's flight.
#include "adventure/skills/mover_missile.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace adventure {

// Flies a missile frame by frame: an optional homing step turns it first, then its speed is
// raised, jitter is added and it moves along its new facing. The homing step keeps its state
// between frames in the frame counter, the lock flag and the target reference, and a lost target
// sends it back to searching.
QUILL_COMPONENT(MoverMissile);

void MoverMissile::reflect(engine::Reflect<MoverMissile>& r) {
  r.field("target", &MoverMissile::target)
      .field("TargetTag", &MoverMissile::TargetTag)
      .field("damping", &MoverMissile::damping)
      .field("Speed", &MoverMissile::Speed)
      .field("SpeedMax", &MoverMissile::SpeedMax)
      .field("SpeedMult", &MoverMissile::SpeedMult)
      .field("Noise", &MoverMissile::Noise)
      .field("distanceLock", &MoverMissile::distanceLock)
      .field("DurationLock", &MoverMissile::DurationLock)
      .field("targetlockdirection", &MoverMissile::targetlockdirection)
      .field("Seeker", &MoverMissile::Seeker)
      .field("LifeTime", &MoverMissile::LifeTime)
      .field("timetorock", &MoverMissile::timetorock)
      .field("locked", &MoverMissile::locked);
}

void MoverMissile::start() {
  // Removal is scheduled at the start, so a missile that never hits anything still goes away.
  scene().destroy(gameObject(), LifeTime);
}

void MoverMissile::seek(float dt) {
  // The first frames fly straight.
  if (timetorock <= DurationLock) {
    // Counts calls, not seconds: from 0 with DurationLock 40, the first 41 calls only count and
    // the search can begin on the 42nd.
    timetorock += 1;
    return;
  }
  engine::Transform& t = transform();
  // When a locked target is gone, this call skips the search and only clears the lock below; the
  // next call searches again.
  if (!locked && !target) {
    float nearest = std::numeric_limits<float>::max();
    for (engine::GameObject* candidate : scene().findAllWithTag(TargetTag)) {
      const float d = glm::length(candidate->transform().position() - t.position());
      if (d >= static_cast<float>(distanceLock)) continue;
      locked = true;
      if (d < nearest) {
        nearest = d;
        target = candidate;
      }
    }
  }
  engine::GameObject* aim = target.get();
  if (!aim) {
    locked = false;
    return;
  }
  // Grows on each call with a target, so the turn tightens the longer the chase lasts: from 3.0
  // the first turn uses 3.9, which at dt 0.02 covers 0.078 of the remaining angle.
  damping += 0.9f;
  const glm::vec3 toTarget = aim->transform().position() - t.position();
  // A missile sitting on its target has no direction to normalize, so it keeps its rotation.
  if (glm::length(toTarget) < 1e-6f) return;
  const glm::vec3 direction = glm::normalize(toTarget);
  const glm::quat want = glm::quatLookAtLH(direction, glm::vec3(0.0f, 1.0f, 0.0f));
  t.setRotation(glm::slerp(t.rotation(), want, glm::clamp(dt * damping, 0.0f, 1.0f)));
  // A target that falls too far out of the nose is let go.
  if (glm::dot(t.forward(), direction) < targetlockdirection) target = nullptr;
}

void MoverMissile::update() {
  const float dt = engine().time().deltaTime;
  if (Seeker) seek(dt);
  // The gain is per frame, not per second: 500 rising by 1 reaches the cap of 1000 after 500
  // updates.
  Speed = std::min(Speed + SpeedMult, SpeedMax);
  // The jitter changes where the missile lands, so it draws from the game's stream.
  engine::Random& random = engine().random();
  const glm::vec3 jitter(random.range(-Noise.x, Noise.x), random.range(-Noise.y, Noise.y),
                         random.range(-Noise.z, Noise.z));
  const glm::vec3 velocity = transform().forward() * Speed * dt + jitter;
  if (auto* body = gameObject().getComponent<engine::Rigidbody>(); body && !body->isKinematic) {
    body->velocity = velocity;
  } else {
    transform().setPosition(transform().position() + velocity * dt);
  }
}

}  // namespace adventure
