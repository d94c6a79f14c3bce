// The co-op side of the multiplayer manager: hosting, the listing, joining, the welcome,
// peers leaving, the lost connection and the status line.
#include <chrono>

#include "adventure/character/character_system.h"
#include "adventure/common/component_lookup.h"
#include "adventure/controllers/markers.h"
#include "adventure/game/coop_launch.h"
#include "adventure/game/coop_session.h"
#include "adventure/game/game_manager.h"
#include "adventure/game/listing_setting.h"
#include "adventure/game/lobby_label.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/saves/player_save.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "platform/net/listing_client.h"
#include "platform/net/local_address.h"
#include "platform/net/nat_traversal.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

// The host listing: registration of this host and the host lists of the lobby.
class MultiplayerManager::Listing {
 public:
  net::ListingClient client;
  /// Hole punching for a listed game behind a router (over the session's game socket).
  std::unique_ptr<net::NatTraversal> nat;
  std::vector<net::listing::ListedHost> hosts;  ///< the last list, as gameList shows it
  std::string address = "127.0.0.1";
  int port = net::listing::kDefaultPort;
  bool open = false;
  bool ensureOpen() {
    if (!open) open = client.connect(address, static_cast<std::uint16_t>(port));
    return open;
  }
};

namespace {

void callOperation(engine::Component* c, const char* operation,
                   const std::optional<std::string>& argument) {
  if (!c || !c->type()) return;
  if (const engine::MethodInfo* m = c->type()->method(operation)) m->invoke(*c, argument);
}

double secondsNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void MultiplayerManager::openSession() {
  net::NetConfig config;
  const auto* launch = engine().findService<CoopLaunch>();
  if (launch) config.timeoutMs = launch->peerTimeoutMs;
  session_ = std::make_unique<CoopSession>(engine(), config);
  // The manager's own identity, the same fixed id on every peer.
  session_->role().registerSceneObject(gameObject(), kManagerView, kManagerGroup);
  // The chat log's "SendChatMessage" reaches it on its own object as well.
  if (engine::Component* chatLog = logManager.get();
      chatLog && &chatLog->gameObject() != &gameObject())
    session_->role().registerSceneObject(chatLog->gameObject(), kChatView, kManagerGroup);
  listing_ = std::make_unique<Listing>();
  if (launch) {
    listing_->address = launch->listingAddress;
    listing_->port = launch->listingPort;
  } else {  // a game started from the window's menu: the listing of the game's settings
    const ListingSetting setting = readListingSetting(service<platform::PrefsStore>());
    listing_->address = setting.address;
    listing_->port = setting.port;
  }
  listing_->client.onRegistered = [] { engine::log("Server registered"); };
  listing_->nat = std::make_unique<net::NatTraversal>(session_->service(), listing_->client);
  net::NetHandlers& h = session_->service().handlers();
  h.serverInitialized = [this] { onServerInitialized(); };
  h.connectedToServer = [this] { onConnectedToServer(); };
  h.peerConnected = [this](net::PeerId p) { onPeerConnected(p); };
  h.peerDisconnected = [this](net::PeerId p) { onPeerDisconnected(p); };
  h.disconnectedFromServer = [this](net::DisconnectReason, bool wasConnected) {
    if (wasConnected) {
      OnDisconnectedFromServer();
    } else {
      engine::log("Could not connect to server " + IPServer + ":" + std::to_string(Port));
    }
  };
}

void MultiplayerManager::applyLaunch() {
  const auto* launch = engine().findService<CoopLaunch>();
  if (!launch || launch->mode == CoopLaunch::Mode::None) return;
  Port = launch->port;
  OfflineMode = false;
  LanOnly = !launch->listed;
  if (launch->mode == CoopLaunch::Mode::Host) {
    CreateGame();
  } else if (launch->listed) {
    Refresh();
  } else {
    IPServer = launch->address;
  }
}

void MultiplayerManager::CreateGame() {
  IsPlaying = false;
  OfflineMode = false;
  if (!session_) return;
  net::NetService& net = session_->service();
  if (!net.startServer(static_cast<std::uint16_t>(std::clamp(Port, 0, 65535)))) {
    engine::log("Could not host on port " + std::to_string(Port));
    return;
  }
  Port = net.port();
  engine::log("Hosting on port " + std::to_string(Port));
  lastLevelPrefix = 1;
  net.setLevelPrefix(lastLevelPrefix);
  if (!LanOnly && listing_->ensureOpen()) {
    net::listing::RegisterRequest r;
    r.type = ServerName;
    r.name = "Room " + net::deviceName() + "  Desktop";
    r.port = static_cast<std::uint16_t>(Port);
    r.addresses = {IPServer};
    listing_->client.registerHost(r);
    // Behind a router (no public address of its own) the host is listed where the listing
    // sees its game socket, and probes each client the listing introduces.
    if (net::wantsAddressTranslation(LanOnly, net::localIPv4Addresses())) {
      engine::log("Hosting behind address translation: publishing the game socket");
      listing_->nat->publish();
    }
  }
}

void MultiplayerManager::onServerInitialized() {
  engine::log("Server initialized!");
  service<platform::PrefsStore>().setString("PlayerTemp", "");
}

void MultiplayerManager::KillGame() {
  const bool wasOn = networked();
  // The last calls (a goodbye in the chat) reach the peers before the connection ends.
  if (session_) session_->service().leave(net::kLeaveWaitMs);
  if (listing_ && listing_->client.registered()) listing_->client.unregisterHost();
  if (listing_) listing_->nat->stop();
  engine().time().timeScale = 1.0f;
  // Leaving ends the game here as a lost connection does.
  if (wasOn) OnDisconnectedFromServer();
}

void MultiplayerManager::Refresh() {
  refreshing = true;
  gameList.clear();
  if (listing_ && listing_->ensureOpen()) listing_->client.requestHostList(ServerName);
}

void MultiplayerManager::pumpListing() {
  if (!listing_ || !listing_->open) return;
  listing_->client.pump(secondsNow());
  listing_->nat->pump(secondsNow());
  if (!refreshing) return;
  if (auto list = listing_->client.pollHostList(); list && !list->empty()) {
    refreshing = false;
    listing_->hosts = *list;
    gameList.clear();
    for (const auto& host : *list) gameList.push_back(lobbyLabel(host));
    // A client started to join through the listing takes the first host, as a player
    // pressing the first entry of the lobby would.
    const auto* launch = engine().findService<CoopLaunch>();
    if (launch && launch->listed && launch->mode == CoopLaunch::Mode::Join &&
        ServerSelected.empty())
      GameSelected(gameList.front());
  }
}

void MultiplayerManager::join(const std::string& startlevel) {
  const bool server = session_ && session_->service().isServer();
  if (!OfflineMode && !server) {
    if (!session_) return;
    net::NetService& net = session_->service();
    if (LanOnly) {
      engine::log("Local Joining.." + IPServer);
      net.connect(IPServer, static_cast<std::uint16_t>(std::clamp(Port, 0, 65535)));
    } else if (!ServerSelected.empty()) {
      for (std::size_t i = 0; i < gameList.size() && i < listing_->hosts.size(); ++i) {
        if (gameList[i] != ServerSelected) continue;
        const auto& host = listing_->hosts[i];
        engine::log("Online Joining.." + host.name);
        net.connectAny(host.addresses, host.port);
        // A host behind a router opens it towards this client while the connection tries.
        if (auto published = net::listing::publishedEndpoint(host)) {
          engine::log("Asking the listing to introduce this game to " + published->ip + ":" +
                      std::to_string(published->port));
          listing_->nat->introduce(*published);
        }
      }
    }
    return;
  }
  IsPlaying = true;
  // A new game arrives at its start scene's spawner, not at the last game's door.
  DoorID.clear();
  engine().loadScene(startlevel);
}

void MultiplayerManager::onConnectedToServer() {
  engine::log("Connected to server!");
  service<platform::PrefsStore>().setString("PlayerTemp", "");
}

void MultiplayerManager::onPeerConnected(std::uint16_t peer) {
  net::NetService& net = session_->service();
  const auto address = net.peerAddress(peer);
  const std::string ip = address ? address->ip : "?";
  peerAddresses_[peer] = ip;
  engine::log("Player " + ip + ":" + std::to_string(address ? address->port : 0) + " Is connected");
  chat("<color=gray>" + ip + " is Joined!</color>");
  net.send(kManagerView, "PlayerConnectedCallback", net::Target::One,
           {CurrentLevel, lastLevelPrefix, IsPlaying}, peer);
}

void MultiplayerManager::PlayerConnectedCallback(const std::string& currentLevel, int suffix,
                                                 bool playing) {
  engine::log("Callback from server!!");
  IsPlaying = playing;
  if (!playing) {
    showPopup("Server is not ready yet!");
    engine::log("Server Is Not Ready!");
    if (session_) session_->service().disconnect();
    return;
  }
  service<platform::PrefsStore>().setString("PlayerTemp", "");
  IsConnected = true;
  CurrentLevel = currentLevel;
  lastLevelPrefix = suffix;
  engine::log("Let's start at Level " + currentLevel);
  engine().loadScene(currentLevel);
}

void MultiplayerManager::onPeerDisconnected(std::uint16_t peer) {
  const std::string ip = peerAddresses_.count(peer) ? peerAddresses_[peer] : "?";
  peerAddresses_.erase(peer);
  engine::log("Quit! " + ip);
  chat("<color=gray>" + ip + " is Quit!</color>");
  net::NetService& net = session_->service();
  net.removeBufferedOfPeer(peer);
  net.destroyPlayerObjects(peer);
}

void MultiplayerManager::OnDisconnectedFromServer() {
  // The hero is kept in its save and, like every character, no longer outlives the level.
  if (auto* pm = scene().findFirst<PlayerManager>())
    if (auto* save = pm->gameObject().getComponent<PlayerSave>()) save->Save();
  for (CharacterSystem* c : scene().findAll<CharacterSystem>().toVector()) {
    c->DontDestroy = false;
    c->gameObject().setDontDestroyOnLoad(false);
  }
  const std::string landing = service<platform::PrefsStore>().getString("landingpage");
  const bool goBack = !landing.empty() && scene().name() != landing;
  if (GameManager* gm = gameManager.get()) {
    if (engine::GameObject* t = gm->PlayCharacter.get()) t->setDontDestroyOnLoad(false);
    // The landing scene brings its own game manager; on it, the one there stays.
    if (goBack) {
      scene().destroy(gm->gameObject());
      gameManager = {};
    }
  }
  engine().time().timeScale = 1.0f;
  clearChat();
  IsConnected = false;
  if (goBack) engine().loadScene(landing);
  engine::log("Disconnected from server already!");
}

void MultiplayerManager::chat(const std::string& line) {
  callOperation(logManager.get(), "AddLog", line);
}

void MultiplayerManager::clearChat() {
  callOperation(logManager.get(), "Clear", std::nullopt);
}

void MultiplayerManager::showPopup(const std::string& text) {
  engine::Component* p = pop.get();
  if (!p) p = firstInScene(scene(), "Popup");
  callOperation(p, "ShowPopup", text);
}

std::string MultiplayerManager::GetLocalIPAddress() {
  return net::localIPv4Address();
}

void MultiplayerManager::onGui(engine::Gui& gui) {
  if (!networked()) return;
  net::NetService& net = session_->service();
  const std::string mode = LanOnly ? "Local game" : "Online";
  std::string line;
  if (net.isServer()) {
    // A local game shows the address its players connect to; a listed one the listing's.
    const std::string address = LanOnly ? IPServer : listing_->address;
    line = mode + " Is Server IP: " + address + " (" + std::to_string(net.connectionCount()) +
           ") Players ";
  } else {
    line = mode + " Is Client";
  }
  // Top left, below the chat: the chat's lines fill (10, 10)-(width, 210) upwards from its
  // bottom, its typing field lies at (10, 210) and the pause button at (20, 20).
  gui.label({10.0f, 236.0f, 600.0f, 24.0f}, line);
}

}  // namespace adventure
