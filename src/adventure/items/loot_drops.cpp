// The drop pack, the locked chest and the breakable prop.
#include "adventure/items/loot_drops.h"

#include "adventure/character/character_die.h"
#include "adventure/items/character_inventory.h"
#include "adventure/items/loot_sound.h"
#include "engine/anim/animation.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"

namespace adventure {

// Turns a spawn or a hit into loot. The pack works once from start(), while the chest and the
// breakable prop react to ApplayDamage, which hands the damage back unchanged on every path. The
// chest guards itself with `actived` and the prop with HP, so that further hits before the object
// is gone do not drop again. The last sound of each goes through playSoundLeaving before the
// object is destroyed, because a sound object inside it would be removed with it.
QUILL_COMPONENT(ItemsDroperPack);
QUILL_COMPONENT(LockedChest);
QUILL_COMPONENT(DestructObject);

void LockedChest::reflect(engine::Reflect<LockedChest>& r) {
  r.field("KeyItem", &LockedChest::KeyItem)
      .field("RemoveItemKey", &LockedChest::RemoveItemKey)
      .field("RemoveChest", &LockedChest::RemoveChest)
      .field("Locked", &LockedChest::Locked)
      .field("OpenAnimationName", &LockedChest::OpenAnimationName)
      .field("ItemDropAfterDead", &LockedChest::ItemDropAfterDead)
      .field("ItemLifeTime", &LockedChest::ItemLifeTime)
      .field("ChestTimeRemove", &LockedChest::ChestTimeRemove)
      .field("SoundOpen", &LockedChest::SoundOpen)
      .field("SoundActive", &LockedChest::SoundActive)
      .field("SoundLocked", &LockedChest::SoundLocked)
      .field("actived", &LockedChest::actived);
}

void DestructObject::reflect(engine::Reflect<DestructObject>& r) {
  r.field("HP", &DestructObject::HP)
      .field("ObjectReplace", &DestructObject::ObjectReplace)
      .field("ParticleObject", &DestructObject::ParticleObject)
      .field("ItemDropAfterDead", &DestructObject::ItemDropAfterDead)
      .field("ItemLifeTime", &DestructObject::ItemLifeTime)
      .field("SoundHit", &DestructObject::SoundHit)
      .field("SoundDestruct", &DestructObject::SoundDestruct);
}

void ItemsDroperPack::start() {
  if (Item.empty()) return;
  engine::Engine& e = engine();
  // The upper bound is exclusive: Number 3 gives 0, 1 or 2. A count of 0 or less skips the draw,
  // as there would be no range to draw from.
  if (RandomNum) Number = Number > 0 ? e.random().range(0, Number) : 0;
  const engine::Transform& t = transform();
  playSoundLeaving(Sounds, gameObject(), t.position());
  // Backwards and up in equal parts, 50 each with Force 50. Every copy gets this same push; what
  // differs between them is the starting rotation.
  const glm::vec3 push = (-t.forward() + glm::vec3(0, 1, 0)) * Force;
  for (int i = 0; i < Number; ++i) {
    const glm::vec3 angles(e.random().range(0.0f, 360.0f), e.random().range(0.0f, 360.0f),
                           e.random().range(0.0f, 360.0f));
    engine::GameObject* copy = scene().instantiate(Item, t.position() + glm::vec3(0, 1, 0),
                                                   glm::quat(glm::radians(angles)));
    if (!copy) continue;
    if (auto* rb = copy->getComponent<engine::Rigidbody>()) {
      rb->addForce(push);
      rb->addTorque(push);
    }
    scene().destroy(*copy, LifeTimeItem);
  }
  scene().destroy(gameObject());
}

int LockedChest::ApplayDamage(int damage, glm::vec3, engine::GameObject* attacker) {
  if (actived) return damage;
  const glm::vec3 here = transform().position();
  if (Locked) {
    // A hit without an attacker, or by one with no inventory or no key, counts as a failed try:
    // the chest stays shut and can be hit again.
    auto* inventory = attacker ? attacker->getComponent<CharacterInventory>() : nullptr;
    if (!inventory || inventory->GetItemNum(KeyItem) <= 0) {
      playSound(SoundLocked);
      return damage;
    }
    playSound(SoundActive);
    if (RemoveItemKey) inventory->RemoveItem(KeyItem, 1);
  }
  playSoundLeaving(SoundOpen, gameObject(), here);
  if (auto* clips = gameObject().getComponentInChildren<engine::Animation>()) {
    if (clips->hasClip(OpenAnimationName)) clips->playQueued(OpenAnimationName);
  }
  dropItem(gameObject(), ItemDropAfterDead, static_cast<float>(ItemLifeTime));
  // From here on hits return at the top, which matters while the chest waits out ChestTimeRemove
  // or, without RemoveChest, stays in the scene.
  actived = true;
  if (RemoveChest) scene().destroy(gameObject(), ChestTimeRemove);
  return damage;
}

int DestructObject::ApplayDamage(int damage, glm::vec3, engine::GameObject*) {
  // A prop already broken this frame (it goes at the frame's end) breaks, and drops, once.
  if (HP <= 0) return damage;
  playRandomSound(SoundHit);
  const engine::Transform& t = transform();
  AddParticle(t.position());
  // With HP 100 and hits of 30 this goes 70, 40, 10, -20, so the prop breaks on the fourth; the
  // hit sound and effect play on that last hit too.
  HP -= damage;
  if (HP > 0) return damage;
  playSoundLeaving(SoundDestruct, gameObject(), t.position());
  if (!ObjectReplace.empty()) {
    if (engine::GameObject* remains =
            scene().instantiate(ObjectReplace, t.position(), t.rotation())) {
      scene().destroy(*remains, 5.0);
    }
  }
  scene().destroy(gameObject());
  dropItem(gameObject(), ItemDropAfterDead, ItemLifeTime);
  return damage;
}

void DestructObject::AddParticle(glm::vec3 pos) {
  if (ParticleObject.empty()) return;
  if (engine::GameObject* fx = scene().instantiate(ParticleObject, pos, glm::quat(1, 0, 0, 0))) {
    scene().destroy(*fx, 1.0);
  }
}

}  // namespace adventure
