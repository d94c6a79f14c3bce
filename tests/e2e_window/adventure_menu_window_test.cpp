// The adventure's character screen, pause page, lobby and chat log as the window draws them,
// reached by a script under a private Xvfb and read back by their pixels. The PNGs stay in the
// build tree (tests/e2e_window/artifacts).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/quillmoor_process.h"
#include "e2e_window/png_image.h"
#include "support/private_display.h"

namespace {

namespace fs = std::filesystem;
using e2e::PngImage;
using e2e::quillmoor;
using e2e::Result;
using e2e::Rgb;

bool dark(const Rgb& c) {
  return c.r < 70 && c.g < 70 && c.b < 70;
}
bool buttonBlue(const Rgb& c) {
  return c.b > c.r + 60 && c.b > 150;
}

using AdventureWindow = testing_support::PrivateDisplayTest;

TEST_F(AdventureWindow, TheCharacterScreenListsHeroesBesideThePreviewAndThePausePageStopsTheGame) {
  auto shoot = [&](const std::string& name, const std::string& script, int frames) {
    return PrivateDisplayTest::shoot(
        {name, (dir_ / name).string(), "MainMenu_casual", script, frames});
  };
  const std::string create =
      "at 0.2 call \"Main Menu\" Mainmenu SinglePlayer\n"
      "at 0.3 call \"Main Menu\" CharacterCreator ChooseClass 0\n"
      "at 0.4 call \"Main Menu\" CharacterCreator Accept \"Ann\"\n"
      "at 0.5 call \"Main Menu\" CharacterCreator ChooseClass 2\n"
      "at 0.6 call \"Main Menu\" CharacterCreator Accept \"Bob\"\n"
      "at 0.7 call \"Main Menu\" CharacterCreator SelectCharacter \"Bob\"\n";
  {
    PngImage png(shoot("adventure_heroes.png", create, 150));
    ASSERT_TRUE(png.loaded());
    // The list panel on the left, the first hero's class icon and the Start button on it.
    EXPECT_TRUE(dark(png.mean(60, 360, 200, 40))) << "no character list panel";
    EXPECT_GT(png.mean(50, 100, 70, 70).distance(png.mean(60, 360, 200, 40)), 60.0)
        << "no class icon for Ann";
    EXPECT_TRUE(buttonBlue(png.mean(120, 545, 180, 20))) << "no Start button";
    // Bob the wizard stands on the pedestal right of the panel in his purple robe.
    bool robe = false;
    for (int y = 240; y < 400 && !robe; y += 10)
      for (int x = 700; x < 1000 && !robe; x += 10) {
        const Rgb c = png.mean(x, y, 8, 8);
        robe = c.r > c.g + 20 && c.b > c.g + 50;
      }
    EXPECT_TRUE(robe) << "no wizard preview";
  }
  {
    PngImage png(shoot("adventure_pause.png",
                       create + "at 0.8 call \"Main Menu\" CharacterCreator StartGame\n"
                                "at 1.5 call \"Game Manager\" GameManager Pause\n",
                       360));  // the start's fade from black has lifted by then
    ASSERT_TRUE(png.loaded());
    // The page's window in the middle of the screen, its Save button blue on its dark face.
    EXPECT_TRUE(dark(png.mean(520, 478, 60, 12))) << "no pause page";
    EXPECT_TRUE(buttonBlue(png.mean(600, 315, 60, 20))) << "no Save button";
  }
}

// Pixels of the colour anywhere in the rectangle.
int countPixels(const PngImage& png, int x0, int y0, int w, int h, bool (*is)(const Rgb&)) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += is(png.at(x, y)) ? 1 : 0;
  return n;
}

TEST_F(AdventureWindow, TheLobbyWaitsForHostsAndTheChatLogColoursItsLines) {
  // The chat log draws while a game plays: a single-player start turns it on, so one picture
  // holds the lobby (asking the listing, which no one answers) and two received lines.
  const std::string shot = freshShot("adventure_lobby_chat.png");
  Result r = quillmoor(
      {"play", "--save-dir", (dir_ / "lobby").string(), "--scene", "MainMenu_casual", "--script",
       dir_.write("lobby.txt",
                  "at 0.2 call \"Main Menu\" Mainmenu SinglePlayer\n"
                  "at 0.3 call \"Main Menu\" Mainmenu GoToPage 4\n"
                  "at 0.35 call \"Main Menu\" CharacterCreator Open false\n"
                  "at 0.4 call \"Multiplayer\" MultiplayerManager Refresh\n"
                  "at 0.5 call \"Multiplayer\" ChatLog SendChatMessage "
                  "\"<color=yellow>Ann : </color>hello\"\n"
                  "at 0.6 call \"Multiplayer\" ChatLog SendChatMessage "
                  "\"<color=red>Bob : </color>over here\"\n"),
       "--frames", "100", "--screenshot", shot},
      windowEnv());
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  PngImage png(shot);
  ASSERT_TRUE(png.loaded());
  // The lobby's window on the right: its Refresh button, and "Refreshing.." in the list.
  EXPECT_TRUE(buttonBlue(png.mean(930, 505, 200, 20))) << "no Refresh button";
  EXPECT_GT(countPixels(png, 680, 185, 200, 36, [](const Rgb& c) { return c.luminance() > 200; }),
            40)
      << "no Refreshing.. text";
  // The chat log top left, its newest line lowest: the names in their tag colours, the words
  // in the log's white.
  auto yellow = [](const Rgb& c) { return c.r > 200 && c.g > 190 && c.b < 90; };
  auto red = [](const Rgb& c) { return c.r > 200 && c.g < 80 && c.b < 80; };
  auto white = [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  EXPECT_GT(countPixels(png, 10, 168, 60, 22, yellow), 20) << "no yellow name";
  EXPECT_GT(countPixels(png, 10, 188, 60, 22, red), 20) << "no red name";
  EXPECT_EQ(countPixels(png, 10, 188, 60, 22, yellow), 0) << "the second line is not yellow";
  EXPECT_GT(countPixels(png, 60, 168, 80, 22, white), 20) << "no white words";
}

}  // namespace
