// The scene's skill table: every skill a character of the level can cast, by skill number.
#pragma once

#include <string>
#include <vector>

#include "adventure/skills/skill_data.h"
#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// One per scene; the skill number is the position in `Skills`.
class SkillManager : public engine::Component {
 public:
  std::vector<SkillData> Skills;

  /// The level entry `level` of skill `skillIndex`: entry level - 1, held at the first and the
  /// last entry; nullptr for an unknown skill or a skill without levels.
  const SkillLevel* GetSkillLevel(int skillIndex, int level) const;
  /// The entry's mana cost, cooldown and skill object; 0, 0 and "" without an entry.
  int GetManaCost(int skillIndex, int level) const;
  float GetCooldown(int skillIndex, int level) const;
  std::string GetSkillObject(int skillIndex, int level) const;
  /// The skill of that number, or nullptr.
  const SkillData* skill(int skillIndex) const;
  int skillCount() const { return static_cast<int>(Skills.size()); }

  static void reflect(engine::Reflect<SkillManager>& r);
};

}  // namespace adventure
