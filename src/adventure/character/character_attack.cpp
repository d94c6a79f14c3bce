// Hit detection of a character: the melee sphere and arc, once per move, or a launched missile.
#include "adventure/character/character_attack.h"

#include <nlohmann/json.hpp>
#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/character/floating_text.h"
#include "adventure/character/missile_base.h"
#include "adventure/character/status_rules.h"
#include "adventure/common/component_lookup.h"

#include "engine/engine.h"
#include "engine/object_calls.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace adventure {

// Turns the hit moment of an attack move into damage. DoAttack sends the move down one of two
// paths, a sphere and arc test around the character or a launched missile, and both share the
// per-move state in listObjHitted, deploy and Activated. The combo sequencer calls DoAttack when a
// move reaches its hit time and StartDamage when the move ends. Without that reset, targets
// already hurt would be skipped and deploy would hold back the next missile and launch sound.
QUILL_COMPONENT(CharacterAttack);

void CharacterAttack::reflect(engine::Reflect<CharacterAttack>& r) {
  r.field("Offset", &CharacterAttack::Offset)
      .field("MeleeDirection", &CharacterAttack::MeleeDirection)
      .field("Force", &CharacterAttack::Force)
      .field("SoundHit", &CharacterAttack::SoundHit)
      .field("Activated", &CharacterAttack::Activated)
      .field("AverageDamage", &CharacterAttack::AverageDamage)
      .field("FloatingText", &CharacterAttack::FloatingText)
      .field("deploy", &CharacterAttack::deploy)
      .method("DoAttack", &CharacterAttack::DoAttack)
      .method("DoDamage", &CharacterAttack::DoDamage)
      .method("DoRangeDamage", &CharacterAttack::DoRangeDamage)
      .method("launchProjectile", &CharacterAttack::launchProjectile)
      .method("StartDamage", &CharacterAttack::StartDamage)
      .method("PlaySoundLaunch", &CharacterAttack::PlaySoundLaunch);
}

void CharacterAttack::awake() {
  character = gameObject().getComponent<CharacterSystem>();
}

// A character without a CharacterStatus goes down the melee path, where DoDamage falls back to a
// reach of 2 and a base damage of 0.
void CharacterAttack::DoAttack() {
  auto* status = gameObject().getComponent<CharacterStatus>();
  if (status && status->PrimaryWeaponType == WeaponType::Ranged) {
    DoRangeDamage();
  } else {
    DoDamage();
  }
}

void CharacterAttack::DoDamage() {
  Activated = true;
  auto* status = gameObject().getComponent<CharacterStatus>();
  const float reach = status ? status->PrimaryWeaponDistance : 2.0f;
  const int damage = status ? status->Damage : 0;
  auto* physics = engine().findService<engine::PhysicsWorld>();
  const engine::Transform& me = transform();
  const glm::vec3 position = me.position();
  const glm::vec3 facing = me.forward();
  if (physics) {
    // Offset shifts only the sphere. The arc test below measures from the character's own
    // position, so both must agree before a target is hit.
    const std::vector<engine::Collider*> found = physics->overlapSphere(position + Offset, reach);
    // Handles first: a hurt target may be removed while the list is walked.
    std::vector<engine::ObjectRef> targets;
    for (engine::Collider* c : found) targets.emplace_back(&c->gameObject());
    engine::GameObject* cameraTarget = orbitCameraTarget(scene());
    for (const engine::ObjectRef& ref : targets) {
      engine::GameObject* target = ref.get();
      if (!target || target == &gameObject() || target->tag() == gameObject().tag()) continue;
      // A target with several colliders in the sphere appears several times in the list. The first
      // hit records its id, so the later entries stop here, as do repeated calls within the same
      // move.
      if (listObjHitted.count(target->id())) continue;
      const glm::vec3 to = target->transform().position() - position;
      // The length turns the dot product into a cosine, and a zero length must not be divided by.
      // With MeleeDirection 0.5, a target 60 degrees off the facing is the limit; one at 90
      // degrees gives 0 and is skipped. Height counts too, as the vector is not flattened.
      const float len = glm::length(to);
      // Outside the arc: skipped, and still hittable by this move if it comes round.
      if (len <= 0.0f || glm::dot(to / len, facing) < MeleeDirection) continue;
      if (target == cameraTarget) shakeCamera(scene(), 0.5f, 0.5f);
      // Equal parts forward and up: Force 500 and facing (0, 0, 1) give (0, 500, 500).
      const glm::vec3 push = (facing + glm::vec3(0, 1, 0)) * static_cast<float>(Force);
      if (auto* dm = target->getComponent<DamageManager>()) {
        if (!SoundHit.empty()) {
          engine::playSoundOf(SoundHit[static_cast<std::size_t>(
              engine().random().range(0, static_cast<int>(SoundHit.size())))]);
        }
        const int roll = meleeRoll(damage, engine().random());
        AverageDamage = roll;
        const glm::vec3 at = target->transform().position() + glm::vec3(0, 1, 0);
        dm->ApplayDamage(roll, push, &gameObject());
        dm->AddParticle(at);
      }
      // The handle is resolved again because the damage may have removed the target. Objects
      // without a DamageManager also get here, so they are pushed and recorded too.
      if (engine::GameObject* still = ref.get()) {
        if (auto* rb = still->getComponent<engine::Rigidbody>()) rb->addForce(push);
        AddObjHitted(*still);
      }
    }
  }
  // In melee, deploy guards only the sound: later calls in the same move can still hurt new
  // targets.
  if (!deploy) {
    PlaySoundLaunch();
    deploy = true;
  }
}

void CharacterAttack::DoRangeDamage() {
  Activated = true;
  // Here deploy blocks the whole shot, not just the sound, so one move launches one missile.
  if (deploy) return;
  CharacterSystem* c = character.get();
  engine::Component* inventory = c ? c->characterInventory.get() : nullptr;
  bool armed = false;
  if (inventory && inventory->type()) {
    // The inventory is read by field name, so its class need not be known here. If the component
    // or the field is absent, armed stays false and the character's own Projectile is launched.
    if (const engine::FieldInfo* f = inventory->type()->field("IsArmed"); f && f->writeInto) {
      armed = f->write(*inventory) == true;
    }
  }
  if (armed) {
    engine::callIfPresent(engine::ObjectRef(&gameObject()), "CharacterInventory",
                          "InventoryRangeOption");
  } else {
    launchProjectile();
  }
  PlaySoundLaunch();
  deploy = true;
}

void CharacterAttack::launchProjectile() {
  auto* status = gameObject().getComponent<CharacterStatus>();
  if (!status || status->Projectile.empty()) return;
  const engine::Transform& me = transform();
  engine::GameObject* missile =
      scene().instantiate(status->Projectile, me.position() + Offset, me.rotation());
  if (!missile) return;
  // The missile gets its owner and damage only after it has been spawned. Damage is the status
  // value as it stands, without the roll that melee applies.
  if (auto* m = missile->getComponent<MissileBase>()) {
    m->Owner = &gameObject();
    m->Damage = status->Damage;
  }
}

void CharacterAttack::StartDamage() {
  listObjHitted.clear();
  deploy = false;
  Activated = false;
}

void CharacterAttack::AddObjHitted(engine::GameObject& object) {
  listObjHitted.insert(object.id());
}

void CharacterAttack::PlaySoundLaunch() {
  auto* status = gameObject().getComponent<CharacterStatus>();
  if (!status || status->SoundLaunch.empty()) return;
  const auto& sounds = status->SoundLaunch;
  engine::playSoundOf(sounds[static_cast<std::size_t>(
      engine().random().range(0, static_cast<int>(sounds.size())))]);
}

void CharacterAttack::AddFloatingText(glm::vec3 pos, const std::string& text) {
  if (FloatingText.empty()) return;
  engine::GameObject* label = scene().instantiate(FloatingText, pos);
  if (!label) return;
  if (auto* ft = label->getComponent<adventure::FloatingText>()) ft->Text = text;
}

}  // namespace adventure
