// The adventure's game frame: single-player or co-op, starting the game, and the level change
// that moves the heroes through doors. Offline everything runs here at once; the networked
// paths (hosting, listing, joining, level changes for every peer) go through the NetworkRole
// of adventure/common and are not available in this build yet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class GameManager;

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

  /// Hosts a co-op game (not available yet: logged).
  void CreateGame();
  /// Leaves a co-op game; game speed back to normal.
  void KillGame();
  /// Asks the listing for hosts (not available yet: the list stays empty).
  void Refresh();
  /// The host chosen in the lobby.
  void GameSelected(const std::string& host);
  /// Starts the game: offline (or as the server) `startlevel` is loaded at once.
  void join(const std::string& startlevel);
  /// A door's level change to `level`, arriving at door `door`.
  void StartLoadLevel(const std::string& level, const std::string& door);
  /// The server's level announcement (co-op only).
  void SendCurrentGameLevel();
  /// The device's own address for local play.
  std::string GetLocalIPAddress();
  /// The level change on this device: save the hero, clear the level, load the next one.
  void SceneLoadLevel(const std::string& level, int levelPrefix, const std::string& door);
  /// The new level is there: the local hero respawns at the arrival door.
  void OnServerLevelLoaded();

  /// Whether co-op play is available in this build.
  bool coopAvailable() const;

  static void reflect(engine::Reflect<MultiplayerManager>& r);

 private:
  void joinNow(std::string level) { join(level); }
  class LoadWatch;
  std::unique_ptr<LoadWatch> watch_;
  bool levelLoaded_ = false;
};

}  // namespace adventure
