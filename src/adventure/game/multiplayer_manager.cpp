// The game frame: starting the game and moving every peer through doors.
#include "adventure/game/multiplayer_manager.h"

#include <utility>

#include "adventure/character/character_system.h"
#include "adventure/common/network_role.h"
#include "adventure/controllers/markers.h"
#include "adventure/game/coop_session.h"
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
  explicit LoadWatch(MultiplayerManager& manager) : manager_(manager) {}
  void sceneChanged() override { manager_.onSceneLoaded(); }

 private:
  MultiplayerManager& manager_;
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

void MultiplayerManager::start() {
  // A level of its own may hold a manager too: the one that carries the game stays.
  for (MultiplayerManager* other : scene().findAll<MultiplayerManager>().toVector()) {
    if (other != this && other->gameObject().dontDestroyOnLoad() && other->session()) {
      surviving_ = true;
      scene().destroy(gameObject());
      return;
    }
  }
  lastLevelPrefix = 1;
  IPServer = GetLocalIPAddress();
  CurrentLevel = scene().name();
  service<platform::PrefsStore>().setString("PlayerTemp", "");
  // The manager carries the game across its levels.
  gameObject().setDontDestroyOnLoad(true);
  watch_ = std::make_unique<LoadWatch>(*this);
  engine().addSystem(*watch_);
  openSession();
  applyLaunch();
}

void MultiplayerManager::onSceneLoaded() {
  levelLoaded_ = true;
  if (!session_) return;
  ServiceNetworkRole& role = session_->role();
  for (std::uint32_t view : levelViews_) role.unregisterSceneView(view);
  levelViews_.clear();
  // Only a level of the game: a menu's previews are nobody else's characters.
  if (!IsPlaying) return;
  // Every peer loads the same file: the n-th character of the level is the same one
  // everywhere, and the server owns it (its monsters walk, fight and die by the server).
  net::ViewId next = kFirstLevelView;
  for (CharacterSystem* c : scene().findAll<CharacterSystem>().toVector()) {
    const engine::GameObject& o = c->gameObject();
    if (o.id() >= net::kFirstViewId || o.dontDestroyOnLoad()) continue;
    if (next >= net::firstViewOf(0)) break;
    if (role.registerSceneObject(o, next, kHeroGroup)) levelViews_.push_back(next);
    ++next;
  }
}

void MultiplayerManager::onDestroy() {
  if (watch_) engine().removeSystem(*watch_);
  watch_.reset();
  listing_.reset();
  session_.reset();
}

bool MultiplayerManager::networked() const {
  return session_ && session_->role().networked();
}

void MultiplayerManager::update() {
  if (!gameManager) gameManager = scene().findFirst<GameManager>();
  pumpListing();
  if (!networked()) {
    IsConnected = false;
    IsPlaying = OfflineMode;
  } else if (session_->service().isServer()) {
    SendCurrentGameLevel();
    IsConnected = true;
  }
  if (resumeIn_ > 0 && --resumeIn_ == 0 && session_) session_->service().setIncomingPaused(false);
  // A level change loads at the end of the frame it was asked in (or of the next one, when it
  // was asked between frames): two frames later without the new scene, its file did not load.
  if (!loadingLevel_.empty() && !levelLoaded_ && engine().time().frameCount > loadingSince_ + 1)
    levelLoadFailed();
  if (levelLoaded_) {
    levelLoaded_ = false;
    loadingLevel_.clear();
    CurrentLevel = scene().name();
    // The old level's messages wait until the new scene has run two frames.
    if (networked() && session_->service().incomingPaused()) resumeIn_ = 2;
    if (IsPlaying) {
      if (!networked()) {
        OnServerLevelLoaded();
      } else if (session_->service().isServer() && scene().name() == lastLevelLoaded) {
        session_->service().send(kManagerView, "OnServerLevelLoaded", net::Target::All, {});
      }
    }
  }
}

void MultiplayerManager::GameSelected(const std::string& host) {
  ServerSelected = host;
}

void MultiplayerManager::StartLoadLevel(const std::string& level, const std::string& door) {
  DoorID = door;
  engine::log("Go to new level");
  if (!networked()) {
    SceneLoadLevel(level, lastLevelPrefix, door);
    return;
  }
  // A door of a networked game that is not connected does nothing.
  if (!IsConnected) return;
  net::NetService& net = session_->service();
  net.removeBufferedOfGroup(kHeroGroup);
  net.removeBufferedOfGroup(kManagerGroup);
  net.send(kManagerView, "SceneLoadLevel", net::Target::All, {level, lastLevelPrefix + 1, door});
}

void MultiplayerManager::SendCurrentGameLevel() {
  if (!session_ || !session_->service().isServer()) return;
  // Replaces its previous buffered copy: a joining peer gets the newest announcement only.
  session_->service().send(kManagerView, "GetCurrentGameLevel", net::Target::AllBuffered,
                           {scene().name(), lastLevelPrefix});
}

void MultiplayerManager::GetCurrentGameLevel(const std::string& text, int lastPrefix) {
  CurrentLevel = text;
  lastLevelPrefix = lastPrefix;
  IsConnected = true;
}

void MultiplayerManager::SceneLoadLevel(const std::string& level, int levelPrefix,
                                        const std::string& door) {
  // A level this build lacks is refused before anything of the current one goes.
  if (!engine().hasScene(level)) {
    reportFailedLevel(level);
    return;
  }
  DoorID = door;
  engine::log("Load level " + level);
  if (auto* pm = scene().findFirst<PlayerManager>())
    if (auto* save = pm->gameObject().getComponent<PlayerSave>()) save->Save();
  lastLevelPrefix = levelPrefix;
  if (networked()) {
    tearDownNetworkedLevel();
  } else {
    // Offline the old level goes with the scene load; of what survives loads, only the frame
    // stays: this manager, the game manager and the hero template it respawns from. The hero
    // itself goes and comes back at the arrival door from its save.
    const engine::GameObject* keepGm = gameManager ? &gameManager->gameObject() : nullptr;
    const engine::GameObject* keepTemplate =
        gameManager ? gameManager->PlayCharacter.get() : nullptr;
    for (engine::GameObject* root : std::vector<engine::GameObject*>(scene().roots())) {
      if (root == &gameObject() || root == keepGm || root == keepTemplate) continue;
      if (root->dontDestroyOnLoad() && !root->destroyed()) scene().destroy(*root);
    }
  }
  lastLevelLoaded = level;
  loadingLevel_ = level;
  loadingSince_ = engine().time().frameCount;
  engine().loadScene(level);
}

void MultiplayerManager::reportFailedLevel(const std::string& level) {
  engine::log("Level " + level + " could not be loaded; the game stays in " + scene().name());
}

void MultiplayerManager::levelLoadFailed() {
  const std::string level = std::exchange(loadingLevel_, std::string());
  reportFailedLevel(level);
  lastLevelLoaded = scene().name();
  // The old level's objects are gone, its traffic stopped: the game goes on where it is, as
  // after a level change to it. The level prefix stays the new one, the same on every peer.
  if (networked()) {
    session_->service().setIncomingPaused(false);
    resumeIn_ = 0;
    session_->service().setSendingEnabled(kHeroGroup, true);
  }
  if (IsPlaying)
    if (auto* gm = gameManager.get(); gm && !scene().findFirst<PlayerManager>())
      gm->RespawnPlayer();
}

void MultiplayerManager::tearDownNetworkedLevel() {
  net::NetService& net = session_->service();
  // Nothing of the old level may reach the new one: the heroes' calls stop until the server
  // has the new level, and what arrives waits until it has loaded here.
  net.setSendingEnabled(kHeroGroup, false);
  net.setIncomingPaused(true);
  net.setLevelPrefix(lastLevelPrefix);
  const bool server = net.isServer();
  std::vector<net::ViewId> mine;
  for (engine::GameObject* o : scene().objectsInOrder()) {
    const net::ViewId view = o->id();
    if (view < net::firstViewOf(0) || !net.knows(view)) continue;
    if (server || net.owner(view) == net.localPeer()) mine.push_back(view);
  }
  for (net::ViewId view : mine) {
    net.removeBufferedOfView(view);
    net.destroy(view);
  }
}

void MultiplayerManager::OnServerLevelLoaded() {
  engine::log("New level on server is ready!");
  if (networked()) session_->service().setSendingEnabled(kHeroGroup, true);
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
