// The adventure's main menu: the start page, single-player and the network pages, the
// features panel, and the camera that moves to each page's pose. It writes its own scene to
// "landingpage", the scene the game returns to.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/gui.h"
#include "engine/object_ref.h"

namespace adventure {

class CharacterCreator;
class MultiplayerManager;

/// The pages of the main menu, drawn in the screen pass.
class Mainmenu : public engine::Component {
 public:
  std::string LogoGame;  ///< the logo image
  std::string skin;
  int PageState = 0;                                        ///< the page shown
  std::vector<engine::ObjectRef> TargetLookat;              ///< one camera pose per page
  engine::ComponentRef<CharacterCreator> characterCreator;  ///< on the same object
  engine::ComponentRef<MultiplayerManager> multiplayer;
  float delta = 0.0f;  ///< slide-in of a new page: 1 at the change, easing to 0
  int pageTemp = 0;
  bool showfeatures = false;
  glm::vec2 scrollPosition{0.0f};
  std::string PurchaseURL = "https://quillmoor.example/store";  ///< the store page of "Puchase"

  void awake() override;
  void start() override;
  void update() override;
  void onGui(engine::Gui& gui) override;

  // The start page's buttons, also for scripts.
  /// "Single Player": the character screen opens for an offline game.
  void SinglePlayer();
  /// Shows a page.
  void GoToPage(int page);

  static void reflect(engine::Reflect<Mainmenu>& r);

 private:
  void drawStart(engine::Gui& gui, float x);
  void drawNetwork(engine::Gui& gui, float x);
  /// The lobby's host list inside `list`: refreshing, empty, or one button per host.
  void drawLobby(engine::Gui& gui, engine::GuiRect list);
  /// The character screen opens for the co-op game chosen on a network page.
  void openCharacterScreen();
  void drawFeatures(engine::Gui& gui);
  int portField(engine::Gui& gui, engine::GuiRect r);
  MultiplayerManager* manager();
  std::string portText_;
};

}  // namespace adventure
