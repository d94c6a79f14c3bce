// The hero markers and the look-ups controllers and cameras share.
#include "adventure/controllers/markers.h"

#include "engine/scene.h"

namespace adventure {

QUILL_COMPONENT(PlayerManager);
QUILL_COMPONENT(PlayerInstance);
QUILL_COMPONENT(AIInstance);

void PlayerManager::awake() {
  Player = &gameObject();
}

void PlayerManager::start() {
  // The hero's screen (PlayerCharacterUI.Active) is switched on by the HUD once it exists; it
  // is looked up by its type name so that this marker does not depend on the HUD's headers.
  if (engine::Component* ui = gameObject().getComponent("PlayerCharacterUI"))
    if (const auto* t = ui->type())
      if (const auto* m = t->method("Active")) m->invoke(*ui, std::nullopt);
}

void PlayerInstance::awake() {
  character.bind(&gameObject());
}

bool bindPlayerCharacter(CharacterHandle& handle, engine::Scene& scene, bool orInstance) {
  if (auto* pm = scene.findFirst<PlayerManager>())
    if (handle.bind(&pm->gameObject())) return true;
  if (orInstance)
    if (auto* pi = scene.findFirst<PlayerInstance>()) return handle.bind(&pi->gameObject());
  return false;
}

engine::GameObject* findPlayerObject(engine::Scene& scene, bool instanceFirst) {
  if (instanceFirst)
    if (auto* pi = scene.findFirst<PlayerInstance>()) return &pi->gameObject();
  if (auto* pm = scene.findFirst<PlayerManager>()) return &pm->gameObject();
  return nullptr;
}

}  // namespace adventure
