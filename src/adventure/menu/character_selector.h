// The launcher that carries the chosen hero from the character screen into the game scene
// and spawns it there at the scene's CharacterSpawner.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class GameManager;
class MultiplayerManager;

/// Starts the game with the chosen hero and spawns it once the game scene is there.
class CharacterSelector : public engine::Component {
 public:
  bool Active = true;
  std::string skin;
  engine::ObjectRef CharacterSlected;      ///< the hero template to spawn
  std::string Text = "Name";               ///< label of its in-world button
  std::string SceneNameStart = "Setting";  ///< the scene the game starts in
  bool ResetEveryRound = false;            ///< the first spawn of a game ignores the save
  engine::ComponentRef<MultiplayerManager> mp;
  engine::ComponentRef<GameManager> gameManager;

  void update() override;
  void onGui(engine::Gui& gui) override;

  /// Starts the game in SceneNameStart; the launcher goes along.
  void StartThisCharacter();
  /// Spawns the hero at the scene's spawner, then removes the launcher.
  void Spawning();

  static void reflect(engine::Reflect<CharacterSelector>& r);

 private:
  MultiplayerManager* manager();
  bool started_ = false;
};

}  // namespace adventure
