// How the hero adventure looks in the window, from screenshots under a private Xvfb: a fight
// on the test level shows the bars of the hurt, and each of the three
// levels draws its own ground and colours with the hero in the middle of the view; of two
// panels opened at one corner the later covers the earlier. The
// screenshots stay in the build tree (artifacts/adventure_*.png).
#include <gtest/gtest.h>

#include <filesystem>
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

class AdventureLook : public testing_support::PrivateDisplayTest {
 protected:
  /// Plays `scene` for `frames` with `script` and returns the screenshot's path.
  std::string shoot(const std::string& scene, const std::string& script, int frames) {
    return PrivateDisplayTest::shoot({"adventure_" + scene + ".png",
                                      (dir_ / "save").string(),
                                      scene,
                                      script,
                                      frames,
                                      {},
                                      {privateConfig()}});
  }
  template <class Pick>
  static int count(const PngImage& png, Pick pick) {
    int n = 0;
    for (int y = 0; y < png.height(); ++y)
      for (int x = 0; x < png.width(); ++x) n += pick(png.at(x, y)) ? 1 : 0;
    return n;
  }
};

TEST_F(AdventureLook, AFightShowsTheBarsOfTheHurt) {
  // A finger on the attack corner: the hero and the skeleton trade blows within a second.
  PngImage png(shoot("adventure_test",
                     "at 0.3 touch began 1 1100,150\nat 2.3 touch ended 1 1100,150\n", 150));
  ASSERT_TRUE(png.loaded());
  const e2e::Rgb hp{77, 255, 26}, sp{0, 128, 230};
  EXPECT_GT(count(png, [&](const e2e::Rgb& c) { return c.distance(hp) < 40; }), 150)
      << "green HP fills";
  EXPECT_GT(count(png, [&](const e2e::Rgb& c) { return c.distance(sp) < 40; }), 150)
      << "blue SP fills";
}

TEST_F(AdventureLook, EachLevelDrawsItsOwnPlaceAroundTheHero) {
  const std::string spawn = "at 0.1 call \"Game Manager\" GameManager RespawnPlayer\n";
  PngImage town(shoot("adventure_town", spawn, 30));
  PngImage field(shoot("adventure_field", spawn, 30));
  // In the dungeon the hero opens its skills and then its bag: two panels at one corner.
  PngImage dungeon(shoot("adventure_dungeon",
                         spawn + "at 0.2 drag 229,55 229,55 0.02\nat 0.3 drag 294,55 294,55 0.02\n",
                         30));
  ASSERT_TRUE(town.loaded() && field.loaded() && dungeon.loaded());
  for (const PngImage* p : {&town, &field, &dungeon}) EXPECT_GT(p->distinctColours(), 200u);
  // The field seen from above is mostly grass; the dungeon is dark; the town lies between.
  auto green = [](const e2e::Rgb& c) { return c.g > c.r + 20 && c.g > c.b + 20; };
  const double all = 1280.0 * 720.0;
  EXPECT_GT(count(field, green) / all, 0.5);
  EXPECT_LT(dungeon.mean(0, 0, 1280, 720).luminance(), 90.0);
  EXPECT_GT(town.mean(0, 0, 1280, 720).luminance(), dungeon.mean(0, 0, 1280, 720).luminance() + 40);
  // The hero (its blue tunic) stands in the middle of every view.
  for (const PngImage* p : {&town, &field, &dungeon}) {
    int blue = 0;
    for (int y = 200; y < 560; ++y)
      for (int x = 440; x < 840; ++x) blue += p->at(x, y).b > p->at(x, y).r + 50 ? 1 : 0;
    EXPECT_GT(blue, 30) << "the hero in the middle";
  }
  // The bag (opened last, a step down and left) hides the skills panel's "Close" button under
  // it with its plain face.
  const e2e::Rgb face{20, 26, 40}, under = dungeon.mean(1130, 364, 90, 24);
  EXPECT_LT(under.distance(face), 12.0) << under.r << "," << under.g << "," << under.b;
}

}  // namespace
