// The shop's Defense tab, the training panel and the tutorial's cannon offer as the window
// draws them, opened by button presses under a private Xvfb, the adventure hero's screen
// with every panel open, and the adventure town's minimap and radar around its hero; each
// screenshot is read back by its pixels. The PNGs stay in the
// build tree (tests/e2e_window/artifacts).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e/quillmoor_process.h"
#include "e2e_window/png_image.h"
#include "support/private_display.h"
#include "support/save_prefs.h"

namespace {

namespace fs = std::filesystem;
using e2e::PngImage;
using e2e::quillmoor;
using e2e::Result;
using e2e::Rgb;

class PanelWindow : public testing_support::PrivateDisplayTest {
 protected:
  void SetUp() override {
    PrivateDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A new village past its tutorial (the normal HUD), barracks unlocked to the last kind.
    ASSERT_NO_FATAL_FAILURE(testing_support::newVillagePastTutorial(save()));
    set("heroblock", "11");
    set("maxtropa40", "20");
  }
  std::string save() const { return (dir_ / "save").string(); }
  void set(const std::string& key, const std::string& value) {
    testing_support::setPref(save(), key, "int", value);
  }
  /// Plays `script` in the village's window for a second and returns the screenshot's path.
  std::string shoot(const std::string& name, const std::string& script) {
    return PrivateDisplayTest::shoot(
        {name, save(), "gameplay", script, 60, {"--clock-start", "2026-01-01T00:00:00Z"}});
  }
};

/// True when the colour is near `hex`-like r, g, b within `tolerance`.
bool near(const Rgb& c, double r, double g, double b, double tolerance) {
  return c.distance(Rgb{r, g, b}) < tolerance;
}

TEST_F(PanelWindow, TheShopsDefenseTabShowsPicturesAndGoldBesidePrices) {
  PngImage png(shoot("shop_defense.png",
                     "at 0.2 press \"/Village HUD/UIgame/Shop Button\"\n"
                     "at 0.4 press \"/Village HUD/Shop/Categories/Defense\"\n"));
  ASSERT_TRUE(png.loaded());
  // The tab covers the screen's middle; the first card (Cannon) sits at (70, 110), 180x250.
  const Rgb card = png.mean(75, 115, 30, 14);
  EXPECT_TRUE(near(card, 0x34, 0x40, 0x5e, 30)) << "no card at the top left of the tab";
  // Its price's coin, left of the price, is gold; its picture differs from the card.
  const Rgb coin = png.mean(108, 267, 12, 12);
  EXPECT_GT(coin.r, 150.0);
  EXPECT_GT(coin.r, coin.b + 60.0) << "no gold coin beside the cannon's price";
  // The picture's middle (its 80x60 box starts at (120, 196)) is not the card's colour.
  EXPECT_GT(png.mean(145, 211, 30, 30).distance(card), 25.0) << "no picture on the card";
  // The wall's card (the twelfth, second row) has a picture too.
  EXPECT_GT(png.mean(1020 + 75, 380 + 101, 30, 30).distance(card), 25.0);
  EXPECT_GT(png.distinctColours(), 150u);
}

TEST_F(PanelWindow, TheTrainingPanelSlidesInWithACardPerTroopKind) {
  PngImage png(shoot("training_panel.png",
                     "at 0.2 press \"/Village HUD/Train Button\"\n"
                     "at 0.6 press \"/Village HUD/Training/Cards/Archer/Train\"\n"));
  ASSERT_TRUE(png.loaded());
  // The panel has slid to (20, 20): its dark face fills the top left, where the village was.
  EXPECT_TRUE(near(png.mean(24, 24, 20, 20), 0x1d, 0x24, 0x33, 25)) << "no training panel";
  // Twelve cards, six a row, from (50, 120): each card's troop picture differs from its card,
  // and the elixir drop beside each price is purple.
  for (int k = 0; k < 12; ++k) {
    const int x = 50 + (k % 6) * 198, y = 120 + (k / 6) * 208;
    const Rgb card = png.mean(x + 4, y + 180, 6, 6);
    EXPECT_TRUE(near(card, 0x34, 0x40, 0x5e, 30) || card.g > 100) << "card " << k;
    EXPECT_GT(png.mean(x + 80, y + 20, 30, 40).distance(png.mean(x + 4, y + 8, 20, 20)), 20.0)
        << "no picture on card " << k;
    const Rgb drop = png.mean(x + 57, y + 108, 10, 8);
    EXPECT_GT(drop.r, drop.g + 40.0) << "no elixir drop on card " << k;
    EXPECT_GT(drop.b, drop.g + 40.0) << "no elixir drop on card " << k;
  }
  // The archer waits in the queue strip: the second area (at (148, 562), 94x92) shows its
  // slot, with a green Finish button at (192, 622); the militia's area stays hidden.
  const Rgb area = png.mean(150, 646, 40, 4);
  EXPECT_TRUE(near(area, 0x26, 0x30, 0x48, 25)) << "no queue area for the archer";
  const Rgb finish = png.mean(196, 628, 30, 10);
  EXPECT_GT(finish.g, finish.r + 40.0) << "no Finish button on the archer's slot";
  EXPECT_TRUE(near(png.mean(52, 646, 40, 4), 0x1d, 0x24, 0x33, 25)) << "militia: none waits";
}

TEST_F(PanelWindow, TheTutorialsCannonOfferShowsItsCardAndBuyButtonOverTheVillage) {
  set("tutorial1", "5");
  PngImage png(shoot("tutorial_cannon_offer.png", "at 0.5 check pref tutorial1 == 5\n"));
  ASSERT_TRUE(png.loaded());
  // The offer's panel is centred (380..900, 170..550), its card at (530, 266) 220x250 with a
  // green Buy button along its foot and a gold coin left of the price.
  EXPECT_TRUE(near(png.mean(384, 176, 20, 10), 0x17, 0x20, 0x2e, 25)) << "no offer panel";
  EXPECT_TRUE(near(png.mean(536, 300, 30, 10), 0x34, 0x40, 0x5e, 30)) << "no cannon card";
  const Rgb buy = png.mean(560, 462, 60, 10);
  EXPECT_GT(buy.g, buy.r + 40.0) << "no Buy button";
  const Rgb coin = png.mean(597, 411, 10, 10);
  EXPECT_GT(coin.r, coin.b + 60.0) << "no gold coin beside the price";
  // During the tutorial the normal HUD's Shop button (bottom right) is not drawn.
  const Rgb shop = png.mean(1150, 650, 80, 30);
  EXPECT_FALSE(near(shop, 0x2e, 0x8b, 0x57, 30)) << "the shop button shows in the tutorial";
}

/// How many different colours the rectangle holds.
std::size_t coloursIn(const PngImage& png, int x, int y, int w, int h) {
  std::set<std::uint32_t> seen;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const Rgb c = png.at(i, j);
      seen.insert((static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) |
                  static_cast<std::uint32_t>(c.b));
    }
  return seen.size();
}

bool buttonBlue(const Rgb& c) {
  return c.b > c.r + 60 && c.b > 140;
}

using HeroScreenWindow = testing_support::PrivateDisplayTest;

TEST_F(HeroScreenWindow, EveryPanelOpenWithPicturesBrightTitlesAndASkillCast) {
  // The swordsman in the town (1280 x 720; script points from the bottom left). The main
  // bar's buttons open Status, Item, Skill and Quests; the three right-hand panels open on
  // top of each other, each a step down and left of the one before: Inventory at (960, 20),
  // Skills at (930, 60), Quest at (900, 100). The topmost (Quest) is dragged by its title to
  // (300, 20), then Skills to (620, 20). The skills panel's three icons and the bag's two fill the
  // shortcut bar, Tab locks the cursor (its hint replaces the pause and "Hide Cursor"
  // buttons), the pointer moves off the panels and key 1 casts the first skill.
  const std::string script =
      "at 0.1 call \"Game Manager\" GameManager RespawnPlayer\n"
      "at 0.4 drag 165,55 165,55 0.05\n"
      "at 0.5 drag 295,55 295,55 0.05\n"
      "at 0.6 drag 230,55 230,55 0.05\n"
      "at 0.7 drag 362,55 362,55 0.05\n"
      "at 0.8 drag 1050,602 1050,602 0.05\n"
      "at 0.9 touch moved 0 450,682\n"
      "at 1.0 drag 450,682 450,682 0.05\n"
      "at 1.1 drag 1080,642 1080,642 0.05\n"
      "at 1.2 touch moved 0 770,682\n"
      "at 1.3 drag 770,682 770,682 0.05\n"
      "at 1.4 drag 650,605 650,605 0.05\n"
      "at 1.5 drag 650,545 650,545 0.05\n"
      "at 1.6 drag 650,485 650,485 0.05\n"
      "at 1.7 drag 990,605 990,605 0.05\n"
      "at 1.8 drag 990,545 990,545 0.05\n"
      "at 1.9 key down tab\n"
      "at 1.95 key up tab\n"
      "at 1.95 touch moved 0 640,300\n"  // off the titles: none is drawn hovered
      "at 2.0 key down 1\n"
      "at 2.1 key up 1\n";
  PngImage png(
      shoot({"hero_screen_panels.png", (dir_ / "save").string(), "adventure_town", script, 150}));
  ASSERT_TRUE(png.loaded());

  // Four title bars side by side, each as bright as the others (none dimmed as unfocused):
  // Status (15..275), Quest (295..605), Skills (615..925), Inventory (955..1265).
  const int titles[] = {25, 305, 625, 965};
  const Rgb first = png.mean(titles[0], 24, 30, 8);
  for (int x : titles) {
    const Rgb t = png.mean(x, 24, 30, 8);
    EXPECT_TRUE(buttonBlue(t)) << "no title bar at x " << x;
    EXPECT_LT(t.distance(first), 20.0) << "the title at x " << x << " is not like the others";
  }
  // Four panel faces, dark under their titles, with the town showing between them.
  const int faces[] = {30, 310, 630, 970};
  for (int x : faces) EXPECT_LT(png.mean(x, 300, 40, 20).luminance(), 75.0) << "panel at " << x;
  for (int x : {280, 606, 935})
    EXPECT_GT(png.mean(x, 300, 8, 40).luminance(), png.mean(faces[0], 300, 40, 20).luminance() + 30)
        << "the panels run together at x " << x;

  // Pictures, not one-colour tiles: the skills' icons (625, 90 + 60 i), the bag's
  // (965, 90 + 60 i), the five taken shortcut slots (450 + 60 i, 600) and the portrait.
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(coloursIn(png, 628, 93 + 60 * i, 44, 44), 150u) << "skill icon " << i;
  for (int i = 0; i < 2; ++i)
    EXPECT_GT(coloursIn(png, 968, 93 + 60 * i, 44, 44), 150u) << "bag icon " << i;
  for (int i = 0; i < 5; ++i)
    EXPECT_GT(coloursIn(png, 453 + 60 * i, 603, 44, 44), 150u) << "shortcut " << i;
  EXPECT_GT(coloursIn(png, 25, 580, 100, 100), 150u) << "no portrait";
  // The icons differ from each other.
  EXPECT_GT(png.mean(453, 603, 44, 44).distance(png.mean(513, 603, 44, 44)), 20.0);

  // The cast spent SP: from 11 or more of 13 before, the blue fill (x 135..390 at y 622) now
  // ends short of 200 pixels.
  EXPECT_TRUE(buttonBlue(png.mean(140, 621, 40, 3))) << "no SP fill";
  EXPECT_FALSE(buttonBlue(png.mean(340, 621, 20, 3))) << "the skill was not cast";
}

// The hero of the adventure town with the minimap (top left) and the radar (bottom right).
using AdventureMapWindow = testing_support::PrivateDisplayTest;

TEST_F(AdventureMapWindow, TheMinimapShowsTheGroundAndTheRadarItsPointsAroundTheHero) {
  const std::string shot = freshShot("adventure_minimap.png");
  Result r = quillmoor({"play", "--save-dir", (dir_ / "save").string(), "--scene", "adventure_town",
                        "--frames", "30", "--draw-last", "2", "--screenshot", shot},
                       windowEnv());
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  PngImage png(shot);
  ASSERT_TRUE(png.loaded());
  // The map (10, 80, 200 x 200) looks down on the hero at (0, -8) of the town, 200 pixels for
  // 36 units: the hero's green marker in its middle, the square's sand 3 units east and 2
  // north of it, the lawn 12 east and 6 south, and a light frame round it.
  const Rgb hero = png.mean(107, 177, 6, 6);
  EXPECT_GT(hero.g, hero.r + 80.0) << "no hero marker in the middle of the map";
  EXPECT_GT(hero.g, hero.b + 80.0) << "no hero marker in the middle of the map";
  const Rgb sand = png.mean(125, 167, 4, 4);
  EXPECT_GT(sand.r, 170.0) << "no sand of the square on the map";
  EXPECT_GT(sand.r, sand.b + 25.0) << "no sand of the square on the map";
  const Rgb lawn = png.mean(175, 211, 4, 4);
  EXPECT_GT(lawn.g, lawn.r + 15.0) << "no lawn on the map";
  EXPECT_GT(lawn.g, lawn.b + 40.0) << "no lawn on the map";
  EXPECT_GT(png.mean(8, 140, 1, 40).r, 200.0) << "no frame on the map's left edge";
  // The radar (160 pixels, bottom right, offset (-10, -90): centre (1190, 550), 2.5 pixels a
  // unit): the hero's green blip at the centre, the quest giver's yellow one 5.5 units north,
  // the pen's monsters (about 23 west and 16 south, patrolling) red, and the compass's red
  // north mark at the top.
  const Rgb centre = png.mean(1188, 548, 4, 4);
  EXPECT_GT(centre.g, centre.r + 60.0) << "no hero blip at the radar's centre";
  int red = 0;
  for (int y = 570; y < 615; ++y) {
    for (int x = 1112; x < 1160; ++x) {
      const Rgb c = png.at(x, y);
      red += c.r > c.g + 100 && c.r > c.b + 100 ? 1 : 0;
    }
  }
  EXPECT_GT(red, 40) << "no red blip for the monsters of the pen";
  const Rgb giver = png.mean(1188, 534, 4, 4);
  EXPECT_GT(giver.r, giver.b + 80.0) << "no yellow blip for the quest giver";
  EXPECT_GT(giver.g, giver.b + 60.0) << "no yellow blip for the quest giver";
  const Rgb north = png.mean(1189, 475, 2, 3);
  EXPECT_GT(north.r, north.g + 60.0) << "no north mark on the compass";
}

}  // namespace
