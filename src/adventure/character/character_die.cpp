// The death handlers of heroes, monsters and bosses.
#include "adventure/character/character_die.h"

#include "adventure/common/component_lookup.h"
#include "adventure/common/network_role.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"

namespace adventure {

// Decides what follows a character's death, once CharacterStatus::Dead has found the handler on
// the dying object. Monsters and bosses leave an item through the shared dropItem, ordinary
// monsters also report to the quests, and a hero ends the game. The handlers run before the
// character is removed, so they can still use its transform and scene.
QUILL_COMPONENT(CharacterDie);
QUILL_COMPONENT(HeroDie);
QUILL_COMPONENT(EnemyDie);
QUILL_COMPONENT(EnemyBossDie);

void EnemyDie::reflect(engine::Reflect<EnemyDie>& r) {
  r.field("ItemDropAfterDead", &EnemyDie::ItemDropAfterDead)
      .field("ItemLifeTime", &EnemyDie::ItemLifeTime);
}

void EnemyBossDie::reflect(engine::Reflect<EnemyBossDie>& r) {
  r.field("ItemDropAfterDead", &EnemyBossDie::ItemDropAfterDead);
}

void dropItem(engine::GameObject& dead, const std::vector<std::string>& drops, float lifeTime) {
  if (drops.empty()) return;
  engine::Engine& e = dead.scene().engine();
  const std::string& pick =
      drops[static_cast<std::size_t>(e.random().range(0, static_cast<int>(drops.size())))];
  if (pick.empty()) return;
  const engine::Transform& t = dead.transform();
  engine::GameObject* item =
      dead.scene().instantiate(pick, t.position() + glm::vec3(0, 2, 0), t.rotation());
  if (!item) return;
  if (auto* rb = item->getComponent<engine::Rigidbody>()) {
    // Facing (0, 0, 1) gives (0, 100, -100). The same vector serves as torque, so the item tumbles
    // as it flies.
    const glm::vec3 push = (-t.forward() + glm::vec3(0, 1, 0)) * 100.0f;
    rb->addForce(push);
    rb->addTorque(push);
  }
  dead.scene().destroy(*item, lifeTime);
}

void HeroDie::OnDead() {
  NetworkRole& net = networkRole(engine());
  // In a networked game the death is sent to the peers, but only the one that owns this hero ends
  // its game.
  if (!net.networked() || net.owns(gameObject())) sendGameEvent(scene(), "endgame");
}

void EnemyDie::OnDead() {
  dropItem(gameObject(), ItemDropAfterDead, ItemLifeTime);
  sendQuestEvent(scene(), "zombie1killed");
}

void EnemyBossDie::OnDead() {
  dropItem(gameObject(), ItemDropAfterDead, 5.0f);
}

}  // namespace adventure
