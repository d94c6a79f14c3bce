// The game manager: camera, pages, respawn and leaving.
#include "adventure/game/game_manager.h"

#include "adventure/character/character_system.h"
#include "adventure/common/component_lookup.h"
#include "adventure/common/network_role.h"
#include "adventure/controllers/markers.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/game/teleporter.h"
#include "adventure/saves/character_spawner.h"
#include "adventure/saves/player_save.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

QUILL_COMPONENT(GameManager);

namespace {

// The landing scene when none was written (a level started by name).
constexpr const char* kDefaultLanding = "MainMenu_casual";

void saveLocalHero(engine::Scene& scene) {
  if (auto* pm = scene.findFirst<PlayerManager>())
    if (auto* save = pm->gameObject().getComponent<PlayerSave>()) save->Save();
}

// The first door (of either kind) with this id, in scene order.
Teleporter* doorWithId(engine::Scene& scene, const std::string& id) {
  for (engine::GameObject* o : scene.objectsInOrder()) {
    if (!o->activeInHierarchy()) continue;
    Teleporter* door = o->getComponent<Teleporter>();
    if (!door) door = o->getComponent<TeleporterHitEnter>();
    if (door && door->DoorID == id) return door;
  }
  return nullptr;
}

}  // namespace

void GameManager::reflect(engine::Reflect<GameManager>& r) {
  r.field("Skin", &GameManager::Skin)
      .field("IsPlaying", &GameManager::IsPlaying)
      .field("Page", &GameManager::Page)
      .field("cameraMain", &GameManager::cameraMain)
      .field("PlayCharacter", &GameManager::PlayCharacter)
      .field("GameView", &GameManager::GameView)
      .field("GameCamera", &GameManager::GameCamera)
      .field("GameCameraTopDown", &GameManager::GameCameraTopDown)
      .field("TargetFrameRate", &GameManager::TargetFrameRate)
      .field("offlineMode", &GameManager::offlineMode)
      .method("GameEvent", &GameManager::GameEvent)
      .method("SaveAndExit", &GameManager::SaveAndExit)
      .method("RespawnPlayer", &GameManager::RespawnPlayer)
      .method("Pause", &GameManager::Pause)
      .method("Resume", &GameManager::Resume)
      .method("SaveGame", &GameManager::SaveGame)
      .method("Respawn", &GameManager::Respawn);
}

void GameManager::start() {
  // A level of its own may hold a game manager too: the one that came with the game stays.
  for (GameManager* other : scene().findAll<GameManager>().toVector()) {
    if (other != this && other->gameObject().dontDestroyOnLoad()) {
      scene().destroy(gameObject());
      return;
    }
  }
  gameObject().setDontDestroyOnLoad(true);
  IsPlaying = true;
  // Opened by name (a level run on its own): nobody will bring a hero, so this manager does.
  spawnOnFirstFrame_ = !networkRole(engine()).networked() && PlayCharacter &&
                       !scene().findFirst<MultiplayerManager>() &&
                       !firstInScene(scene(), "CharacterSelector") &&
                       !scene().findFirst<PlayerManager>();
}

void GameManager::update() {
  offlineMode = !networkRole(engine()).networked();
  if (spawnOnFirstFrame_) {
    spawnOnFirstFrame_ = false;
    if (!scene().findFirst<PlayerManager>()) RespawnPlayer();
  }
  if (!cameraMain) findCamera();
}

void GameManager::findCamera() {
  if (engine::Component* orbit = firstInScene(scene(), "OrbitGameObject")) {
    cameraMain = &orbit->gameObject();
    return;
  }
  if (engine::Camera* cam = engine::Camera::main(scene())) {
    cameraMain = &cam->gameObject();
    return;
  }
  const std::string& prefab = GameView == GameStyle::TopDown ? GameCameraTopDown : GameCamera;
  if (!prefab.empty()) cameraMain = scene().instantiate(prefab, glm::vec3(0.0f));
}

void GameManager::lateUpdate() {
  // The pages stop the game: scaled time stands still while one shows. Set after every
  // update, so a camera that eases the game speed back cannot undo it.
  if (!IsPlaying) {
    engine().time().timeScale = 0.0f;
    timeHeld_ = true;
  } else if (timeHeld_) {
    engine().time().timeScale = 1.0f;
    timeHeld_ = false;
  }
}

void GameManager::GameEvent(const std::string& message) {
  if (message != "endgame") return;
  IsPlaying = false;
  Page = 1;
}

void GameManager::Pause() {
  if (!IsPlaying && Page == 1) return;  // the death page is left by Respawn or Exit
  IsPlaying = !IsPlaying;
  Page = 0;
}

void GameManager::Resume() {
  IsPlaying = true;
  Page = 0;
}

void GameManager::SaveGame() {
  saveLocalHero(scene());
  IsPlaying = true;
}

void GameManager::Respawn() {
  auto* mp = scene().findFirst<MultiplayerManager>();
  if (!mp || (!mp->IsConnected && networkRole(engine()).networked())) return;
  RespawnPlayer();
  IsPlaying = true;
  Page = 0;
}

void GameManager::releaseCharacters() {
  for (CharacterSystem* c : scene().findAll<CharacterSystem>().toVector()) {
    c->DontDestroy = false;
    c->gameObject().setDontDestroyOnLoad(false);
  }
  // Templates wait hidden, where the look-ups above do not see them.
  if (engine::GameObject* t = PlayCharacter.get()) t->setDontDestroyOnLoad(false);
}

void GameManager::SaveAndExit() {
  saveLocalHero(scene());
  if (networkRole(engine()).networked()) {
    if (auto* mp = scene().findFirst<MultiplayerManager>()) mp->KillGame();
  } else {
    std::string landing = service<platform::PrefsStore>().getString("landingpage");
    if (landing.empty()) landing = kDefaultLanding;
    if (scene().name() != landing) engine().loadScene(landing);
    scene().destroy(gameObject());
  }
  releaseCharacters();
  IsPlaying = true;
  Page = 0;
  engine().time().timeScale = 1.0f;
  timeHeld_ = false;
}

void GameManager::RespawnPlayer() {
  engine::log("Respawn!!");
  auto* spawner = scene().findFirst<CharacterSpawner>();
  if (!spawner) return;
  engine::GameObject* hero = spawner->Spawn(PlayCharacter.get());
  auto* mp = scene().findFirst<MultiplayerManager>();
  if (!hero || !mp) return;
  if (Teleporter* door = doorWithId(scene(), mp->DoorID)) {
    hero->transform().setPosition(door->transform().position() + door->SpawnOffset);
    engine::log("Teleported " + door->DoorName);
  }
}

void GameManager::onGui(engine::Gui& gui) {
  gui.setSkin(Skin);
  const float w = gui.screenWidth(), h = gui.screenHeight();
  if (IsPlaying) {
    // A pause button of its own only for a hero without the hero screen (whose "I I" pauses).
    engine::Component* screen = firstInScene(scene(), "PlayerCharacterUI");
    const bool screenShown = screen && screen->enabled();
    if (!screenShown && scene().findFirst<PlayerManager>() &&
        gui.button({w - 110.0f, 10.0f, 100.0f, 40.0f}, "Pause"))
      Pause();
    return;
  }
  // One window holds the page, so its controls stay above its background.
  const float pw = 300.0f, ph = Page == 1 ? 230.0f : 290.0f;
  gui.beginWindow("Game Page", {(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph}, "");
  const float bw = 220.0f, bh = 46.0f, x = (pw - bw) * 0.5f;
  float y = 30.0f;
  gui.setColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  gui.setLabelStyle(25.0f, true);
  auto next = [&](float step) {
    const float at = y;
    y += step;
    return at;
  };
  if (Page == 1) {
    gui.label({x, next(60.0f), bw, 40.0f}, "You Died!");
    if (gui.button({x, next(58.0f), bw, bh}, "Respawn")) Respawn();
  } else {
    gui.label({x, next(60.0f), bw, 40.0f}, "Pause Game");
    if (gui.button({x, next(58.0f), bw, bh}, "Save")) SaveGame();
    if (gui.button({x, next(58.0f), bw, bh}, "Resume")) Resume();
  }
  if (gui.button({x, next(58.0f), bw, bh}, "Exit")) SaveAndExit();
  gui.setLabelStyle(16.0f, false);
  gui.endWindow();
}

}  // namespace adventure
