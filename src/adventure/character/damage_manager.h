// The base of everything in the adventure that can be hurt: attackers never look at the kind.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace adventure {

/// Anything that can be hurt (characters, chests, breakable props).
class DamageManager : public engine::Component {
 public:
  /// Takes a hit of `damage` pushed along `dirdamge` by `attacker`; returns the damage dealt.
  virtual int ApplayDamage(int damage, glm::vec3 dirdamge, engine::GameObject* attacker);
  /// Shows the hit effect at `pos`.
  virtual void AddParticle(glm::vec3 pos);
};

}  // namespace adventure
