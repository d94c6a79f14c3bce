// The character screen: state, the preview and the buttons' effects (the pages are drawn in
// character_creator_pages.cpp).
#include "adventure/menu/character_creator.h"

#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/items/character_starter_item.h"
#include "adventure/menu/character_selector.h"
#include "adventure/saves/player_save.h"
#include "adventure/saves/save_format.h"
#include "engine/scene.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

// Runs the hero list and hero creation around one live preview object, held in CharacterStarter.
// Picking a saved hero and choosing a class both go through SetCharacter, which replaces the
// preview; loading, creating and removing a hero then work through the PlayerSave on that preview.
// Open, a successful Accept and RemoveSelected all end in loadCharacterList, which rebuilds the
// list from the prefs and previews its first hero. StartGame hands the CharacterSelector the
// class's template from CharacterBase, not the preview.
QUILL_COMPONENT(CharacterCreator);

// The create page's classes and their starter kits (item indices; -1 is no item).
const HeroClassButton kHeroClassButtons[3] = {
    {"Sword Man", 0, {1, 2}},
    {"Berserker", 1, {0, 6}},
    {"Wizard", 2, {5, -1}},
};

// The reflected names are not all the method names: "CreatePage" is createPage and "Accept" is
// acceptTyped, not the Accept that takes a name.
void CharacterCreator::reflect(engine::Reflect<CharacterCreator>& r) {
  r.field("skin", &CharacterCreator::skin)
      .field("Active", &CharacterCreator::Active)
      .field("CharacterStarter", &CharacterCreator::CharacterStarter)
      .field("CharacterBase", &CharacterCreator::CharacterBase)
      .field("CharacterBaseIcon", &CharacterCreator::CharacterBaseIcon)
      .field("CharacterLauncher", &CharacterCreator::CharacterLauncher)
      .field("createMode", &CharacterCreator::createMode)
      .field("newCharacterName", &CharacterCreator::newCharacterName)
      .field("scrollPosition", &CharacterCreator::scrollPosition)
      .field("characterLoaded", &CharacterCreator::characterLoaded)
      .field("indexModel", &CharacterCreator::indexModel)
      .field("removeConfirm", &CharacterCreator::removeConfirm)
      .field("characterItemPreview", &CharacterCreator::characterItemPreview)
      .field("characterCount", &CharacterCreator::characterCount)
      .field("characterNum", &CharacterCreator::characterNum)
      .field("nameProblem", &CharacterCreator::nameProblem)
      .method("Open", &CharacterCreator::Open)
      .method("SetCharacter", &CharacterCreator::SetCharacter)
      .method("loadCharacterList", &CharacterCreator::loadCharacterList)
      .method("ChooseClass", &CharacterCreator::ChooseClass)
      .method("CreatePage", &CharacterCreator::createPage)
      .method("Accept", &CharacterCreator::acceptTyped)
      .method("SelectCharacter", &CharacterCreator::SelectCharacter)
      .method("RemoveSelected", &CharacterCreator::RemoveSelected)
      .method("StartGame", &CharacterCreator::StartGame);
}

void CharacterCreator::start() {
  launcher();
}

CharacterSelector* CharacterCreator::launcher() {
  // Looked up on first need and kept; while none is found, each call searches again and the result
  // is null.
  if (!CharacterLauncher) CharacterLauncher = scene().findFirst<CharacterSelector>();
  return CharacterLauncher.get();
}

PlayerSave* CharacterCreator::previewSave() const {
  engine::GameObject* p = CharacterStarter.get();
  return p ? p->getComponent<PlayerSave>() : nullptr;
}

std::string CharacterCreator::previewName() const {
  engine::GameObject* p = CharacterStarter.get();
  auto* st = p ? p->getComponent<CharacterStatus>() : nullptr;
  return st ? st->Name : "";
}

int CharacterCreator::loadIndexModel(const std::string& name) {
  // The preview's own save answers when there is one; otherwise the prefs are read under the same
  // key loadCharacterList uses.
  if (PlayerSave* save = previewSave()) return save->LoadIndexModel(name);
  return service<platform::PrefsStore>().getInt("MODELINDEX_" + name);
}

void CharacterCreator::Open(bool active) {
  // Reset before the list is loaded, since with no heroes loadCharacterList previews the class in
  // indexModel.
  indexModel = 0;
  Active = active;
  createMode = false;
  removeConfirm = false;
  nameProblem.clear();
  loadCharacterList();
}

void CharacterCreator::SetCharacter(int index) {
  // A bad index or an empty CharacterBase entry changes nothing: the old preview and indexModel
  // stay.
  if (index < 0 || index >= static_cast<int>(CharacterBase.size()) || !CharacterBase[index]) return;
  indexModel = index;
  if (engine::GameObject* old = CharacterStarter.get()) scene().destroy(*old);
  const engine::Transform& at =
      launcher() ? launcher()->transform() : static_cast<const engine::Transform&>(transform());
  engine::GameObject* preview =
      scene().instantiate(*CharacterBase[index], at.position(), at.rotation());
  CharacterStarter = preview;
  // Cleared before the early return, so ChooseClass does not dress a kit belonging to the preview
  // just destroyed.
  characterItemPreview = {};
  if (!preview) return;
  preview->setName("Preview");
  // A preview only shows the hero: no kit of its own, and it stays with the menu scene.
  if (auto* cs = preview->getComponent<CharacterSystem>()) cs->DontDestroy = false;
  if (auto* kit = preview->getComponent<CharacterStarterItem>()) {
    // Switched off before the preview is activated below; ChooseClass switches it on again for a
    // new hero.
    kit->Active = false;
    characterItemPreview = kit;
  }
  preview->setActive(true);
}

void CharacterCreator::loadCharacterList() {
  characterNum = 0;
  characterLoaded = false;
  characterList.clear();
  auto& prefs = service<platform::PrefsStore>();
  std::string first;
  // Empty pieces still get a blank entry, so the two counts can differ: the pieces "", "A", "B"
  // give characterCount 3, characterNum 2 and "A" as the first hero.
  for (const std::string& piece : splitPieces(prefs.getString("GAME_CHARACTER"), '|')) {
    CharacterSave entry;
    if (!piece.empty()) {
      ++characterNum;
      entry.Name = piece;
      entry.Level = prefs.getInt("LEVEL_" + piece);
      entry.CharacterBaseIndex = prefs.getInt("MODELINDEX_" + piece);
      if (first.empty()) first = piece;
    }
    characterList.push_back(entry);
  }
  characterCount = static_cast<int>(characterList.size());
  // With no heroes the preview is class 0 without a name; a list whose first piece is empty
  // (damaged) still previews its first hero.
  if (first.empty()) {
    SetCharacter(indexModel);
    return;
  }
  SelectCharacter(first);
}

void CharacterCreator::SelectCharacter(const std::string& name) {
  // The class comes first because SetCharacter creates a new preview; the name follows before
  // Load, which takes no argument to say which hero is meant.
  SetCharacter(loadIndexModel(name));
  if (!CharacterStarter) return;
  if (auto* st = CharacterStarter->getComponent<CharacterStatus>()) st->Name = name;
  if (PlayerSave* save = previewSave()) save->Load();
  characterLoaded = true;
  removeConfirm = false;
}

void CharacterCreator::ChooseClass(int button) {
  if (button < 0 || button >= 3) return;
  const HeroClassButton& b = kHeroClassButtons[button];
  SetCharacter(b.classIndex);
  if (CharacterStarterItem* kit = characterItemPreview.get()) {
    // The preview wears its kit at once.
    kit->Active = true;
    // Button 2 gives class 2 with kit {5, -1}, so its second place holds no item.
    kit->StarterItem = {b.kit[0], b.kit[1]};
    kit->apply();
  }
}

void CharacterCreator::createPage() {
  createMode = true;
  nameProblem.clear();
  removeConfirm = false;
  ChooseClass(0);
}

bool CharacterCreator::Accept(const std::string& name) {
  newCharacterName = name;
  PlayerSave* save = previewSave();
  const std::string list = service<platform::PrefsStore>().getString("GAME_CHARACTER");
  // The prompt left in the field is no name: a hero is not called "Enter Your Name".
  nameProblem = heroNameProblem(list, name == kNamePrompt ? std::string() : name);
  // The name is checked before the save is looked at, so nameProblem is set for the page even
  // without a preview.
  if (!nameProblem.empty() || !save) return false;
  // CharacterStarter is set here, as `save` came from it. The class goes onto the status before
  // NewCharacter, which is passed only the name.
  if (auto* st = CharacterStarter->getComponent<CharacterStatus>()) st->ModelIndex = indexModel;
  if (!save->NewCharacter(name)) {
    nameProblem = "The hero could not be created";
    return false;
  }
  createMode = false;
  loadCharacterList();
  return true;
}

void CharacterCreator::RemoveSelected() {
  // No name is passed, so this has to run before the reload below puts another hero in the
  // preview.
  if (PlayerSave* save = previewSave()) save->RemoveCharacter();
  removeConfirm = false;
  loadCharacterList();
}

void CharacterCreator::StartGame() {
  CharacterSelector* l = launcher();
  // With no saved hero nothing starts, even though a class is previewed.
  if (!l || characterNum < 1 || indexModel < 0 ||
      indexModel >= static_cast<int>(CharacterBase.size()))
    return;
  engine::GameObject* tmpl = CharacterBase[indexModel].get();
  if (!tmpl) return;
  l->CharacterSlected = tmpl;
  // Written to the template itself; the name and its survival across scene loads are both set
  // before StartThisCharacter takes over.
  if (auto* st = tmpl->getComponent<CharacterStatus>()) st->Name = previewName();
  tmpl->setDontDestroyOnLoad(true);
  l->StartThisCharacter();
}

}  // namespace adventure
