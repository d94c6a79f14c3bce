// A homing missile: flies straight for a while, then locks on to the nearest object of its
// target tag within reach and turns after it, speeding up, with a little jitter.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// The homing flight (the hurting is done by a DamageHitActive beside it).
class MoverMissile : public engine::Component {
 public:
  engine::ObjectRef target;
  std::string TargetTag;
  float damping = 3.0f;
  float Speed = 500.0f;
  float SpeedMax = 1000.0f;
  float SpeedMult = 1.0f;
  glm::vec3 Noise{20.0f, 20.0f, 20.0f};
  int distanceLock = 70;
  int DurationLock = 40;  ///< frames of straight flight before it looks for a target
  float targetlockdirection = 0.5f;
  bool Seeker = false;
  float LifeTime = 5.0f;
  int timetorock = 0;
  bool locked = false;

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<MoverMissile>& r);

 private:
  void seek(float dt);
};

}  // namespace adventure
