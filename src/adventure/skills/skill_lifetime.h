// How long a skill object that does its work at once (a burst, a blast) stays for its effect
// and sound before it is removed.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// Removes its object `LifeTime` seconds after it starts.
class SkillLifetime : public engine::Component {
 public:
  float LifeTime = 1.5f;

  void start() override;

  static void reflect(engine::Reflect<SkillLifetime>& r) {
    r.field("LifeTime", &SkillLifetime::LifeTime);
  }
};

}  // namespace adventure
