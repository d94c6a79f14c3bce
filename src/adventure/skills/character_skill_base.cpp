// The shared half of a character's skills: finding its parts, the pending cast that fires at
// the attack move's hit moment, and spawning skill objects for skill points.
#include "adventure/skills/character_skill_base.h"

#include <glm/gtc/quaternion.hpp>

#include "adventure/character/character_attack.h"
#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/character/missile_base.h"
#include "adventure/common/component_lookup.h"
#include "adventure/common/network_role.h"
#include "adventure/skills/skill_base.h"
#include "adventure/skills/skill_manager.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace adventure {

QUILL_COMPONENT(CharacterSkillBase);

template <class T>
void CharacterSkillBase::reflectBase(engine::Reflect<T>& r) {
  using B = CharacterSkillBase;
  r.field("indexSkill", static_cast<int T::*>(&B::indexSkill))
      .field("attackingSkill", static_cast<bool T::*>(&B::attackingSkill))
      .field("cooldownTemp", static_cast<std::vector<float> T::*>(&B::cooldownTemp),
             engine::FieldUsage::Save)
      .field("SkillPoint", static_cast<int T::*>(&B::SkillPoint),
             engine::FieldUsage::Scene | engine::FieldUsage::Edit | engine::FieldUsage::Save)
      .method("DeploySkillIndex", static_cast<void (T::*)(int)>(&B::DeploySkillIndex))
      .method("DeploySkill", static_cast<void (T::*)()>(&B::DeploySkill))
      .method("SelectSkill", static_cast<void (T::*)(int)>(&B::SelectSkill))
      .method("DeployWithAttacking", static_cast<void (T::*)()>(&B::DeployWithAttacking))
      // One name per operation in scene data and scripts: the slot form has its own.
      .method("DeployWithAttackingIndex", static_cast<void (T::*)(int)>(&B::DeployWithAttacking));
}

void CharacterSkillBase::reflect(engine::Reflect<CharacterSkillBase>& r) {
  reflectBase(r);
}

class CharacterSkillManager;
class CharacterSkillDeployer;
template void CharacterSkillBase::reflectBase(engine::Reflect<CharacterSkillManager>&);
template void CharacterSkillBase::reflectBase(engine::Reflect<CharacterSkillDeployer>&);

void CharacterSkillBase::start() {
  engine::GameObject& self = gameObject();
  character = self.getComponent<CharacterStatus>();
  characterAttack = self.getComponent<CharacterAttack>();
  characterSystem = self.getComponent<CharacterSystem>();
  findSkillTable();
}

void CharacterSkillBase::findSkillTable() {
  skillManage = dynamic_cast<SkillManager*>(firstInScene(scene(), "SkillManager"));
  if (SkillManager* table = skillManage.get())
    if (cooldownTemp.size() != static_cast<std::size_t>(table->skillCount()))
      cooldownTemp.assign(static_cast<std::size_t>(table->skillCount()), 0.0f);
}

void CharacterSkillBase::update() {
  if (!skillManage) findSkillTable();
  CharacterAttack* attack = characterAttack.get();
  if (!attackingSkill || !attack || !attack->Activated) return;
  // The move reached its hit moment: every peer casts with the slot its copy holds.
  NetworkRole& net = networkRole(engine());
  if (net.networked()) {
    // A cast this peer's own cooldown refuses is told to nobody: the others would cast what
    // the owner does not show (and the server deal its damage).
    if (readyToCast()) {
      net.send(gameObject(), "SelectSkill", RpcMode::Others, {indexSkill});
      net.send(gameObject(), "DeploySkill", RpcMode::AllBuffered, {});
    }
  } else {
    DeploySkill();
  }
  attackingSkill = false;
  attack->Activated = false;
}

void CharacterSkillBase::SelectSkill(int index) {
  indexSkill = index;
}

void CharacterSkillBase::DeploySkillIndex(int index) {
  indexSkill = index;
  DeploySkill();
}

void CharacterSkillBase::DeployWithAttacking(int index) {
  indexSkill = index;
  DeployWithAttacking();
}

void CharacterSkillBase::DeployWithAttacking() {
  if (CharacterSystem* system = characterSystem.get()) system->Attack();
  attackingSkill = true;
}

engine::GameObject* CharacterSkillBase::spawnSkillObject(const std::string& prefab,
                                                         glm::vec3 facing, const int* damage) {
  if (prefab.empty()) return nullptr;
  const engine::Transform& t = transform();
  engine::GameObject* o = scene().instantiate(prefab, t.position(), t.rotation());
  if (!o) return nullptr;
  if (glm::length(facing) > 1e-6f) {
    o->transform().lookAt(o->transform().position() + glm::normalize(facing));
  }
  if (auto* skill = o->getComponent<SkillBase>()) {
    skill->Owner = &gameObject();
    if (damage) skill->Damage = *damage;
  } else if (auto* missile = o->getComponent<MissileBase>()) {
    // A plain missile as a skill object: it needs its owner to tell friend from foe.
    missile->Owner = &gameObject();
    if (damage) missile->Damage = *damage;
  }
  return o;
}

int CharacterSkillBase::skillPoints() const {
  const CharacterStatus* s = character.get();
  return s ? s->SP : 0;
}

void CharacterSkillBase::spendSkillPoints(int cost) {
  if (CharacterStatus* s = character.get()) s->SP -= cost;
}

}  // namespace adventure
