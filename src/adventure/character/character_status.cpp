// The numbers of a fighting character: derived values, regeneration, hits, levels and death.
#include "adventure/character/character_status.h"

#include <fmt/format.h>

#include <algorithm>

#include "adventure/character/character_die.h"
#include "adventure/character/character_system.h"
#include "adventure/character/floating_text.h"
#include "adventure/character/status_rules.h"
#include "adventure/common/component_lookup.h"
#include "adventure/common/network_role.h"
#include "engine/engine.h"
#include "engine/object_calls.h"
#include "engine/physics/rigidbody.h"

namespace adventure {

// Keeps the numbers of a fighting character and carries it from hit to death. ApplayDamage lowers
// HP and remembers the attacker; update() on the server later notices that HP is used up and
// triggers Dead, which leaves a body, runs the death handler, rewards the killer and removes the
// object. StateCal refreshes the derived values and passes the attack speed to the
// CharacterSystem. In a networked game the server also sends the numbers to the peers.
QUILL_COMPONENT(CharacterStatus);

void CharacterStatus::reflect(engine::Reflect<CharacterStatus>& r) {
  r.field("DeadbodyModel", &CharacterStatus::DeadbodyModel)
      .field("ParticleObject", &CharacterStatus::ParticleObject)
      .field("LevelUpFx", &CharacterStatus::LevelUpFx)
      .field("Projectile", &CharacterStatus::Projectile)
      .field("ThumbnailImage", &CharacterStatus::ThumbnailImage)
      .field("SoundHit", &CharacterStatus::SoundHit)
      .field("SoundLaunch", &CharacterStatus::SoundLaunch)
      .field("FloatingText", &CharacterStatus::FloatingText)
      .field("Name", &CharacterStatus::Name)
      .field("HP", &CharacterStatus::HP)
      .field("SP", &CharacterStatus::SP)
      .field("SPmax", &CharacterStatus::SPmax)
      .field("HPmax", &CharacterStatus::HPmax)
      .field("BaseHPmax", &CharacterStatus::BaseHPmax)
      .field("BaseSPmax", &CharacterStatus::BaseSPmax)
      .field("BaseDamage", &CharacterStatus::BaseDamage)
      .field("BaseDefend", &CharacterStatus::BaseDefend)
      .field("AttackSpeedMax", &CharacterStatus::AttackSpeedMax)
      .field("AttackSpeed", &CharacterStatus::AttackSpeed)
      .field("AttackSpeedInventory", &CharacterStatus::AttackSpeedInventory)
      .field("Damage", &CharacterStatus::Damage)
      .field("Defend", &CharacterStatus::Defend)
      .field("DamageInventory", &CharacterStatus::DamageInventory)
      .field("DefendInventory", &CharacterStatus::DefendInventory)
      .field("ModelIndex", &CharacterStatus::ModelIndex)
      .field("HPregen", &CharacterStatus::HPregen)
      .field("SPregen", &CharacterStatus::SPregen)
      .field("EXPgive", &CharacterStatus::EXPgive)
      .field("LEVEL", &CharacterStatus::LEVEL)
      .field("STR", &CharacterStatus::STR)
      .field("AGI", &CharacterStatus::AGI)
      .field("INT", &CharacterStatus::INT)
      .field("STRPlus", &CharacterStatus::STRPlus)
      .field("AGIPlus", &CharacterStatus::AGIPlus)
      .field("INTPlus", &CharacterStatus::INTPlus)
      .field("EXP", &CharacterStatus::EXP)
      .field("EXPmax", &CharacterStatus::EXPmax)
      .field("EXPPlus", &CharacterStatus::EXPPlus)
      .field("StatusPoint", &CharacterStatus::StatusPoint)
      .field("StatusPointPlus", &CharacterStatus::StatusPointPlus)
      .field("PrimaryWeaponType", &CharacterStatus::PrimaryWeaponType)
      .field("PrimaryWeaponDistance", &CharacterStatus::PrimaryWeaponDistance)
      .field("ForceSpeedAttackByAGI", &CharacterStatus::ForceSpeedAttackByAGI)
      .field("AGIspeedForceMult", &CharacterStatus::AGIspeedForceMult)
      .field("velocityDamage", &CharacterStatus::velocityDamage)
      .field("lastRegen", &CharacterStatus::lastRegen)
      .field("offlineMode", &CharacterStatus::offlineMode)
      .method("StateCal", &CharacterStatus::StateCal)
      .method("LevelUp", &CharacterStatus::LevelUp)
      .method("ApplayEXP", &CharacterStatus::ApplayEXP)
      .method("GiveExpToKiller", &CharacterStatus::GiveExpToKiller)
      .method("UpdateCharacterStatus", &CharacterStatus::UpdateCharacterStatus)
      .method("Dead", &CharacterStatus::Dead);
}

void CharacterStatus::start() {
  character = gameObject().getComponent<CharacterSystem>();
  // Needs the character reference from the line above, through which it hands over the attack
  // speed.
  StateCal();
  if (auto* c = character.get()) c->IsDead = false;
}

void CharacterStatus::update() {
  NetworkRole& net = networkRole(engine());
  offlineMode = !net.networked();
  CharacterSystem* c = character.get();
  const bool dead = c && c->IsDead;
  if (!dead) {
    // The one authority check: offline this device is its own server.
    if (net.isServer()) {
      const float now = static_cast<float>(engine().time().time);
      // One portion at most per update, however long the gap: after a 3 s pause HPregen is added
      // once. It comes before the death test, so HP -1 with HPregen 2 ends at 1 and the character
      // lives on.
      if (now - lastRegen >= 1.0f) {
        lastRegen = now;
        HP += HPregen;
        SP += SPregen;
      }
      if (HP <= 0) {
        // Set before the message goes out, so the next update does not announce the death again.
        if (c) c->IsDead = true;
        if (net.networked()) {
          net.send(gameObject(), "Dead", RpcMode::AllBuffered, {});
        } else {
          Dead();
          // Dead() has asked for this object's removal, so the rest of the update is skipped.
          return;
        }
      } else if (net.networked()) {
        UpdateCharacterStatus(0);
      }
    }
    while (EXP >= EXPmax && EXPmax > 0) LevelUp();
  }
  // Runs even for a dead character, and after the level-ups, so new attributes count in the same
  // frame.
  StateCal();
}

void CharacterStatus::StateCal() {
  DerivedStats d = deriveStats(*this);
  SPmax = d.SPmax;
  HPmax = d.HPmax;
  // HP and SP are only capped, not refilled: with HPmax 100, HP 120 drops to 100 while HP 40
  // stays. This also trims what regeneration added above the maximum.
  HP = std::min(HP, HPmax);
  SP = std::min(SP, SPmax);
  Damage = d.Damage;
  Defend = d.Defend;
  AttackSpeed = d.AttackSpeed;
  if (auto* c = character.get()) c->speedAttack = AttackSpeed;
}

// The old threshold is paid before it rises, so surplus experience carries over. EXP 250, EXPmax
// 100 and EXPPlus 50 go to 150 of 150, then to 0 of 200, which makes two levels in one update. The
// loop in update() requires EXPmax above 0, as it might otherwise never end.
void CharacterStatus::LevelUp() {
  EXP -= EXPmax;
  EXPmax += EXPPlus;
  LEVEL += 1;
  StatusPoint += StatusPointPlus;
  STR += STRPlus;
  AGI += AGIPlus;
  INT += INTPlus;
  if (CharacterSystem* c = character.get()) {
    if (engine::Component* skill = c->characterSkill.get()) addToIntField(*skill, "SkillPoint", 1);
  }
  if (!LevelUpFx.empty()) {
    scene().instantiate(LevelUpFx, transform().position(), glm::quat(1, 0, 0, 0), &gameObject());
  }
}

// Only adds; the level-up itself waits for the loop in update().
void CharacterStatus::ApplayEXP(int expgot) {
  EXP += expgot;
}

void CharacterStatus::playRandomSound(const std::vector<engine::ObjectRef>& sounds) {
  if (sounds.empty()) return;
  const int i = engine().random().range(0, static_cast<int>(sounds.size()));
  engine::playSoundOf(sounds[static_cast<std::size_t>(i)]);
}

// Returns the damage left after defence, or 0 for a character already below zero. It does not
// kill: HP may go negative here, and the server's next update() acts on it. At exactly 0 HP, a
// further hit before that update still counts.
int CharacterStatus::ApplayDamage(int damage, glm::vec3 dirdamge, engine::GameObject* attacker) {
  if (HP < 0) return 0;
  playRandomSound(SoundHit);
  if (CharacterSystem* c = character.get()) c->GotHit(1);
  const int final = finalDamage(damage, Defend);
  AddFloatingText(transform().position(), std::to_string(final));
  NetworkRole& net = networkRole(engine());
  // The one authority check: a client shows the number, only the server changes HP.
  if (!net.isServer()) return final;
  // Each hit overwrites both values, so the last attacker gets the experience and the last push
  // moves the body.
  killer = attacker;
  velocityDamage = dirdamge;
  HP -= final;
  return final;
}

void CharacterStatus::AddParticle(glm::vec3 pos) {
  if (ParticleObject.empty()) return;
  if (engine::GameObject* fx = scene().instantiate(ParticleObject, pos)) scene().destroy(*fx, 1.0);
}

void CharacterStatus::AddFloatingText(glm::vec3 pos, const std::string& text) {
  if (FloatingText.empty()) return;
  engine::GameObject* label = scene().instantiate(FloatingText, pos);
  if (!label) return;
  if (auto* ft = label->getComponent<adventure::FloatingText>()) ft->Text = text;
  scene().destroy(*label, 1.0);
}

// The experience is lost if no attacker was recorded, if it has since been removed, or if it has
// no CharacterStatus.
void CharacterStatus::GiveExpToKiller() {
  engine::GameObject* k = killer.get();
  if (!k) return;
  if (auto* status = k->getComponent<CharacterStatus>()) status->ApplayEXP(EXPgive);
}

void CharacterStatus::UpdateCharacterStatus(int mode) {
  NetworkRole& net = networkRole(engine());
  if (!net.networked()) return;
  // The values are matched by position, so their order must stay the same as the parameters of
  // StateUpdate.
  net.send(gameObject(), "StateUpdate", mode == 1 ? RpcMode::AllBuffered : RpcMode::All,
           {HP, SP, EXP, EXPmax, LEVEL, STR, AGI, INT, Damage});
}

// The maxima and Defend are not part of the message; each peer sets them through its own StateCal.
void CharacterStatus::StateUpdate(int hp, int sp, int exp, int expmax, int level, int Ssrt,
                                  int Sagi, int Sint, int dm) {
  HP = hp;
  SP = sp;
  EXP = exp;
  EXPmax = expmax;
  LEVEL = level;
  STR = Ssrt;
  AGI = Sagi;
  INT = Sint;
  Damage = dm;
}

namespace {

// Every part of the body that is a physics body gets the push of the killing hit.
void pushParts(engine::GameObject& part, glm::vec3 force) {
  if (auto* rb = part.getComponent<engine::Rigidbody>()) rb->addForce(force);
  for (engine::GameObject* child : part.children()) pushParts(*child, force);
}

}  // namespace

// The order matters: the body copies the pose while the character still exists, and the handler
// and the reward run before the removal. The guard at the top keeps a second call from dropping
// items or giving experience twice.
void CharacterStatus::Dead() {
  if (removed()) return;
  if (CharacterSystem* c = character.get()) c->IsDead = true;
  if (!DeadbodyModel.empty()) {
    engine::GameObject* body =
        scene().instantiate(DeadbodyModel, transform().position(), transform().rotation());
    if (body) {
      CopyTransformsRecurse(gameObject(), *body);
      // The push is divided by three because each physics body in the corpse receives it in full:
      // (0, 500, 500) becomes about (0, 167, 167) per part.
      pushParts(*body, velocityDamage / 3.0f);
      scene().destroy(*body, 10.0);
    }
  }
  if (auto* die = gameObject().getComponent<CharacterDie>()) die->OnDead();
  GiveExpToKiller();
  RemoveCharacter();
}

void CharacterStatus::RemoveCharacter() {
  NetworkRole& net = networkRole(engine());
  // Both network calls take the object, so they come before its destruction.
  net.dropBuffered(gameObject());
  net.removed(gameObject());
  scene().destroy(gameObject());
}

// Walks the corpse's parts and looks for the first source child of the same name on the same
// level. A part without a match keeps its own pose, along with everything below it. The root is
// not copied, as it was placed when the body was spawned.
void CharacterStatus::CopyTransformsRecurse(const engine::GameObject& src,
                                            engine::GameObject& dst) {
  for (engine::GameObject* part : dst.children()) {
    const engine::GameObject* same = nullptr;
    for (const engine::GameObject* s : src.children()) {
      if (s->name() == part->name()) {
        same = s;
        break;
      }
    }
    if (!same) continue;
    part->transform().setLocalPosition(same->transform().localPosition());
    part->transform().setLocalRotation(same->transform().localRotation());
    part->transform().setLocalScale(same->transform().localScale());
    CopyTransformsRecurse(*same, *part);
  }
}

}  // namespace adventure
