// Spawning the local hero at the spawn point.
#include "adventure/saves/character_spawner.h"

#include "adventure/character/character_status.h"
#include "adventure/common/network_prefab.h"
#include "adventure/common/network_role.h"
#include "adventure/controllers/markers.h"
#include "adventure/items/character_starter_item.h"
#include "adventure/saves/player_save.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

QUILL_COMPONENT(CharacterSpawner);

namespace {

// The prefab a template was placed from ("heroes/swordsman"), or "" when it names none.
std::string prefabOf(const engine::GameObject& object) {
  const auto* marker = object.getComponent<NetworkPrefab>();
  return marker ? marker->Prefab : "";
}

}  // namespace

engine::GameObject* CharacterSpawner::Spawn(const engine::GameObject* CharacterSlected) {
  if (!CharacterSlected || scene().findFirst<PlayerManager>()) return nullptr;
  // A copy is made from the template's scene data: the name the character screen gave the
  // template is carried over by hand. In a co-op game every peer gets the copy, owned here.
  const auto* from = CharacterSlected->getComponent<CharacterStatus>();
  engine::GameObject* hero = nullptr;
  NetworkRole& role = networkRole(engine());
  if (role.networked()) {
    const std::string prefab = prefabOf(*CharacterSlected);
    if (prefab.empty()) {
      engine::log("no networked prefab for " + CharacterSlected->name() + ": no hero spawned");
      return nullptr;
    }
    hero = role.instantiate(prefab, from ? from->Name : "", transform().position(), 0);
  } else {
    hero = scene().instantiate(*CharacterSlected, transform().position());
  }
  if (!hero) return nullptr;
  if (from)
    if (auto* to = hero->getComponent<CharacterStatus>()) to->Name = from->Name;
  // Templates wait hidden in their scene; the copy plays.
  hero->setActive(true);
  if (!hero->getComponent<PlayerManager>()) hero->addComponent<PlayerManager>();
  auto& prefs = service<platform::PrefsStore>();
  bool loaded = false;
  if (prefs.getString("ResetEveryRound") != "True" || !prefs.getString("PlayerTemp").empty())
    if (auto* save = hero->getComponent<PlayerSave>()) loaded = save->Load();
  if (auto* status = hero->getComponent<CharacterStatus>()) {
    // The hero's object goes by the hero's name, so scripts and tools find "Ann".
    hero->setName(status->Name);
    status->UpdateCharacterStatus(1);
  }
  // Its start has not run yet: a loaded hero keeps its saved bag instead of the kit.
  if (loaded)
    if (auto* kit = hero->getComponent<CharacterStarterItem>()) kit->Active = false;
  return hero;
}

}  // namespace adventure
