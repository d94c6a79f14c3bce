// The arithmetic of a character's numbers.
#include "adventure/character/status_rules.h"

#include <algorithm>

#include "adventure/character/character_status.h"
#include "engine/random.h"

namespace adventure {

// Derives combat numbers from attributes and equipment, and works out what hits roll and take.
// With the default fields this gives SPmax 16, HPmax 20, Damage 7, Defend 3 and AttackSpeed 0.04.
DerivedStats deriveStats(const CharacterStatus& s) {
  DerivedStats d;
  d.SPmax = s.BaseSPmax + 3 * s.INT;
  d.HPmax = s.BaseHPmax + 5 * s.STR;
  d.Damage = s.BaseDamage + 2 * s.STR + s.DamageInventory;
  d.Defend = s.BaseDefend + s.DefendInventory;
  const float agiSpeed = s.ForceSpeedAttackByAGI ? s.AGI * s.AGIspeedForceMult : 0.0f;
  float speed = s.AttackSpeedInventory > 0 ? s.AttackSpeedInventory + agiSpeed : agiSpeed;
  if (speed < 0) speed = 0.01f;
  d.AttackSpeed = std::min(speed, s.AttackSpeedMax);
  return d;
}

int finalDamage(int damage, int defend) {
  const int final = damage - defend;
  return final <= 0 ? 1 : final;
}

// For damage 7 the draw lies in 3.5 to 7, so results run from 4 to 7, or 8 if the draw is exactly
// 7.
int meleeRoll(int damage, engine::Random& random) {
  const float roll = random.range(0.5f * static_cast<float>(damage), static_cast<float>(damage));
  return static_cast<int>(roll) + 1;
}

}  // namespace adventure
