// A bomb thrown forward and up that goes off after its fuse.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// Thrown at start; `Dulation` seconds later spawns `DamageSkill` where it lies and is gone.
class ThrowBombSkill : public engine::Component {
 public:
  float Dulation = 3.0f;    ///< the fuse, seconds
  std::string DamageSkill;  ///< prefab of the burst (its owner and damage are its own)
  float Force = 300.0f;

  void start() override;

  static void reflect(engine::Reflect<ThrowBombSkill>& r);
};

}  // namespace adventure
