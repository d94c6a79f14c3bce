// How the village looks in the window, from screenshots under a private Xvfb: the starting
// village, a full village (every kind bought, some upgraded), a selected building with its
// panel, and a building being moved over the build grid. The screenshots stay in the build
// tree (artifacts/look_*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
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

/// Kinds of the village: the counter the shop raises and the first two building ids.
struct Bought {
  const char* counter;
  int first, second;
};
const std::vector<Bought>& everyKind() {
  static const std::vector<Bought> all = {
      {"mine", 1, 2},         {"collector", 8, 9},     {"hut", 15, 16},      {"gstorage", 20, 21},
      {"estorage", 25, 26},   {"wp_cannon", 30, 29},   {"camp", 36, 37},     {"barrack", 40, 41},
      {"wp_cannon2", 44, 45}, {"wp_dragao", 49, 50},   {"wp_air", 51, 52},   {"wp_air2", 55, 56},
      {"wp_archer", 61, 62},  {"wp_tesla", 64, 65},    {"wp_tower", 68, 69}, {"wp_wizard", 75, 76},
      {"wp_bomb", 79, 80},    {"wp_multibomb", 87, 88}};
  return all;
}

class VillageLook : public testing_support::PrivateDisplayTest {
 protected:
  void SetUp() override {
    PrivateDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing_support::newVillagePastTutorial(save());  // nothing covers the village
  }

  static fs::path artifacts() { return fs::path(QUILL_E2E_ARTIFACTS); }
  std::string save() const { return (dir_ / "save").string(); }
  std::string shot(const std::string& name) const { return (artifacts() / name).string(); }

  Result play(std::vector<std::string> args) {
    // One clock start for every run: the mines fill by game time only, never by how long the
    // machine took between two runs.
    args.insert(args.begin(), {"play", "--save-dir", save(), "--scene", "gameplay", "--clock-start",
                               "2026-01-01T00:00:00Z"});
    // The private display, and a config folder of the test's own for the clock key.
    return quillmoor(args, windowEnv({privateConfig()}));
  }
  void setKey(const std::string& key, const std::string& type, const std::string& value) {
    testing_support::setPref(save(), key, type, value);
  }
  /// Every kind bought twice and finished, the second of each at level 5 (tier 2) and the
  /// town hall at level 8 (tier 3), and 60 walls.
  void buildFullVillage() {
    for (const Bought& b : everyKind()) {
      setKey(b.counter, "int", "2");
      for (int id : {b.first, b.second}) setKey("build" + std::to_string(id), "int", "2");
      setKey("nivel" + std::to_string(b.first), "int", "1");
      setKey("nivel" + std::to_string(b.second), "int", "5");
    }
    setKey("nivel100", "int", "8");
    setKey("wp_muro", "int", "60");
  }
  /// Where a scripted tap landed ("  tap at X,Y"), as the script's X,Y.
  static std::string tapPoint(const Result& r) {
    std::smatch m;
    std::regex re(R"(  tap at ([0-9]+),([0-9]+))");
    if (!std::regex_search(r.out, m, re)) return "";
    return m[1].str() + "," + m[2].str();
  }
  /// The scene's draw calls per frame from the run's summary line.
  static double sceneDrawCalls(const Result& r) {
    std::smatch m;
    std::regex re(R"(\(scene ([0-9.]+), ui ([0-9.]+)\))");
    EXPECT_TRUE(std::regex_search(r.out, m, re)) << r.out;
    return m.empty() ? -1 : std::stod(m[1]);
  }
  /// Share of the pixels in a rectangle (top-left origin) for which `pick` holds.
  template <class Pick>
  static double share(const PngImage& png, int x, int y, int w, int h, Pick pick) {
    int n = 0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) n += pick(png.at(i, j)) ? 1 : 0;
    }
    return static_cast<double>(n) / (static_cast<double>(w) * h);
  }
};

TEST_F(VillageLook, StartingAndFullVillageDrawTheirModelsInTheSameDrawCalls) {
  const std::string start = shot("look_start.png"), full = shot("look_full.png");
  Result a = play({"--frames", "60", "--draw-last", "2", "--screenshot", start});
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  buildFullVillage();
  Result b = play({"--frames", "60", "--draw-last", "2", "--screenshot", full});
  ASSERT_EQ(b.status, 0) << b.out << b.err;
  // Batched by shape kind, however many buildings stand: the sky, a lit and a shadow draw per
  // shape kind (10) and the particle kinds (3) at most.
  EXPECT_LE(sceneDrawCalls(a), 24.0);
  EXPECT_LE(sceneDrawCalls(b), 24.0);

  PngImage s(start), f(full);
  ASSERT_TRUE(s.loaded() && f.loaded());
  EXPECT_GT(s.distinctColours(), 300u);
  // The plot does not float in the sky: the screen's lower corners show shore, trees or
  // water, not the sky colour.
  const e2e::Rgb sky{143, 184, 222};
  EXPECT_GT(s.mean(0, 600, 120, 120).distance(sky), 40.0) << "sky under the village";
  // The ground is green with patches: more than one green in the middle of the view.
  EXPECT_GT(share(s, 200, 380, 880, 240, [](const e2e::Rgb& c) { return c.g > c.r && c.g > c.b; }),
            0.4);
  // The full village shows its buildings where the starting one shows bare ground: a good
  // share of the view changes.
  int changed = 0, all = 0;
  for (int y = 150; y < 600; y += 3) {
    for (int x = 100; x < 1180; x += 3, ++all) changed += s.at(x, y).distance(f.at(x, y)) > 40;
  }
  EXPECT_GT(static_cast<double>(changed) / all, 0.03) << "the full village looks like the start";
  // Its walls stand along the far edge of the plot (grey stone against the grass).
  auto stone = [](const e2e::Rgb& c) {
    return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 14 && c.r > 110 && c.r < 190;
  };
  EXPECT_GT(share(f, 330, 85, 630, 25, stone), share(s, 330, 85, 630, 25, stone) + 0.2);
}

TEST_F(VillageLook, ASelectedTownHallShowsItsPanelAndTheBuildGrid) {
  const std::string before = shot("look_before_select.png"), selected = shot("look_selected.png");
  Result a = play({"--frames", "45", "--draw-last", "2", "--screenshot", before});
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  const std::string script = dir_.write("tap.txt", "at 0.5 tap \"Town Hall 100\"\n");
  Result r =
      play({"--script", script, "--frames", "45", "--draw-last", "2", "--screenshot", selected});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  PngImage p(before), q(selected);
  ASSERT_TRUE(p.loaded() && q.loaded());
  // The panel: a dark box at the bottom of the screen, between the HUD's buttons.
  EXPECT_LT(q.mean(480, 640, 320, 50).luminance(), p.mean(480, 640, 320, 50).luminance() - 30);
  // The grid: light lines over the ground (more near-white pixels than before).
  auto light = [](const e2e::Rgb& c) { return c.r > 150 && c.g > 170 && c.b > 120; };
  EXPECT_GT(share(q, 100, 150, 1080, 400, light), share(p, 100, 150, 1080, 400, light) + 0.005);
}

#ifdef QUILL_E2E_PICKING
TEST_F(VillageLook, ABuildingBeingMovedStandsOnAGreenFootprint) {
  // Where the mine shows: a tap's landing point.
  Result find = play({"--script", dir_.write("find.txt", "at 0.5 tap \"Gold Mine 1\"\n"),
                      "--frames", "40", "--draw-last", "2"});
  ASSERT_EQ(find.status, 0) << find.out << find.err;
  const std::string at = tapPoint(find);
  ASSERT_FALSE(at.empty()) << find.out;
  const int x = std::stoi(at.substr(0, at.find(','))), y = std::stoi(at.substr(at.find(',') + 1));
  const std::string to = std::to_string(x - 140) + "," + std::to_string(y - 40);
  // Select it, then press on it and move the finger without lifting it.
  const std::string script =
      dir_.write("move.txt", "at 0.4 tap \"Gold Mine 1\"\nat 0.8 touch began 0 " + at +
                                 "\nat 0.9 touch moved 0 " + std::to_string(x - 70) + "," +
                                 std::to_string(y - 20) + "\nat 1.0 touch moved 0 " + to + "\n");
  const std::string moving = shot("look_moving.png");
  Result r =
      play({"--script", script, "--frames", "75", "--draw-last", "2", "--screenshot", moving});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  PngImage m(moving);
  ASSERT_TRUE(m.loaded());
  // The footprint's bright green round where the mine now stands (top-left origin).
  const int cx = x - 140, cy = 720 - (y - 40);
  auto tintGreen = [](const e2e::Rgb& c) { return c.g > 150 && c.g > c.r + 50 && c.g > c.b + 40; };
  EXPECT_GT(share(m, cx - 60, cy - 30, 120, 80, tintGreen), 0.02) << "no footprint at " << to;
}
#endif

}  // namespace
