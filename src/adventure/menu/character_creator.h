// The character screen of the main menu: the saved heroes with level and class icon, a
// preview of the selected one, creating heroes of the three classes with their starter kits,
// removing one after confirming, and starting the game with the selected hero.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "adventure/saves/character_save.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// The name field's text until the player types a name of their own.
inline constexpr const char* kNamePrompt = "Enter Your Name";

class CharacterSelector;
class CharacterStarterItem;
class PlayerSave;

/// One class button of the create page: its label, class index and starter kit.
struct HeroClassButton {
  const char* label;
  int classIndex;
  int kit[2];
};
/// "Sword Man", "Berserker", "Wizard".
extern const HeroClassButton kHeroClassButtons[3];

/// The list and create pages of the character screen.
class CharacterCreator : public engine::Component {
 public:
  std::string skin;
  bool Active = false;                           ///< the screen is shown
  engine::ObjectRef CharacterStarter;            ///< the preview hero in the menu scene
  std::vector<engine::ObjectRef> CharacterBase;  ///< hero class templates by class index
  std::vector<std::string> CharacterBaseIcon;    ///< class icons, same indexing
  engine::ComponentRef<CharacterSelector> CharacterLauncher;  ///< found when not set
  bool createMode = false;
  std::string newCharacterName = kNamePrompt;
  std::vector<CharacterSave> characterList;
  glm::vec2 scrollPosition{0.0f};
  bool characterLoaded = false;
  int indexModel = 0;  ///< class of the preview
  bool removeConfirm = false;
  engine::ComponentRef<CharacterStarterItem> characterItemPreview;
  int characterCount = 0;
  int characterNum = 0;
  std::string nameProblem;  ///< why the last Accept did not create the hero ("" none)

  void start() override;
  void onGui(engine::Gui& gui) override;

  /// Shows or hides the screen; the list is read again.
  void Open(bool active);
  /// Previews class `index` at the launcher.
  void SetCharacter(int index);
  /// Reads the hero list and previews its first hero.
  void loadCharacterList();

  // The screen's buttons, also for scripts.
  /// A class button of the create page (0 "Sword Man", 1 "Berserker", 2 "Wizard").
  void ChooseClass(int button);
  /// "Accept" with `name` typed: creates the hero; false (and nameProblem) when it cannot,
  /// also for the untouched prompt, which is no name.
  bool Accept(const std::string& name);
  /// Previews the listed hero `name`.
  void SelectCharacter(const std::string& name);
  /// "Confirm" of "Remove Character": unlists the previewed hero.
  void RemoveSelected();
  /// "Start": the game begins with the previewed hero.
  void StartGame();

  static void reflect(engine::Reflect<CharacterCreator>& r);

 private:
  void drawList(engine::Gui& gui);
  void drawCreate(engine::Gui& gui);
  void acceptTyped(const std::string& name) { Accept(name); }
  /// "Create Character": the create page opens on the first class, wearing its kit, so that
  /// "Accept" without a class chosen makes that class and not a copy of the hero previewed.
  void createPage();
  PlayerSave* previewSave() const;
  CharacterSelector* launcher();
  int loadIndexModel(const std::string& name);
  std::string previewName() const;
};

}  // namespace adventure
