// The main menu: pages, camera poses and the landing scene.
#include "adventure/menu/mainmenu.h"

#include <glm/gtc/quaternion.hpp>

#include "adventure/game/multiplayer_manager.h"
#include "adventure/menu/character_creator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "platform/prefs/prefs_store.h"

namespace adventure {

QUILL_COMPONENT(Mainmenu);

void Mainmenu::reflect(engine::Reflect<Mainmenu>& r) {
  r.field("LogoGame", &Mainmenu::LogoGame)
      .field("skin", &Mainmenu::skin)
      .field("PageState", &Mainmenu::PageState)
      .field("TargetLookat", &Mainmenu::TargetLookat)
      .field("characterCreator", &Mainmenu::characterCreator)
      .field("multiplayer", &Mainmenu::multiplayer)
      .field("delta", &Mainmenu::delta)
      .field("pageTemp", &Mainmenu::pageTemp)
      .field("showfeatures", &Mainmenu::showfeatures)
      .field("scrollPosition", &Mainmenu::scrollPosition)
      .field("PurchaseURL", &Mainmenu::PurchaseURL)
      .method("SinglePlayer", &Mainmenu::SinglePlayer)
      .method("GoToPage", &Mainmenu::GoToPage);
}

void Mainmenu::awake() {
  // Back from a game the manager that carried it is still there: the menu's fresh one (never
  // started, prefix 0) gives way, so exactly one remains.
  const auto managers = scene().findAll<MultiplayerManager>().toVector();
  if (managers.size() < 2) return;
  for (MultiplayerManager* m : managers)
    if (m->lastLevelPrefix <= 0) scene().destroy(m->gameObject());
}

MultiplayerManager* Mainmenu::manager() {
  if (!multiplayer || multiplayer->gameObject().destroyed()) {
    multiplayer = {};
    for (MultiplayerManager* m : scene().findAll<MultiplayerManager>())
      if (!m->gameObject().destroyed()) multiplayer = m;
  }
  return multiplayer.get();
}

void Mainmenu::start() {
  auto& prefs = service<platform::PrefsStore>();
  prefs.setString("landingpage", scene().name());
  // No hero plays on the menu: what the character screen previews is read by its own name.
  prefs.setString("PlayerTemp", "");
  if (!characterCreator) characterCreator = gameObject().getComponent<CharacterCreator>();
  manager();
  if (MultiplayerManager* m = manager()) portText_ = std::to_string(m->Port);
  pageTemp = PageState;
}

void Mainmenu::SinglePlayer() {
  if (CharacterCreator* c = characterCreator.get()) c->Open(true);
  if (MultiplayerManager* m = manager()) m->OfflineMode = true;
  GoToPage(1);
}

void Mainmenu::GoToPage(int page) {
  PageState = page;
}

void Mainmenu::update() {
  // The character screen closed with "Main Menu": the game (if any) ends, back to the start.
  if (PageState == 1 && characterCreator && !characterCreator->Active) {
    if (MultiplayerManager* m = manager()) m->KillGame();
    GoToPage(0);
  }
  if (PageState != pageTemp) {
    pageTemp = PageState;
    delta = 1.0f;
  }
  delta += (0.0f - delta) / 10.0f;
  // The menu's own object (the camera rig) moves towards the page's pose.
  if (PageState >= 0 && PageState < static_cast<int>(TargetLookat.size()))
    if (engine::GameObject* pose = TargetLookat[PageState].get()) {
      const float f = std::min(1.0f, engine().time().deltaTime);
      engine::Transform& t = transform();
      t.setPosition(glm::mix(t.position(), pose->transform().position(), f));
      t.setRotation(glm::slerp(t.rotation(), pose->transform().rotation(), f));
    }
}

}  // namespace adventure
