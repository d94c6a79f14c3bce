// A hero's whole life through the real binary, headless: the first run creates Ann on the
// menu, starts the game in the camp, walks her (by the arrow keys) through the door into the
// glade and over a helmet, levels her up and saves and exits; `quillmoor prefs` reads the save; a
// second run finds Ann on the menu and starts her as she was saved.
#include <gtest/gtest.h>

#include <string>

#include "e2e/quillmoor_process.h"
#include "support/save_prefs.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

TEST(HeroSave, AHeroCreatedPlayedAndSavedComesBackInTheNextRun) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  std::string first =
      "at 0.2 call \"Main Menu\" Mainmenu SinglePlayer\n"
      "at 0.3 call \"Main Menu\" CharacterCreator ChooseClass 0\n"
      "at 0.4 call \"Main Menu\" CharacterCreator Accept \"Ann\"\n"
      "at 0.5 check pref GAME_CHARACTER == \"Ann|\"\n"
      "at 0.5 call \"Main Menu\" CharacterCreator StartGame\n"
      "at 1.0 check \"Multiplayer\" MultiplayerManager CurrentLevel == \"adventure_camp\"\n"
      "at 1.0 check \"Ann\" CharacterStatus LEVEL == 1\n";
  // The camp's camera rig drives the hero by the arrow keys: north to the door, then stop.
  first += "at 1.1 key down up\nat 3.6 key up up\n";
  first +=
      "at 5.2 check \"Forest Path\" Teleporter entering == true\n"
      "at 5.3 call \"Forest Path\" Teleporter Enter\n"
      "at 5.7 check \"Multiplayer\" MultiplayerManager CurrentLevel == \"adventure_glade\"\n"
      "at 5.7 check \"Multiplayer\" MultiplayerManager DoorID == \"D1\"\n";
  // From the arrival at the glade's door, north over the helmet.
  first += "at 5.8 key down up\nat 7.4 key up up\n";
  first +=
      "at 9.5 check \"Ann\" CharacterInventory ItemCount == 3\n"
      "at 9.5 call \"Ann\" CharacterStatus ApplayEXP 60\n"
      "at 9.7 check \"Ann\" CharacterStatus LEVEL == 3\n"
      "at 9.8 call \"Game Manager\" GameManager SaveAndExit\n"
      "at 10.1 check pref landingpage == \"MainMenu_casual\"\n"
      "at 10.2 quit\n";
  Result r = quillmoor({"run", "--headless", "--save-dir", save, "--scene", "MainMenu_casual",
                        "--seed", "3", "--script", dir.write("first.txt", first)});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("Teleported Camp Path")) << r.out;
  EXPECT_TRUE(r.outHas("scene=MainMenu_casual")) << r.out;

  testing_support::expectPrefs(save, {{"GAME_CHARACTER", "Ann|"},
                                      {"LEVEL_Ann", "3"},
                                      {"ItemsIndex_Ann", "1,2,3,"},
                                      {"ItemsNum_Ann", "1,1,1,"},
                                      {"MODELINDEX_Ann", "0"}});

  const std::string second =
      "at 0.2 call \"Main Menu\" Mainmenu SinglePlayer\n"
      "at 0.3 check \"Preview\" CharacterStatus Name == \"Ann\"\n"
      "at 0.3 check \"Preview\" CharacterStatus LEVEL == 3\n"
      "at 0.4 call \"Main Menu\" CharacterCreator StartGame\n"
      "at 1.0 check \"Ann\" CharacterStatus LEVEL == 3\n"
      "at 1.0 check \"Ann\" CharacterInventory ItemCount == 3\n"
      "at 1.0 check \"Ann\" CharacterStarterItem Active == false\n"
      "at 1.1 quit\n";
  r = quillmoor({"run", "--headless", "--save-dir", save, "--scene", "MainMenu_casual", "--seed",
                 "3", "--script", dir.write("second.txt", second)});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("scene=adventure_camp")) << r.out;
}

}  // namespace
