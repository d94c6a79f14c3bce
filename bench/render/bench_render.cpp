// What drawing costs: GL draw calls per frame and frame time of the window client with
// drawing on and with --no-draw, for the starting village and for the full village (every
// building slot shown). The drawing cost is the difference; the full village's should be at
// most twice the starting village's. With --variants, the full village is also drawn with
// one of the renderer's savings undone at a time, to show what each is worth. Runs under a
// private Xvfb when there is no display.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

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
constexpr int kRounds = 3;

/// The full village's drawing cost may be at most this many times the starting village's.
constexpr double kTargetRatio = 2.0;

struct Measure {
  double drawCalls = 0, sceneDrawCalls = 0, frameMs = 0;
  std::size_t shapes = 0, drawnShapes = 0;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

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

/// Every building of the village bought, built at level 1 and given a place, so that each
/// slot shows where a player would have put it.
void buildEverything(platform::PrefsStore& prefs) {
  // The per-kind counters of bought buildings decide which slots the village shows.
  for (const char* counter :
       {"mine", "collector", "hut", "gstorage", "estorage", "camp", "barrack", "wp_cannon",
        "wp_cannon2", "wp_air", "wp_air2", "wp_bomb", "wp_multibomb", "wp_archer", "wp_dragao",
        "wp_wizard", "wp_tower", "wp_tesla"}) {
    prefs.setInt(counter, 50);
  }
  prefs.setInt("tutorial1", 30);  // the tutorial is over: no welcome panel over the view
  int placed = 0;
  for (int id = 1; id <= 100; ++id) {
    prefs.setInt(prefs.key("build", id), 2);
    if (prefs.getInt(prefs.key("nivel", id)) < 1) prefs.setInt(prefs.key("nivel", id), 1);
    // A bought building stands at the origin until the player drags it; a village the
    // player has built has them spread out, so each one without a place gets a spot on a
    // grid over the ground.
    const platform::PrefKey x = prefs.key("casax", id), z = prefs.key("casaz", id);
    if (prefs.getFloat(x) == 0.0f && prefs.getFloat(z) == 0.0f) {
      prefs.setFloat(x, -27.0f + static_cast<float>(placed % 10) * 6.5f);
      prefs.setFloat(z, -24.0f + static_cast<float>(placed / 10) * 5.5f);
      ++placed;
    }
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

Measure run(const fs::path& saveDir, bool fullVillage, bool draw, const std::string& shot,
            const app::desktop::RenderSettings& render = {}) {
  app::desktop::DesktopOptions o;
  o.render = render;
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
  std::unique_ptr<app::desktop::DesktopClient> window;
  // Xvfb resets itself when its last client leaves; a window opened at that moment is
  // refused, so it is asked for again a little later.
  for (int attempt = 0; !window; ++attempt) {
    try {
      window = std::make_unique<app::desktop::DesktopClient>(o, quiet, std::cerr);
    } catch (const app::desktop::NoDisplayError&) {
      if (attempt == 20) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  app::desktop::DesktopClient& client = *window;
  if (fullVillage) buildEverything(client.session().prefs());
  if (!client.loadFirstScene()) throw std::runtime_error("no gameplay scene");
  if (fullVillage) showEverySlot(client.session().engine().scene());
  for (int i = 0; i < kWarmUpFrames; ++i) client.frame();
  Measure m;
  std::vector<double> frameMs;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    client.frame();
    const app::desktop::FrameStats& s = client.lastFrame();
    m.drawCalls += s.sceneDrawCalls + s.uiDrawCalls;
    m.sceneDrawCalls += s.sceneDrawCalls;
    frameMs.push_back(s.seconds * 1000.0);
    m.shapes = std::max(m.shapes, s.shapes);
    m.drawnShapes = std::max(m.drawnShapes, s.drawnShapes);
  }
  client.finish();
  m.drawCalls /= kMeasuredFrames;
  m.sceneDrawCalls /= kMeasuredFrames;
  // The median: on a shared machine a few frames stall for reasons of their own.
  m.frameMs = median(frameMs);
  return m;
}

/// Runs with drawing on and off, alternated `rounds` times so that a change in the machine's
/// load meets both alike; each keeps the median of its rounds.
std::pair<Measure, Measure> measurePair(const fs::path& dir, bool full, const std::string& shot,
                                        int rounds) {
  std::vector<Measure> on, off;
  for (int r = 0; r < rounds; ++r) {
    on.push_back(run(dir, full, true, r == 0 ? shot : ""));
    off.push_back(run(dir, full, false, ""));
  }
  auto pick = [](std::vector<Measure> ms) {
    std::vector<double> t;
    for (const Measure& m : ms) t.push_back(m.frameMs);
    Measure m = ms.front();
    m.frameMs = median(t);
    return m;
  };
  return {pick(on), pick(off)};
}

/// One way of drawing the full village, for --variants.
struct Variant {
  const char* name;
  app::desktop::RenderSettings render;
};

std::vector<Variant> variants() {
  using app::desktop::Antialiasing;
  std::vector<Variant> v;
  v.push_back({"4x msaa forced", {}});
  v.back().render.antialiasing = Antialiasing::On;
  v.push_back({"no msaa", {}});
  v.back().render.antialiasing = Antialiasing::Off;
  v.push_back({"every shape drawn", {}});
  v.back().render.skipUnseen = false;
  v.push_back({"no shadows", {}});
  v.back().render.shadows = false;
  v.push_back({"no 3D labels", {}});
  v.back().render.worldLabels = false;
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  // --screenshots DIR keeps the last frame of each drawn run, to look at; --variants also
  // measures the full village with one saving undone at a time.
  std::string shots;
  bool withVariants = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--screenshots" && i + 1 < argc) {
      shots = argv[++i];
    } else if (a == "--variants") {
      withVariants = true;
    } else {
      std::cerr << "usage: bench_render [--screenshots DIR] [--variants]\n";
      return 2;
    }
  }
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
    fmt::print("{:<20} {:>7} {:>7} {:>7} {:>7} {:>10} {:>10} {:>10}\n", "village", "shapes",
               "drawn", "draws", "scene", "frame ms", "no-draw ms", "drawing ms");
    double drawing[2] = {0, 0};
    fs::path fullDir;
    double fullNoDraw = 0;
    for (bool full : {false, true}) {
      std::string shot =
          shots.empty() ? "" : (fs::path(shots) / (full ? "full.png" : "starting.png")).string();
      fs::path dir = save / (full ? "full" : "starting");
      startNewGame(dir);
      auto [on, off] = measurePair(dir, full, shot, kRounds);
      drawing[full] = on.frameMs - off.frameMs;
      if (full) {
        fullDir = dir;
        fullNoDraw = off.frameMs;
      }
      fmt::print("{:<20} {:>7} {:>7} {:>7.1f} {:>7.1f} {:>10.3f} {:>10.3f} {:>10.3f}\n",
                 full ? "full (all slots)" : "starting", on.shapes, on.drawnShapes, on.drawCalls,
                 on.sceneDrawCalls, on.frameMs, off.frameMs, drawing[full]);
    }
    const double ratio = drawing[0] > 0 ? drawing[1] / drawing[0] : 0.0;
    fmt::print("drawing cost full / starting: x{:.2f} (target at most x{:.1f}): {}\n", ratio,
               kTargetRatio, ratio > 0 && ratio <= kTargetRatio ? "met" : "MISSED");
    if (withVariants) {
      fmt::print("\nfull village, one saving undone (drawing ms against its no-draw {:.3f}):\n",
                 fullNoDraw);
      for (const Variant& v : variants()) {
        Measure m = run(fullDir, true, true, "", v.render);
        fmt::print("  {:<20} {:>7} drawn {:>7.1f} draws {:>10.3f} ms   x{:.2f} of default\n",
                   v.name, m.drawnShapes, m.drawCalls, m.frameMs - fullNoDraw,
                   drawing[1] > 0 ? (m.frameMs - fullNoDraw) / drawing[1] : 0.0);
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "bench_render: " << e.what() << "\n";
    fs::remove_all(save);
    return 1;
  }
  fs::remove_all(save);
  return 0;
}
