// The main menu's pages: start, the network pages (connect, lobby, host) and the features
// panel.
#include "adventure/game/game_manager.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/menu/character_creator.h"
#include "adventure/menu/mainmenu.h"
#include "adventure/menu/menu_layout.h"
#include "adventure/saves/save_format.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "state/scene_names.h"

namespace adventure {

namespace {

// A step is the button's 52 plus a gap of 12.
constexpr float kButtonW = 300.0f, kButtonH = 52.0f, kStep = 64.0f;

// Buttons stacked in a column that slides in from the right on a page change.
struct Column {
  engine::Gui& gui;
  // y is the cursor: it moves down past each control. Pages that place fields by hand read it and
  // advance it themselves.
  float x, y;
  bool button(std::string_view text) {
    // The press is held back so that y moves on whether or not the button was pressed; otherwise
    // the buttons below would jump.
    const bool pressed = gui.button({x, y, kButtonW, kButtonH}, text);
    y += kStep;
    return pressed;
  }
  void label(std::string_view text) {
    gui.label({x, y, kButtonW, 28.0f}, text);
    y += 34.0f;
  }
};

}  // namespace

// Draws the port row and returns the port in force, or 0 without a manager. The typed text lives
// in portText_, apart from the port, so a half-typed or empty field is not overwritten.
int Mainmenu::portField(engine::Gui& gui, engine::GuiRect r) {
  MultiplayerManager* m = manager();
  gui.label({r.x, r.y, 60, r.h}, "Port");
  portText_ = gui.textField({r.x + 64, r.y, r.w - 64, r.h}, portText_, 5);
  // The text is read as a whole number on every pass; anything else keeps the last port.
  int port = 0;
  // Each valid stage of typing takes effect: 8080 passes through 8, 80 and 808. An entry of 70000
  // is refused and the port before it stays.
  if (m && parseInt(portText_, port) && port > 0 && port < 65536) m->Port = port;
  return m ? m->Port : 0;
}

void Mainmenu::onGui(engine::Gui& gui) {
  gui.setSkin(skin);
  gui.setColor(menu::kWhite);
  // The features panel replaces the page entirely while it is open.
  if (showfeatures) {
    drawFeatures(gui);
    return;
  }
  // One window holds the page, so its controls stay above its background; it slides in
  // from the right on a page change.
  const float left = gui.screenWidth() - kButtonW - 100.0f + delta * 300.0f;
  const bool lobby = PageState == 4;
  // The lobby window begins 240 further left to make room for the host list.
  const float wx = lobby ? left - 240.0f : left, ww = lobby ? kButtonW + 280.0f : kButtonW + 40.0f;
  // On page 1 the character screen draws itself. Only without one does the code below offer a way
  // back.
  if (PageState == 1 && characterCreator) return;
  gui.beginWindow("Main Menu", {wx, 60.0f, ww, lobby ? 620.0f : 540.0f}, "");
  // Controls are placed relative to the window. This is 20 normally and 260 in the lobby, so the
  // button column keeps the same place on screen.
  const float x = left - wx + 20.0f;
  if (PageState == 0)
    drawStart(gui, x);
  else if (PageState == 1) {
    if (!characterCreator) {
      Column c{gui, x, 220.0f};
      if (c.button("Back")) {
        if (MultiplayerManager* m = manager()) m->KillGame();
        GoToPage(0);
      }
    }
  } else {
    drawNetwork(gui, x);
  }
  gui.endWindow();
}

void Mainmenu::drawStart(engine::Gui& gui, float x) {
  menu::title(gui, {x - 10.0f, 30.0f, kButtonW + 20.0f, 48.0f}, "Quillmoor");
  gui.setLabelStyle(18.0f, true);
  gui.label({x, 82.0f, kButtonW, 26.0f}, "Hero Adventure");
  // The label style persists in the GUI, so it is put back for the labels that follow.
  gui.setLabelStyle(16.0f, false);
  if (!LogoGame.empty())
    gui.drawTexture({x + kButtonW * 0.5f - 28.0f, 114.0f, 56.0f, 56.0f}, LogoGame);
  Column c{gui, x, 190.0f};
  if (c.button("New Features!")) showfeatures = true;
  if (c.button("Single Player")) SinglePlayer();
  if (c.button("Network")) GoToPage(2);
  if (c.button("Puchase")) engine::log("store page: " + PurchaseURL);
  // The way back to the village game.
  if (c.button("Village")) engine().loadScene(state::scenes::kGameplay);
}

// Opening the screen and going to page 1 belong together: update takes page 1 with an inactive
// character screen as a return to the main menu and ends the game.
void Mainmenu::openCharacterScreen() {
  if (CharacterCreator* cc = characterCreator.get()) cc->Open(true);
  GoToPage(1);
}

void Mainmenu::drawNetwork(engine::Gui& gui, float x) {
  MultiplayerManager* m = manager();
  static const char* const kTitles[] = {"",
                                        "",
                                        "Network",
                                        "Connect by Address",
                                        "Find Game",
                                        "Host on the Listing",
                                        "Host a Local Game",
                                        "Host Game"};
  // GoToPage accepts any number, so this check must come before the title table is indexed. The
  // table's first two entries only pad it for pages 0 and 1.
  if (PageState < 2 || PageState > 7) return;
  menu::title(gui, {x - 10.0f, 30.0f, kButtonW + 20.0f, 48.0f}, kTitles[PageState]);
  Column c{gui, x, 110.0f};
  switch (PageState) {
    case 2:
      if (c.button("Host Game")) GoToPage(7);
      if (c.button("Find Game")) {
        GoToPage(4);
        // The search starts on entering the lobby, so the player need not press Refresh first.
        if (m) m->Refresh();
      }
      if (c.button("Connect IP")) GoToPage(3);
      if (c.button("Back")) GoToPage(0);
      break;
    case 3:
      portField(gui, {x, c.y, kButtonW, 34});
      // The row is 34 high plus a gap of 10. From 110, the address row lands at 154 and Connect at
      // 204.
      c.y += 44;
      gui.label({x, c.y, 60, 34}, "IP");
      // The field edits the manager's address directly, so without a manager there is nothing to
      // edit and it is not drawn.
      if (m) m->IPServer = gui.textField({x + 64, c.y, kButtonW - 64, 34}, m->IPServer, 64);
      c.y += 50;
      // Nothing connects yet: the address waits in the manager while a hero is chosen, and
      // CharacterSelector::StartThisCharacter makes the join.
      if (c.button("Connect")) openCharacterScreen();
      if (c.button("Back")) GoToPage(2);
      break;
    case 4:
      drawLobby(gui, {x - 230.0f, c.y, 540.0f, 300.0f});
      c.y += 320;
      // The button comes first in the condition, so it is drawn and takes up its row even without
      // a manager.
      if (c.button("Refresh") && m) m->Refresh();
      if (c.button("Back")) GoToPage(2);
      break;
    case 5:
    case 6:
      portField(gui, {x, c.y, kButtonW, 34});
      c.y += 50;
      if (c.button(PageState == 5 ? "Host Game" : "Host Local Game")) {
        if (m) {
          // Set again from the page itself and before CreateGame, since a script can reach pages 5
          // and 6 through GoToPage without the buttons of page 7.
          m->LanOnly = PageState == 6;
          m->CreateGame();
        }
        openCharacterScreen();
      }
      if (c.button("Back")) GoToPage(7);
      break;
    case 7:
      if (c.button("Master Server")) {
        if (m) m->LanOnly = false;
        GoToPage(5);
      }
      if (c.button("Local Game")) {
        if (m) m->LanOnly = true;
        GoToPage(6);
      }
      if (c.button("Back")) GoToPage(2);
      break;
  }
}

void Mainmenu::drawLobby(engine::Gui& gui, engine::GuiRect list) {
  MultiplayerManager* m = manager();
  gui.box(list, "");
  // Checked before the list, so hosts from an earlier search are not offered while a new one runs.
  if (m && m->refreshing) {
    gui.label({list.x + 20, list.y + 20, 480, 28}, "Refreshing..");
    return;
  }
  if (!m || m->gameList.empty()) {
    gui.label({list.x + 20, list.y + 20, 480, 28}, "No game Found");
    return;
  }
  // One 500 x 50 button per host, 60 pixels apart, in a scrolled area; each entry is the
  // host's label (lobbyLabel).
  const auto& hosts = m->gameList;
  // Ten hosts need 610 pixels in a view 300 high, so the rest is reached by scrolling.
  scrollPosition = gui.beginScrollView(list, scrollPosition,
                                       {0, 0, 520, 10 + 60.0f * static_cast<float>(hosts.size())});
  for (std::size_t i = 0; i < hosts.size(); ++i)
    if (gui.button({10, 10 + 60.0f * static_cast<float>(i), 500, 50}, hosts[i])) {
      m->LanOnly = false;
      m->GameSelected(hosts[i]);
      openCharacterScreen();
      // Leaving by break, not return, still reaches endScrollView, which must close the view
      // opened above.
      break;  // the list may change under the selection
    }
  gui.endScrollView();
}

void Mainmenu::drawFeatures(engine::Gui& gui) {
  const float w = 440.0f, h = 280.0f;
  gui.beginWindow("New Features",
                  {(gui.screenWidth() - w) * 0.5f, (gui.screenHeight() - h) * 0.5f, w, h}, "");
  menu::title(gui, {10.0f, 28.0f, w - 20.0f, 44.0f}, "New Features!");
  const std::string& current = scene().name();
  gui.label({30, 80, 160, 30}, "Game Mode");
  // The button shows the current scene's name and switches between the two menu scenes; from a
  // scene of another name it leads to MainMenu_casual.
  if (gui.button({190, 76, 220, 40}, current))
    engine().loadScene(current == "MainMenu_casual" ? "MainMenu_creator" : "MainMenu_casual");
  // The view row appears only where the scene has a GameManager to hold the setting. A press turns
  // TopDown into ThirdPerson, and whatever else is set into TopDown.
  if (GameManager* gm = scene().findFirst<GameManager>()) {
    gui.label({30, 136, 160, 30}, "Game View");
    if (gui.button({190, 132, 220, 40}, gameStyleName(gm->GameView)))
      gm->GameView =
          gm->GameView == GameStyle::TopDown ? GameStyle::ThirdPerson : GameStyle::TopDown;
  }
  // onGui goes back to drawing PageState's page once this flag is cleared; the page itself was not
  // changed by opening the panel.
  if (gui.button({130, h - 70, 180, 44}, "Close")) showfeatures = false;
  gui.endWindow();
}

}  // namespace adventure
