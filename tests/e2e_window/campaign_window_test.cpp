// The campaign's level map and an online battle as the window draws them, under a private
// Xvfb; each screenshot is read back by its pixels. The PNGs stay in the build tree
// (tests/e2e_window/artifacts).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

class CampaignWindow : public testing_support::PrivateDisplayTest {
 protected:
  void SetUp() override {
    PrivateDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A new village past its tutorial with an army; five levels open, stars on 1 and 4.
    ASSERT_NO_FATAL_FAILURE(testing_support::newVillagePastTutorial(save()));
    for (const auto& [k, v] :
         std::vector<std::pair<std::string, std::string>>{{"tropa0", "5"},
                                                          {"level_geral_campanha", "5"},
                                                          {"estrela11", "3"},
                                                          {"estrela14", "1"},
                                                          {"modoonline", "1"}}) {
      ASSERT_NO_FATAL_FAILURE(testing_support::setPref(save(), k, "int", v));
    }
  }
  std::string save() const { return (dir_ / "save").string(); }
  std::string shoot(const std::string& name, const std::string& scene, const std::string& script,
                    int frames) {
    return PrivateDisplayTest::shoot({name, save(), scene, script, frames});
  }
};

bool near(const Rgb& c, double r, double g, double b, double tolerance) {
  return c.distance(Rgb{r, g, b}) < tolerance;
}

TEST_F(CampaignWindow, TheLevelMapShowsOpenLevelsWithTheirStarsAndLockedOnes) {
  PngImage png(shoot("level_map.png", "gameplay",
                     "at 0.2 press \"/Village HUD/UIgame/Attack Button\"\n"
                     "at 0.4 press \"/Village HUD/Battle Choice/Campaign/Open map\"\n"
                     "at 0.6 press \"/Village HUD/Level Map/Level 2/Open\"\n",
                     60));
  ASSERT_TRUE(png.loaded());
  // The map's tiles start at (100, 180), 185 apart, six a row: open levels 1 to 3 are green,
  // 4 and 5 amber, 6 and the whole second row locked grey.
  EXPECT_GT(png.mean(106, 250, 12, 8).g, png.mean(106, 250, 12, 8).r + 30.0) << "level 1 not open";
  const Rgb amber = png.mean(100 + 3 * 185 + 6, 250, 12, 8);
  EXPECT_GT(amber.r, amber.b + 60.0) << "level 4 not open";
  EXPECT_TRUE(near(png.mean(100 + 5 * 185 + 6, 190, 12, 8), 0x3a, 0x3f, 0x4a, 25)) << "level 6";
  EXPECT_TRUE(near(png.mean(100 + 6, 415 + 10, 12, 8), 0x3a, 0x3f, 0x4a, 25)) << "level 7";
  // Level 1's three stars are lit; level 4 has its first star only.
  for (int i = 0; i < 3; ++i) {
    const Rgb star = png.mean(136 + 42 * i, 304, 4, 4);
    EXPECT_GT(star.r, 180.0) << "level 1, star " << i + 1;
    EXPECT_GT(star.r, star.b + 80.0) << "level 1, star " << i + 1;
  }
  const Rgb lit = png.mean(100 + 3 * 185 + 36, 304, 4, 4);
  const Rgb unlit = png.mean(100 + 3 * 185 + 78, 304, 4, 4);
  EXPECT_GT(lit.r, unlit.r + 60.0) << "level 4's first star";
  // The selected level 2 shows its attack button (green) under its tile, at y 340 to 392.
  const Rgb attack = png.mean(100 + 185 + 10, 380, 20, 6);
  EXPECT_GT(attack.g, attack.r + 40.0) << "no attack button for the selected level";
  EXPECT_GT(png.distinctColours(), 150u);
}

TEST_F(CampaignWindow, AnOnlineBattleShowsItsOpponentTheLootLeftAndTheSkip) {
  PngImage png(shoot("online_battle.png", "BattleOn",
                     "at 0.3 press \"/Battle HUD/Start panel/Start\"\n", 90));
  ASSERT_TRUE(png.loaded());
  // The opponent's name box under the player's castle panel, (20, 88) to (320, 124): dark,
  // with the name written in light letters.
  const Rgb box = png.mean(290, 90, 20, 4);
  EXPECT_LT(box.r + box.g + box.b, 3 * 90.0) << "no opponent box";
  EXPECT_GT(png.mean(120, 98, 120, 16).distance(box), 12.0) << "no opponent name";
  // The skip button below it is orange, (20, 134) to (220, 190).
  const Rgb skip = png.mean(30, 178, 20, 6);
  EXPECT_GT(skip.r, skip.b + 80.0) << "no skip button";
  // What is left to loot, in the right-hand column under the player's stock: a gold coin at
  // (1090, 262) on its dark strip.
  const Rgb coin = png.mean(1097, 269, 6, 6);
  EXPECT_GT(coin.r, coin.b + 80.0) << "no loot-left coin";
  // The units line under the castles' bars reads light on a dark panel, (430, 84) to
  // (850, 114).
  const Rgb line = png.mean(434, 92, 6, 14);
  EXPECT_LT(line.r + line.g + line.b, 3 * 90.0) << "the units line has no panel";
  EXPECT_GT(png.mean(450, 92, 380, 14).distance(line), 8.0) << "no units line";
  // The destruction read-out at the top right: a dark panel, (1080, 4) to (1270, 130), with
  // three star slots that stay unlit (grey, not gold) before the first hit.
  const Rgb meter = png.mean(1084, 60, 6, 6);
  EXPECT_LT(meter.r + meter.g + meter.b, 3 * 90.0) << "no destruction panel";
  for (int i = 0; i < 3; ++i) {
    const Rgb slot = png.mean(1117 + 56 * i, 100, 4, 4);
    EXPECT_GT(slot.distance(meter), 20.0) << "star slot " << i + 1;
    EXPECT_LT(slot.r, slot.b + 40.0) << "star " << i + 1 << " lit at 0 destruction";
  }
  // The player's gold under it, by its coin at (1092, 146). The new village has no storage,
  // so no cap: no empty bar under the amount, only the stock panel, (1092, 174) to (1258, 182).
  const Rgb gold = png.mean(1100, 154, 6, 6);
  EXPECT_GT(gold.r, gold.b + 80.0) << "no gold coin";
  EXPECT_LT(png.mean(1150, 175, 60, 6).distance(png.mean(1200, 150, 40, 4)), 12.0)
      << "a gold bar without a cap";
  // The bomb's charge on its plate, (1088, 462) to (1262, 474): 1.5 s of 20 filled in red at
  // its left end, the rest of its dark back still to go.
  const Rgb charge = png.mean(1090, 466, 4, 4);
  EXPECT_GT(charge.r, charge.g + 100.0) << "no red charge at the bomb bar's start";
  EXPECT_LT(png.mean(1180, 466, 60, 4).luminance(), 40.0) << "the bomb bar reads full";
  EXPECT_GT(png.distinctColours(), 150u);
}

}  // namespace
