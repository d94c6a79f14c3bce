// The pickups and the healing of a used potion.
#include "adventure/items/pickups.h"

#include "adventure/character/character_status.h"
#include "adventure/controllers/markers.h"
#include "adventure/items/character_inventory.h"
#include "adventure/items/loot_sound.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace adventure {

// Gives a character items, gold or health through trigger callbacks, or at start in the case of a
// used potion's effect. A pickup first checks who touched it, then applies the gain, then plays
// its sound and, unless an item pickup is set to stay, removes the object found by pickupRoot.
// That root is also what playSoundLeaving must be given, since a sound placed beside the trigger
// zone under the same parent goes with it.
QUILL_COMPONENT(ItemPickup);
QUILL_COMPONENT(GoldPickup);
QUILL_COMPONENT(PotionPickup);
QUILL_COMPONENT(PotionHealing);

engine::GameObject& pickupRoot(engine::GameObject& pickup) {
  return pickup.parent() ? *pickup.parent() : pickup;
}

CharacterInventory* pickerInventory(engine::GameObject& body, bool orAI) {
  // An inventory alone is not enough by default: the body also needs a PlayerManager unless `orAI`
  // is set.
  auto* inventory = body.getComponent<CharacterInventory>();
  if (!inventory) return nullptr;
  return orAI || body.getComponent<PlayerManager>() ? inventory : nullptr;
}

namespace {

glm::vec3 cameraPosition(engine::GameObject& near) {
  if (engine::Camera* c = near.scene().findFirst<engine::Camera>()) {
    return c->transform().position();
  }
  return near.transform().position();
}

}  // namespace

void ItemPickup::onTriggerStay(engine::Collider& other) {
  CharacterInventory* inventory = pickerInventory(other.gameObject(), CanPickByAI);
  if (!inventory) return;
  // Runs on each stay callback, so a pickup with DestroyWhenPickup off hands out Num again for as
  // long as the body remains.
  inventory->AddItem(IndexItem, Num);
  if (DestroyWhenPickup) {
    engine::GameObject& root = pickupRoot(gameObject());
    playSoundLeaving(SoundPickup, root, cameraPosition(gameObject()));
    scene().destroy(root);
  } else {
    playSound(SoundPickup);
  }
}

void GoldPickup::onTriggerEnter(engine::Collider& other) {
  CharacterInventory* inventory = pickerInventory(other.gameObject(), false);
  if (!inventory) return;
  inventory->Money += Gold;
  engine::GameObject& root = pickupRoot(gameObject());
  playSoundLeaving(SoundPickup, root, transform().position());
  scene().destroy(root);
}

void PotionPickup::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& body = other.gameObject();
  auto* status = body.getComponent<CharacterStatus>();
  if (!status || !body.getComponent<PlayerManager>()) return;
  // The clamp to HPmax follows at the end of the frame (the character's StateCal).
  status->HP += 20;
  const engine::Transform& t = transform();
  if (!ParticlePotion.empty()) {
    if (engine::GameObject* fx = scene().instantiate(ParticlePotion, t.position(), t.rotation())) {
      scene().destroy(*fx, 2.0);
    }
  }
  engine::GameObject& root = pickupRoot(gameObject());
  playSoundLeaving(SoundPickup, root, t.position());
  scene().destroy(root);
}

void PotionHealing::start() {
  engine::GameObject* parent = gameObject().parent();
  // The status healed is the parent's, so the effect has to be spawned as a child of the user;
  // without a parent or a status it heals nothing and is still removed after 3 seconds.
  if (auto* status = parent ? parent->getComponent<CharacterStatus>() : nullptr) {
    status->HP += HPheal;
    playSound(Sounds);
  }
  scene().destroy(gameObject(), 3.0);
}

}  // namespace adventure
