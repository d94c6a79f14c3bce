// Carrying the chosen hero into the game and spawning it.
#include "adventure/menu/character_selector.h"

#include "adventure/character/character_status.h"
#include "adventure/common/network_role.h"
#include "adventure/game/game_manager.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/hud/black_fade.h"
#include "adventure/saves/character_spawner.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/scene.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

QUILL_COMPONENT(CharacterSelector);

void CharacterSelector::reflect(engine::Reflect<CharacterSelector>& r) {
  r.field("Active", &CharacterSelector::Active)
      .field("skin", &CharacterSelector::skin)
      .field("CharacterSlected", &CharacterSelector::CharacterSlected)
      .field("Text", &CharacterSelector::Text)
      .field("SceneNameStart", &CharacterSelector::SceneNameStart)
      .field("ResetEveryRound", &CharacterSelector::ResetEveryRound)
      .field("mp", &CharacterSelector::mp)
      .field("gameManager", &CharacterSelector::gameManager)
      .method("StartThisCharacter", &CharacterSelector::StartThisCharacter)
      .method("Spawning", &CharacterSelector::Spawning);
}

// Looks the manager up on first need and keeps it. The result is null while the scene has none, so
// callers check it and can simply ask again later.
MultiplayerManager* CharacterSelector::manager() {
  if (!mp) mp = scene().findFirst<MultiplayerManager>();
  return mp.get();
}

// Does nothing without a manager or a chosen hero. The object must be marked to survive before
// join, since a scene change would otherwise remove it along with the menu.
void CharacterSelector::StartThisCharacter() {
  MultiplayerManager* m = manager();
  if (!m || !CharacterSlected) return;
  // The launcher goes along into the game scene, where it spawns the hero.
  gameObject().setDontDestroyOnLoad(true);
  started_ = true;
  m->join(SceneNameStart);
}

void CharacterSelector::update() {
  // Only a launcher that started a game spawns: the menu's own waits for its Start.
  if (!started_) return;
  MultiplayerManager* m = manager();
  if (!m) return;
  NetworkRole& role = networkRole(engine());
  // An offline game may spawn at once; a networked one waits until this side is the server or is
  // connected. The call repeats each frame until Spawning clears started_.
  if (m->OfflineMode || (role.networked() && (role.isServer() || m->IsConnected))) Spawning();
}

void CharacterSelector::Spawning() {
  auto* spawner = scene().findFirst<CharacterSpawner>();
  // No spawner means the game scene is not there yet. started_ stays set, so update tries again
  // next frame.
  if (!spawner) return;
  if (!gameManager) gameManager = scene().findFirst<GameManager>();
  if (GameManager* gm = gameManager.get()) gm->PlayCharacter = CharacterSlected;
  auto& prefs = service<platform::PrefsStore>();
  // Written before Spawn, so that code reading the key during the spawn finds this launcher's
  // choice.
  prefs.setString("ResetEveryRound", ResetEveryRound ? "True" : "False");
  if (engine::GameObject* hero = spawner->Spawn(CharacterSlected.get()))
    if (auto* st = hero->getComponent<CharacterStatus>()) prefs.setString("PlayerTemp", st->Name);
  // The hero's first sight of the level comes up from black.
  if (BlackFade* fade = BlackFade::of(scene())) fade->Fade(1.0f, 0.0f, 1.0f);
  // Cleared as well as destroyed, so a further update cannot spawn a second hero if the object
  // outlives this call.
  started_ = false;
  scene().destroy(gameObject());
}

void CharacterSelector::onGui(engine::Gui& gui) {
  if (!Active || started_ || !CharacterSlected) return;
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  const glm::vec3 p = cam->worldToScreenPoint(transform().position());
  // A point at or behind the camera has no meaningful place on screen.
  if (p.z <= 0) return;
  gui.setSkin(skin);
  // Screen points count y from the bottom, the GUI from the top. On a 720 high screen a point at y
  // 300 gives a top edge of 395, so the 50 high button is centred on 420.
  if (gui.button({p.x - 100.0f, gui.screenHeight() - p.y - 25.0f, 200.0f, 50.0f}, Text))
    StartThisCharacter();
}

}  // namespace adventure
