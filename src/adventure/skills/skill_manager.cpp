// The scene's skill table and its look-ups by skill number and level.
#include "adventure/skills/skill_manager.h"

#include <algorithm>

namespace adventure {

QUILL_COMPONENT(SkillManager);

void SkillManager::reflect(engine::Reflect<SkillManager>& r) {
  r.field("Skills", &SkillManager::Skills);
}

const SkillData* SkillManager::skill(int skillIndex) const {
  if (skillIndex < 0 || skillIndex >= skillCount()) return nullptr;
  return &Skills[static_cast<std::size_t>(skillIndex)];
}

const SkillLevel* SkillManager::GetSkillLevel(int skillIndex, int level) const {
  const SkillData* s = skill(skillIndex);
  if (!s || s->SkillLevel.empty()) return nullptr;
  // A level past the list uses the last entry; a level below 1 (a slot not set up) the first.
  const int last = static_cast<int>(s->SkillLevel.size()) - 1;
  return &s->SkillLevel[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
}

int SkillManager::GetManaCost(int skillIndex, int level) const {
  const SkillLevel* l = GetSkillLevel(skillIndex, level);
  return l ? l->ManaCost : 0;
}

float SkillManager::GetCooldown(int skillIndex, int level) const {
  const SkillLevel* l = GetSkillLevel(skillIndex, level);
  return l ? l->CoolDown : 0.0f;
}

std::string SkillManager::GetSkillObject(int skillIndex, int level) const {
  const SkillLevel* l = GetSkillLevel(skillIndex, level);
  return l ? l->SkillObject : std::string();
}

}  // namespace adventure
