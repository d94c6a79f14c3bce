// The arithmetic of a character's numbers, as free functions the components and tests share.
#pragma once

namespace engine {
class Random;
}

namespace adventure {

class CharacterStatus;

/// The values StateCal derives from the attributes and the equipment.
struct DerivedStats {
  int SPmax = 0;
  int HPmax = 0;
  int Damage = 0;
  int Defend = 0;
  float AttackSpeed = 0.0f;
};

/// SPmax, HPmax, Damage, Defend and AttackSpeed of the character's current numbers.
DerivedStats deriveStats(const CharacterStatus& s);
/// What a hit of `damage` takes through `defend`: at least 1.
int finalDamage(int damage, int defend);
/// A melee roll: the integer part of a uniform real in [0.5 * damage, damage], plus 1.
int meleeRoll(int damage, engine::Random& random);

}  // namespace adventure
