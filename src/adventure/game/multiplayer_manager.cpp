// The offline game frame: starting the game and moving through doors.
#include "adventure/game/multiplayer_manager.h"

#include "adventure/character/character_system.h"
#include "adventure/common/network_role.h"
#include "adventure/controllers/markers.h"
#include "adventure/game/game_manager.h"
#include "adventure/saves/player_save.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

QUILL_COMPONENT(MultiplayerManager);

// Tells the manager that a scene finished loading (the engine's frame systems hear of it).
class MultiplayerManager::LoadWatch : public engine::FrameSystem {
 public:
  explicit LoadWatch(bool& flag) : flag_(flag) {}
  void sceneChanged() override { flag_ = true; }

 private:
  bool& flag_;
};

MultiplayerManager::MultiplayerManager() = default;
MultiplayerManager::~MultiplayerManager() = default;

void MultiplayerManager::reflect(engine::Reflect<MultiplayerManager>& r) {
  r.field("ServerName", &MultiplayerManager::ServerName)
      .field("Port", &MultiplayerManager::Port)
      .field("IPServer", &MultiplayerManager::IPServer)
      .field("gameList", &MultiplayerManager::gameList)
      .field("OfflineMode", &MultiplayerManager::OfflineMode)
      .field("LanOnly", &MultiplayerManager::LanOnly)
      .field("IsConnected", &MultiplayerManager::IsConnected)
      .field("CurrentLevel", &MultiplayerManager::CurrentLevel)
      .field("ServerSelected", &MultiplayerManager::ServerSelected)
      .field("refreshing", &MultiplayerManager::refreshing)
      .field("IsPlaying", &MultiplayerManager::IsPlaying)
      .field("logManager", &MultiplayerManager::logManager)
      .field("lastLevelPrefix", &MultiplayerManager::lastLevelPrefix)
      .field("lastLevelLoaded", &MultiplayerManager::lastLevelLoaded)
      .field("gameManager", &MultiplayerManager::gameManager)
      .field("pop", &MultiplayerManager::pop)
      .field("DoorID", &MultiplayerManager::DoorID)
      .method("CreateGame", &MultiplayerManager::CreateGame)
      .method("KillGame", &MultiplayerManager::KillGame)
      .method("Refresh", &MultiplayerManager::Refresh)
      .method("GameSelected", &MultiplayerManager::GameSelected)
      .method("join", &MultiplayerManager::joinNow)
      .method("OnServerLevelLoaded", &MultiplayerManager::OnServerLevelLoaded);
}

bool MultiplayerManager::coopAvailable() const {
  return false;
}

void MultiplayerManager::start() {
  lastLevelPrefix = 1;
  IPServer = GetLocalIPAddress();
  CurrentLevel = scene().name();
  service<platform::PrefsStore>().setString("PlayerTemp", "");
  // The manager carries the game across its levels.
  gameObject().setDontDestroyOnLoad(true);
  watch_ = std::make_unique<LoadWatch>(levelLoaded_);
  engine().addSystem(*watch_);
}

void MultiplayerManager::onDestroy() {
  if (watch_) engine().removeSystem(*watch_);
  watch_.reset();
}

void MultiplayerManager::update() {
  if (!gameManager) gameManager = scene().findFirst<GameManager>();
  NetworkRole& role = networkRole(engine());
  if (!role.networked()) {
    IsConnected = false;
    IsPlaying = OfflineMode;
  }
  if (levelLoaded_) {
    levelLoaded_ = false;
    CurrentLevel = scene().name();
    if (IsPlaying && !role.networked()) OnServerLevelLoaded();
  }
}

void MultiplayerManager::CreateGame() {
  IsPlaying = false;
  engine::log("co-op games are not available yet: no game hosted");
}

void MultiplayerManager::KillGame() {
  // Nothing to disconnect offline; the game speed comes back to normal.
  engine().time().timeScale = 1.0f;
}

void MultiplayerManager::Refresh() {
  refreshing = true;
  gameList.clear();
}

void MultiplayerManager::GameSelected(const std::string& host) {
  ServerSelected = host;
}

void MultiplayerManager::join(const std::string& startlevel) {
  NetworkRole& role = networkRole(engine());
  if (role.networked() && !role.isServer()) {
    engine::log("co-op games are not available yet: not joining");
    return;
  }
  if (!OfflineMode && !role.networked()) {
    engine::log("co-op games are not available yet: not joining");
    return;
  }
  IsPlaying = true;
  // A new game arrives at its start scene's spawner, not at the last game's door.
  DoorID.clear();
  engine().loadScene(startlevel);
}

void MultiplayerManager::StartLoadLevel(const std::string& level, const std::string& door) {
  DoorID = door;
  engine::log("Go to new level");
  if (!networkRole(engine()).networked()) {
    SceneLoadLevel(level, lastLevelPrefix, door);
    return;
  }
  if (!IsConnected) return;
  engine::log("co-op level changes are not available yet");
}

void MultiplayerManager::SendCurrentGameLevel() {}

std::string MultiplayerManager::GetLocalIPAddress() {
  return "127.0.0.1";
}

void MultiplayerManager::SceneLoadLevel(const std::string& level, int levelPrefix,
                                        const std::string& door) {
  DoorID = door;
  engine::log("Load level " + level);
  if (auto* pm = scene().findFirst<PlayerManager>())
    if (auto* save = pm->gameObject().getComponent<PlayerSave>()) save->Save();
  lastLevelPrefix = levelPrefix;
  // Offline the old level goes with the scene load; of what survives loads, only the frame
  // stays: this manager, the game manager and the hero template it respawns from. The hero
  // itself goes and comes back at the arrival door from its save.
  const engine::GameObject* keepGm = gameManager ? &gameManager->gameObject() : nullptr;
  const engine::GameObject* keepTemplate = gameManager ? gameManager->PlayCharacter.get() : nullptr;
  for (engine::GameObject* root : std::vector<engine::GameObject*>(scene().roots())) {
    if (root == &gameObject() || root == keepGm || root == keepTemplate) continue;
    if (root->dontDestroyOnLoad() && !root->destroyed()) scene().destroy(*root);
  }
  lastLevelLoaded = level;
  engine().loadScene(level);
}

void MultiplayerManager::OnServerLevelLoaded() {
  engine::log("New level on server is ready!");
  if (auto* gm = gameManager.get()) gm->RespawnPlayer();
  for (engine::GameObject* o : std::vector<engine::GameObject*>(scene().objectsInOrder())) {
    if (o->destroyed()) continue;
    std::vector<engine::Component*> comps;
    for (const auto& c : o->components()) comps.push_back(c.get());
    for (engine::Component* c : comps)
      if (const auto* t = c->type())
        if (const auto* m = t->method("OnNetworkLoadedLevel")) m->invoke(*c, std::nullopt);
  }
}

}  // namespace adventure
