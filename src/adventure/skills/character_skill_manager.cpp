// Hero skills: casts from the scene's skill table by slot, with levels, cooldowns and the
// skill panel's level-up.
#include <algorithm>
#include <cmath>

#include "adventure/character/character_status.h"
#include "adventure/common/network_role.h"
#include "adventure/skills/character_skill_base.h"
#include "adventure/skills/skill_manager.h"
#include "engine/engine.h"

namespace adventure {

QUILL_COMPONENT(CharacterSkillManager);

void CharacterSkillManager::reflect(engine::Reflect<CharacterSkillManager>& r) {
  reflectBase(r);
  r.field("SkillIndex", &CharacterSkillManager::SkillIndex)
      .field("SkillLevel", &CharacterSkillManager::SkillLevel)
      .method("UpSkill", &CharacterSkillManager::UpSkill);
}

namespace {

/// The slot's entry of a per-slot list, or `fallback` when the slot has none.
int slotValue(const std::vector<int>& list, int slot, int fallback) {
  if (slot < 0 || slot >= static_cast<int>(list.size())) return fallback;
  return list[static_cast<std::size_t>(slot)];
}

}  // namespace

bool CharacterSkillManager::cooledDown(int skill, int level) const {
  if (skill < 0 || skill >= static_cast<int>(cooldownTemp.size())) return true;
  const std::size_t s = static_cast<std::size_t>(skill);
  // A skill not cast yet is ready, whatever the time since the start.
  if (s >= castOnce_.size() || !castOnce_[s]) return true;
  const SkillManager* table = skillManage.get();
  const double cooldown = table ? table->GetCooldown(skill, level) : 0.0;
  if (!networkRole(engine()).owns(gameObject())) {
    // The owner decided the cast by its own cooldown; this copy only keeps a flood of calls
    // from casting faster than the skill allows.
    const double slack = std::min(kCopyCastSlack, cooldown * 0.5);
    const double last = s < copyCastAt_.size() ? copyCastAt_[s] : 0.0;
    return engine().time().unscaledTime >= last + cooldown - slack;
  }
  return engine().time().time >= cooldownTemp[s] + cooldown;
}

bool CharacterSkillManager::readyToCast() const {
  return cooledDown(slotValue(SkillIndex, indexSkill, -1), slotValue(SkillLevel, indexSkill, 1));
}

float CharacterSkillManager::cooldownLeft(int slot) const {
  const int skill = slotValue(SkillIndex, slot, -1);
  if (skill < 0 || skill >= static_cast<int>(cooldownTemp.size())) return 0.0f;
  const std::size_t s = static_cast<std::size_t>(skill);
  if (s >= castOnce_.size() || !castOnce_[s]) return 0.0f;
  const SkillManager* table = skillManage.get();
  if (!table) return 0.0f;
  const double left = cooldownTemp[s] + table->GetCooldown(skill, slotValue(SkillLevel, slot, 1)) -
                      engine().time().time;
  return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void CharacterSkillManager::DeploySkill() {
  SkillManager* table = skillManage.get();
  if (!table) return;
  const int skill = slotValue(SkillIndex, indexSkill, -1);
  const int level = slotValue(SkillLevel, indexSkill, 1);
  if (!cooledDown(skill, level)) return;
  const adventure::SkillLevel* entry = table->GetSkillLevel(skill, level);
  if (SkillIndex.empty() || !entry) return;

  if (skillPoints() >= entry->ManaCost) {
    const glm::vec3 forward = transform().forward();
    const glm::vec3 right = transform().right();
    const int num = entry->Num;
    for (int i = 0; i < num; ++i) {
      // Several copies fan out sideways around the caster's facing, each by a random spread.
      const int r = engine().random().range(0, 10);
      const float spread = static_cast<float>(r) * 0.1f *
                           static_cast<float>(i - static_cast<int>(std::floor(num * 0.5)));
      spawnSkillObject(entry->SkillObject, forward + right * spread, &entry->Damage);
    }
    spendSkillPoints(entry->ManaCost);
  }
  // The cooldown starts again even when the points were short.
  const std::size_t s = static_cast<std::size_t>(skill);
  if (s < cooldownTemp.size()) {
    cooldownTemp[s] = static_cast<float>(engine().time().time);
    if (castOnce_.size() < cooldownTemp.size()) castOnce_.resize(cooldownTemp.size(), false);
    castOnce_[s] = true;
    if (copyCastAt_.size() < cooldownTemp.size()) copyCastAt_.resize(cooldownTemp.size(), 0.0);
    copyCastAt_[s] = engine().time().unscaledTime;
  }
}

bool CharacterSkillManager::LevelUpSkill(int slot) {
  if (SkillPoint <= 0 || slot < 0 || slot >= static_cast<int>(SkillLevel.size())) return false;
  const SkillManager* table = skillManage.get();
  const SkillData* skill = table ? table->skill(slotValue(SkillIndex, slot, -1)) : nullptr;
  if (!skill) return false;
  int& level = SkillLevel[static_cast<std::size_t>(slot)];
  if (level >= skill->LevelMax) return false;
  level += 1;
  SkillPoint -= 1;
  return true;
}

// ---- monsters: a plain list ----------------------------------------------------------------

QUILL_COMPONENT(CharacterSkillDeployer);

void CharacterSkillDeployer::reflect(engine::Reflect<CharacterSkillDeployer>& r) {
  reflectBase(r);
  r.field("Skill", &CharacterSkillDeployer::Skill)
      .field("ManaCost", &CharacterSkillDeployer::ManaCost)
      .field("SkillIcon", &CharacterSkillDeployer::SkillIcon);
}

void CharacterSkillDeployer::DeploySkill() {
  if (Skill.empty() || indexSkill < 0 || indexSkill >= static_cast<int>(Skill.size())) return;
  if (!character) return;
  const int cost = slotValue(ManaCost, indexSkill, 0);
  if (skillPoints() < cost) return;
  if (spawnSkillObject(Skill[static_cast<std::size_t>(indexSkill)], transform().forward(),
                       nullptr)) {
    spendSkillPoints(cost);
  }
}

}  // namespace adventure
