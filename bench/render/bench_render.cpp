// What drawing costs: GL draw calls per frame and frame time of the window client with
// drawing on and with --no-draw, for the starting village and for the full village (every
// building slot shown). Runs under a private Xvfb when there is no display.
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include "app/desktop/desktop_client.h"
#include "e2e_window/xvfb_server.h"
#include "engine/data/assets.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 240;

struct Measure {
  double drawCalls = 0, sceneDrawCalls = 0, frameMs = 0;
  std::size_t shapes = 0;
};

/// A new game: the first scene's reset (which also lays out every building slot) and the
/// way into the village, played headless.
void startNewGame(const fs::path& saveDir) {
  app::SessionConfig c;
  c.saveDir = saveDir;
  c.assetDir = engine::Assets::defaultRoot();
  c.firstScene = "start";
  c.headless = true;
  c.clockStart = platform::DateTime::fromUnixSeconds(1767225600.0);  // 2026-01-01
  engine::setLogToStderr(false);
  app::GameSession session(c);
  if (!session.loadFirstScene()) throw std::runtime_error("no start scene");
  for (int i = 0; i < 9 * 60; ++i) session.tick(1.0 / 60.0);
  session.quit();
}

/// Every building of the village bought and built at level 1, so that each slot shows.
void buildEverything(platform::PrefsStore& prefs) {
  // The per-kind counters of bought buildings decide which slots the village shows.
  for (const char* counter :
       {"mine", "collector", "hut", "gstorage", "estorage", "camp", "barrack", "wp_cannon",
        "wp_cannon2", "wp_air", "wp_air2", "wp_bomb", "wp_multibomb", "wp_archer", "wp_dragao",
        "wp_wizard", "wp_tower", "wp_tesla"}) {
    prefs.setInt(counter, 50);
  }
  prefs.setInt("tutorial1", 30);  // the tutorial is over: no welcome panel over the view
  for (int id = 1; id <= 100; ++id) {
    prefs.setInt(prefs.key("build", id), 2);
    if (prefs.getInt(prefs.key("nivel", id)) < 1) prefs.setInt(prefs.key("nivel", id), 1);
  }
}

/// Shows every hidden building slot: every inactive top-level object that is not screen UI.
int showEverySlot(engine::Scene& scene) {
  int shown = 0;
  for (engine::GameObject* root : scene.roots()) {
    if (!root->activeSelf() && !root->getComponent<engine::UiRect>()) {
      root->setActive(true);
      ++shown;
    }
  }
  return shown;
}

Measure run(const fs::path& saveDir, bool fullVillage, bool draw, const std::string& shot) {
  app::desktop::DesktopOptions o;
  o.session.saveDir = saveDir;
  o.session.assetDir = engine::Assets::defaultRoot();
  o.session.firstScene = "gameplay";
  o.fixedDt = 1.0 / 60.0;
  o.vsync = false;
  o.pauseOnFocusLoss = false;
  o.finishEachFrame = true;  // the GPU's work belongs to the frame it was asked for in
  o.noDraw = !draw;
  o.screenshot = shot;
  std::ostringstream quiet;
  app::desktop::DesktopClient client(o, quiet, std::cerr);
  if (fullVillage) buildEverything(client.session().prefs());
  if (!client.loadFirstScene()) throw std::runtime_error("no gameplay scene");
  if (fullVillage) showEverySlot(client.session().engine().scene());
  for (int i = 0; i < kWarmUpFrames; ++i) client.frame();
  Measure m;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    client.frame();
    const app::desktop::FrameStats& s = client.lastFrame();
    m.drawCalls += s.sceneDrawCalls + s.uiDrawCalls;
    m.sceneDrawCalls += s.sceneDrawCalls;
    m.frameMs += s.seconds * 1000.0;
    m.shapes = std::max(m.shapes, s.shapes);
  }
  client.finish();
  m.drawCalls /= kMeasuredFrames;
  m.sceneDrawCalls /= kMeasuredFrames;
  m.frameMs /= kMeasuredFrames;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  // --screenshots DIR keeps the last frame of each drawn run, to look at.
  std::string shots;
  if (argc == 3 && std::string(argv[1]) == "--screenshots") shots = argv[2];
  std::unique_ptr<e2e::XvfbServer> xvfb;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (!e2e::XvfbServer::program()) {
      std::cerr << "bench_render: no DISPLAY and Xvfb is not installed\n";
      return 1;
    }
    xvfb = std::make_unique<e2e::XvfbServer>();
    if (xvfb->display().empty()) {
      std::cerr << "bench_render: Xvfb did not start\n";
      return 1;
    }
    setenv("DISPLAY", xvfb->display().c_str(), 1);
  }
  engine::setLogToStderr(false);  // the game's own log lines are not the benchmark's output
  std::random_device rd;
  fs::path save = fs::temp_directory_path() / fmt::format("quill-bench-render-{}", rd());
  try {
    fmt::print("{:<18} {:>8} {:>8} {:>12} {:>12} {:>10}\n", "village", "shapes", "draws",
               "scene draws", "frame ms", "no-draw ms");
    for (bool full : {false, true}) {
      std::string shot =
          shots.empty() ? "" : (fs::path(shots) / (full ? "full.png" : "starting.png")).string();
      fs::path dir = save / (full ? "full" : "starting");
      startNewGame(dir);
      Measure on = run(dir, full, true, shot);
      Measure off = run(dir, full, false, "");
      fmt::print("{:<18} {:>8} {:>8.1f} {:>12.1f} {:>12.3f} {:>10.3f}   drawing x{:.2f}\n",
                 full ? "full (all slots)" : "starting", on.shapes, on.drawCalls, on.sceneDrawCalls,
                 on.frameMs, off.frameMs, off.frameMs > 0 ? on.frameMs / off.frameMs : 0.0);
    }
  } catch (const std::exception& e) {
    std::cerr << "bench_render: " << e.what() << "\n";
    fs::remove_all(save);
    return 1;
  }
  fs::remove_all(save);
  return 0;
}
