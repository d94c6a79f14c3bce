// The adventure's game frame: single-player or co-op, starting the game, and the level change
// that moves the heroes through doors. Offline everything runs here at once; in a co-op game
// the manager hosts, lists, joins and changes levels for every peer through its CoopSession.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class GameManager;
class CoopSession;

/// Hosts, lists, joins and changes levels; offline it loads the levels itself.
class MultiplayerManager : public engine::Component {
 public:
  std::string ServerName = "Quillmoor_coop";  ///< game type of the host listing
  int Port = 25000;
  std::string IPServer = "127.0.0.1";  ///< replaced at start by the device's address
  std::vector<std::string> gameList;   ///< last host list ("name address")
  bool OfflineMode = false;            ///< single-player game
  bool LanOnly = true;                 ///< local play (no listing)
  bool IsConnected = false;
  std::string CurrentLevel;                            ///< the scene the game is in
  std::string ServerSelected;                          ///< host chosen in the lobby
  bool refreshing = false;                             ///< a host-list request is pending
  bool IsPlaying = false;                              ///< a hero has started
  engine::ComponentRef<engine::Component> logManager;  ///< the chat log ("ChatLog")
  int lastLevelPrefix = 0;                             ///< set to 1 at start
  std::string lastLevelLoaded;
  engine::ComponentRef<GameManager> gameManager;
  engine::ComponentRef<engine::Component> pop;  ///< the message pop-up ("Popup")
  std::string DoorID;                           ///< door the heroes arrive at in the next level

  MultiplayerManager();
  ~MultiplayerManager() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onGui(engine::Gui& gui) override;

  /// Hosts a co-op game on `Port` (a free one when 0), listed unless `LanOnly`.
  void CreateGame();
  /// Leaves a co-op game; game speed back to normal.
  void KillGame();
  /// Asks the listing for the hosts of `ServerName`; `gameList` fills when the answer is in.
  void Refresh();
  /// The host chosen in the lobby.
  void GameSelected(const std::string& host);
  /// Starts the game: offline (or as the server) `startlevel` is loaded at once; a client
  /// connects to `IPServer`:`Port` (or the host chosen in the lobby) and gets its level there.
  void join(const std::string& startlevel);
  /// A door's level change to `level`, arriving at door `door`.
  void StartLoadLevel(const std::string& level, const std::string& door);
  /// The server's level announcement to every peer, buffered (co-op only).
  void SendCurrentGameLevel();
  /// The device's own IPv4 address for local play (127.0.0.1 without one).
  std::string GetLocalIPAddress();
  /// The level change on this device: save the hero, clear the level, load the next one.
  void SceneLoadLevel(const std::string& level, int levelPrefix, const std::string& door);
  /// The new level is there: the local hero respawns at the arrival door.
  void OnServerLevelLoaded();

  // ---- remote calls received (the catalogue's "GetCurrentGameLevel", ...) ----
  /// The server's level announcement: the level, its prefix, and the game is connected.
  void GetCurrentGameLevel(const std::string& text, int lastPrefix);
  /// The server's welcome of this peer: start in its level, or refused while it is not playing.
  void PlayerConnectedCallback(const std::string& currentLevel, int suffix, bool playing);

  /// The running co-op session (created at start), or nullptr before.
  CoopSession* session() const { return session_.get(); }

  static void reflect(engine::Reflect<MultiplayerManager>& r);

 private:
  void joinNow(std::string level) { join(level); }
  // multiplayer_session.cpp: the connection callbacks and the co-op frame.
  void openSession();
  void applyLaunch();
  void onServerInitialized();
  void onConnectedToServer();
  void onPeerConnected(std::uint16_t peer);
  void onPeerDisconnected(std::uint16_t peer);
  void OnDisconnectedFromServer();
  void pumpListing();
  void chat(const std::string& line);
  void clearChat();
  void showPopup(const std::string& text);
  bool networked() const;
  /// Step 3 of the level change in a co-op game: the old level's networked objects go.
  void tearDownNetworkedLevel();
  /// A scene has loaded: its own characters get fixed view ids, the same on every peer.
  void onSceneLoaded();
  /// The level change's scene did not load: the game goes on in the current level.
  void levelLoadFailed();
  /// Logs that `level` could not be loaded.
  void reportFailedLevel(const std::string& level);

  class LoadWatch;
  std::unique_ptr<LoadWatch> watch_;
  bool levelLoaded_ = false;
  std::unique_ptr<CoopSession> session_;
  class Listing;
  std::unique_ptr<Listing> listing_;
  std::map<std::uint16_t, std::string> peerAddresses_;  ///< server: each client's ip
  std::vector<std::uint32_t> levelViews_;  ///< the fixed ids of the loaded level's characters
  int resumeIn_ = 0;                       ///< frames until the paused incoming queue runs again
  std::string loadingLevel_;               ///< the level change's scene, until it has loaded
  std::int64_t loadingSince_ = 0;          ///< the frame that asked for it
  bool surviving_ = false;                 ///< another manager carries the game: this one gives way
};

}  // namespace adventure
