// The window client end to end under a private Xvfb: a fresh save played past the first
// scene into the village, the shop opened by a click on the HUD's shop button, and a tap on
// a gold mine seen in the save afterwards. The screenshots stay in the build tree.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

#include "e2e/quillmoor_process.h"
#include "e2e_window/png_image.h"
#include "support/private_display.h"
#include "support/save_prefs.h"

namespace {

namespace fs = std::filesystem;
using e2e::PngImage;
using e2e::quillmoor;
using e2e::Result;

const char* kShopButton = "/Village HUD/UIgame/Shop Button";

class WindowClient : public testing_support::PrivateDisplayTest {
 protected:
  static fs::path artifacts() { return fs::path(QUILL_E2E_ARTIFACTS); }
  std::string save() const { return (dir_ / "save").string(); }

  /// The environment of a windowed quillmoor: the private display, and a config folder of the
  /// test's own for the clock key.
  std::vector<std::string> clientEnv() const { return windowEnv({privateConfig()}); }
  /// quillmoor in the window on the private display.
  Result play(std::vector<std::string> args) {
    args.insert(args.begin(), {"play", "--save-dir", save()});
    return quillmoor(args, clientEnv());
  }
  /// Plays a fresh save headless through the first scene into the village, quickly.
  void startNewGame() {
    Result r = quillmoor({"run", "--headless", "--save-dir", save(), "--seconds", "9"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_TRUE(r.outHas("scene: gameplay")) << r.out;
  }
  void setKey(const std::string& key, const std::string& type, const std::string& value) {
    testing_support::setPref(save(), key, type, value);
  }
  std::string getKey(const std::string& key) { return testing_support::getPref(save(), key); }
};

/// The scene's draw calls per frame from the run's summary line.
double sceneDrawCalls(const Result& r) {
  std::smatch m;
  std::regex re(R"(\(scene ([0-9.]+), ui ([0-9.]+)\))");
  EXPECT_TRUE(std::regex_search(r.out, m, re)) << r.out;
  return m.empty() ? -1 : std::stod(m[1]);
}

TEST_F(WindowClient, FreshSavePlaysIntoTheVillageAndDrawsItWithItsHud) {
  const std::string shot = (artifacts() / "village.png").string();
  fs::remove(shot);
  // 8 s of the first scene, then the village for a little over a second.
  Result r = play({"--frames", "560", "--draw-last", "2", "--screenshot", shot});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("scene: start")) << r.out;
  EXPECT_TRUE(r.outHas("scene: gameplay")) << r.out;
  EXPECT_TRUE(r.outHas("screenshot: " + shot)) << r.out;
  // Batched by shape kind, however many objects (counted over the drawn village frames): the
  // sky, a lit and a shadow draw per shape kind (10) and the particle kinds (3) at most.
  EXPECT_LE(sceneDrawCalls(r), 24.0);

  PngImage png(shot);
  ASSERT_TRUE(png.loaded()) << shot;
  EXPECT_EQ(png.width(), 1280);
  EXPECT_EQ(png.height(), 720);
  EXPECT_GT(png.distinctColours(), 200u) << "the frame is blank or nearly single-coloured";
  // The HUD's resource bars (top right) against the village ground (lower middle). A new
  // save opens on the tutorial, which dims both: they measure about 56 apart then.
  e2e::Rgb hud = png.mean(970, 14, 240, 26);
  e2e::Rgb ground = png.mean(300, 560, 680, 120);
  EXPECT_GT(hud.distance(ground), 45.0) << "HUD and 3D regions look alike";
  EXPECT_GT(ground.g, ground.b) << "the village ground is not green";

  // The save was written on quit: the new-game reset's gold is there.
  EXPECT_EQ(getKey("moeda"), "750");
}

TEST_F(WindowClient, ClickOnTheHudShopButtonOpensTheShopPanel) {
  startNewGame();
  setKey("tutorial1", "int", "30");  // the tutorial is over: the HUD shows its buttons
  const std::string before = (artifacts() / "village_hud.png").string();
  const std::string after = (artifacts() / "shop_panel.png").string();
  Result plain =
      play({"--scene", "gameplay", "--frames", "40", "--draw-last", "2", "--screenshot", before});
  ASSERT_EQ(plain.status, 0) << plain.out << plain.err;

  const std::string script =
      dir_.write("shop.txt", std::string("at 0.3 press \"") + kShopButton + "\"\n");
  Result r = play({"--scene", "gameplay", "--script", script, "--frames", "40", "--draw-last", "2",
                   "--screenshot", after});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("click at")) << "the press did not become a click: " << r.out;

  PngImage a(before), b(after);
  ASSERT_TRUE(a.loaded() && b.loaded());
  // The shop panel covers the middle of the screen in its dark colour.
  e2e::Rgb villageMiddle = a.mean(400, 300, 480, 200);
  e2e::Rgb shopMiddle = b.mean(400, 300, 480, 200);
  EXPECT_GT(villageMiddle.luminance(), 100.0);
  EXPECT_LT(shopMiddle.luminance(), 90.0) << "no shop panel in " << after;
  EXPECT_GT(b.distinctColours(), 100u);
}

TEST_F(WindowClient, TapOnTheGoldMineSelectsItInTheSave) {
  startNewGame();
  setKey("tutorial1", "int", "30");    // no tutorial panel over the village
  ASSERT_NE(getKey("building"), "1");  // nothing selected yet
  const std::string script = dir_.write("tap.txt", "at 0.5 tap \"Gold Mine 1\"\n");
  Result r = play({"--scene", "gameplay", "--script", script, "--frames", "45", "--draw-last", "2",
                   "--screenshot", (artifacts() / "gold_mine_tapped.png").string()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("tap \"Gold Mine 1\"")) << r.out;
#ifdef QUILL_E2E_PICKING
  EXPECT_TRUE(r.outHas("  tap at ")) << "the tap did not go through the pointer: " << r.out;
#endif
  EXPECT_EQ(getKey("building"), "1");
}

#ifdef QUILL_E2E_PICKING
TEST_F(WindowClient, APressOnTheScreenUiNeverReachesTheBuildingBehindIt) {
  startNewGame();
  std::string tutorialStep = getKey("tutorial1");
  if (tutorialStep == "<missing>") tutorialStep = "0";  // a missing key reads 0
  ASSERT_NE(tutorialStep, "30");  // a new game opens with the tutorial's welcome panel
  // Where a finger lands on the gold mine, learnt from a tap with nothing in the way.
  setKey("tutorial1", "int", "30");
  Result tap = play({"--scene", "gameplay", "--script",
                     dir_.write("tap.txt", "at 0.5 tap \"Gold Mine 1\"\n"), "--frames", "40",
                     "--draw-last", "2"});
  std::smatch at;
  ASSERT_TRUE(std::regex_search(tap.out, at, std::regex(R"(tap at (\d+),(\d+))"))) << tap.out;
  ASSERT_EQ(getKey("building"), "1");

  // The same press of the pointer with the welcome panel over the mine.
  setKey("building", "int", "0");
  setKey("tutorial1", "int", tutorialStep);
  const std::string point = at[1].str() + "," + at[2].str();
  Result press = play({"--scene", "gameplay", "--script",
                       dir_.write("press.txt", "at 0.5 drag " + point + " " + point + " 0.1\n"),
                       "--frames", "40", "--draw-last", "2", "--screenshot",
                       (artifacts() / "press_on_panel.png").string()});
  ASSERT_EQ(press.status, 0) << press.out << press.err;
  EXPECT_EQ(getKey("building"), "0") << "the press went through the panel to the mine";
}
#endif

TEST_F(WindowClient, ClosingTheWindowQuitsTheGameAndKeepsWhatHappened) {
  startNewGame();
  setKey("tutorial1", "int", "30");
  // The second line only marks that the frames after the tap have run.
  const std::string script =
      dir_.write("tap.txt", "at 0.2 tap \"Gold Mine 1\"\nat 0.4 key down a\n");
  const fs::path log = dir_ / "close.log";
  // No frame limit: the game plays until it is told to close (SDL turns SIGTERM into the
  // same quit event a click on the window's close box sends). The game flushes its report
  // line by line, so the test closes it as soon as the tap has been played, however slow the
  // machine is.
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(out, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    for (const std::string& e : clientEnv()) putenv(strdup(e.c_str()));
    const std::string saveDir = save();
    execl(QUILLMOOR_BIN, QUILLMOOR_BIN, "play", "--save-dir", saveDir.c_str(), "--scene",
          "gameplay", "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  auto logText = [&] {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(600);
  while (logText().find("tap.txt:2:") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const bool seenWhileRunning = logText().find("tap.txt:2:") != std::string::npos;
  kill(game, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  const std::string out = logText();
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_TRUE(seenWhileRunning) << "the running game's report never reached the log";
  EXPECT_NE(out.find("window closed"), std::string::npos) << out;
  EXPECT_NE(out.find("summary: "), std::string::npos) << out;
  EXPECT_EQ(getKey("building"), "1");
}

TEST_F(WindowClient, ScriptThatNamesAMissingObjectFailsWithItsLine) {
  startNewGame();
  const std::string script = dir_.write("bad.txt", "at 0.2 press \"/Village HUD/No Such\"\n");
  Result r =
      play({"--scene", "gameplay", "--script", script, "--frames", "30", "--draw-last", "2"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_TRUE(r.errHas("bad.txt:1:")) << r.err;
  EXPECT_TRUE(r.errHas("no object")) << r.err;
}

TEST_F(WindowClient, ChecksRunInTheWindowAndAFailedOneStopsItWithStatus3) {
  startNewGame();
  setKey("tutorial1", "int", "30");
  const std::string script = dir_.write(
      "check.txt", "at 0.2 check pref tutorial1 == 30\nat 0.3 check pref tutorial1 == 31\n");
  Result r =
      play({"--scene", "gameplay", "--script", script, "--frames", "30", "--draw-last", "2"});
  EXPECT_EQ(r.status, 3) << r.out << r.err;
  EXPECT_TRUE(r.errHas("script line 2: check failed: pref tutorial1 is 30, expected == 31"))
      << r.err;
}

TEST_F(WindowClient, ClockShiftsAreRefusedBeforeTheSaveIsOpened) {
  const std::string script = dir_.write("clock.txt", "at 1 clock +3600\n");
  Result r = play({"--script", script, "--frames", "10", "--draw-last", "2"});
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_TRUE(r.errHas("clock.txt:1:")) << r.err;
  EXPECT_FALSE(fs::exists(e2e::saveFile(save())));
}

TEST(WindowClientWithoutDisplay, PlayExplainsThatThereIsNoScreen) {
  e2e::TempDir dir;
  Result r = quillmoor(
      {"play", "--save-dir", (dir / "save").string(), "--frames", "5", "--draw-last", "2"},
      {"DISPLAY=", "WAYLAND_DISPLAY="});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_TRUE(r.errHas("no display")) << r.err;
}

}  // namespace
