// The frame of a running adventure game: the game camera, the pause and death pages,
// respawning the local hero at the arrival door, and leaving the game.
#pragma once

#include <string>

#include "adventure/game/game_style.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// Pauses, respawns, saves and exits; survives scene loads.
class GameManager : public engine::Component {
 public:
  std::string Skin;
  bool IsPlaying = false;           ///< false while the pause or death page shows
  int Page = 0;                     ///< 0 pause page, 1 death page
  engine::ObjectRef cameraMain;     ///< the game camera
  engine::ObjectRef PlayCharacter;  ///< template of the local hero, for respawns
  GameStyle GameView = GameStyle::ThirdPerson;
  std::string GameCamera;         ///< prefab of the third-person camera
  std::string GameCameraTopDown;  ///< prefab of the top-down camera
  int TargetFrameRate = 60;
  bool offlineMode = true;

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onGui(engine::Gui& gui) override;

  /// "endgame": the local hero died, the death page opens.
  void GameEvent(const std::string& message);
  /// Saves and releases the hero and goes back to the landing scene.
  void SaveAndExit();
  /// Spawns the local hero at the scene's spawner, then at the arrival door.
  void RespawnPlayer();

  // The pages' buttons, also for the HUD and scripts.
  /// The HUD's pause button: the pause page opens or closes (not over the death page).
  void Pause();
  /// "Resume" of the pause page.
  void Resume();
  /// "Save" of the pause page: the local hero is saved and the game goes on.
  void SaveGame();
  /// "Respawn" of the death page.
  void Respawn();

  static void reflect(engine::Reflect<GameManager>& r);

 private:
  void findCamera();
  void releaseCharacters();
  bool timeHeld_ = false;  ///< the pages hold the game's time
  /// The game started in this level itself (no menu, no launcher, no hero): the first frame
  /// spawns the level's hero so the player has someone to play.
  bool spawnOnFirstFrame_ = false;
};

}  // namespace adventure
