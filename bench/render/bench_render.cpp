// What drawing costs: GL draw calls per frame and frame time of the window client with
// drawing on and with --no-draw, for the starting village and for the full village (every
// building slot shown). The drawing cost is the difference; the full village's should be at
// most twice the starting village's. With --variants, the full village is also drawn with
// one of the renderer's savings undone at a time, to show what each is worth. Then figures of
// eight shapes and live particles in two counts each, and the campaign battle with 100 and 400
// units: the draw calls must stay the same.
// Runs under a private Xvfb when there is no display.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "app/desktop/desktop_client.h"
#include "e2e_window/xvfb_server.h"
#include "engine/data/assets.h"
#include "engine/fx/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/shape.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"
#include "support/battle_crowd.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 240;
constexpr int kRounds = 3;

/// The full village's drawing cost may be at most this many times the starting village's.
constexpr double kTargetRatio = 2.0;

struct Measure {
  double drawCalls = 0, sceneDrawCalls = 0, frameMs = 0;
  double mostDrawCalls = 0;  ///< the most of any one frame
  std::size_t shapes = 0, drawnShapes = 0, particles = 0;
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
  c.simulatedClocks = true;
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

/// Opens the window on `scene`, lets `setup` change the loaded scene, warms up and measures.
Measure measure(const fs::path& saveDir, const std::string& scene, bool draw,
                const std::string& shot, const app::desktop::RenderSettings& render,
                const std::function<void(app::desktop::DesktopClient&)>& beforeLoad,
                const std::function<void(app::desktop::DesktopClient&)>& afterLoad) {
  app::desktop::DesktopOptions o;
  o.render = render;
  o.session.saveDir = saveDir;
  o.session.assetDir = engine::Assets::defaultRoot();
  o.session.firstScene = scene;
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
  if (beforeLoad) beforeLoad(client);
  if (!client.loadFirstScene()) throw std::runtime_error("no " + scene + " scene");
  if (afterLoad) afterLoad(client);
  for (int i = 0; i < kWarmUpFrames; ++i) client.frame();
  Measure m;
  std::vector<double> frameMs;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    client.frame();
    const app::desktop::FrameStats& s = client.lastFrame();
    m.drawCalls += s.sceneDrawCalls + s.uiDrawCalls;
    m.sceneDrawCalls += s.sceneDrawCalls;
    m.mostDrawCalls =
        std::max(m.mostDrawCalls, static_cast<double>(s.sceneDrawCalls + s.uiDrawCalls));
    frameMs.push_back(s.seconds * 1000.0);
    m.shapes = std::max(m.shapes, s.shapes);
    m.drawnShapes = std::max(m.drawnShapes, s.drawnShapes);
  }
  for (auto* ps : client.session().engine().scene().findAll<engine::fx::ParticleSystem>()) {
    m.particles += ps->particleCount();
  }
  client.finish();
  m.drawCalls /= kMeasuredFrames;
  m.sceneDrawCalls /= kMeasuredFrames;
  // The median: on a shared machine a few frames stall for reasons of their own.
  m.frameMs = median(frameMs);
  return m;
}

Measure run(const fs::path& saveDir, bool fullVillage, bool draw, const std::string& shot,
            const app::desktop::RenderSettings& render = {}) {
  return measure(
      saveDir, "gameplay", draw, shot, render,
      [&](app::desktop::DesktopClient& c) {
        if (fullVillage) buildEverything(c.session().prefs());
      },
      [&](app::desktop::DesktopClient& c) {
        if (fullVillage) showEverySlot(c.session().engine().scene());
      });
}

// ---- particles and figures ----

/// Live particles in the effects scene, spread over this many systems of the three kinds.
constexpr int kFxSystems = 20;

/// Empties the showcase scene down to its camera, light and ground, and adds `figures`
/// figures of eight shapes each (every shape kind but the plane) on a grid, and systems that
/// hold `particles` live particles in all.
void buildFxCrowd(engine::Scene& scene, int figures, int particles) {
  for (engine::GameObject* root : scene.roots()) {
    const std::string& n = root->name();
    if (n != "Main Camera" && n != "Sun" && n != "Ground") root->setActive(false);
  }
  if (engine::GameObject* cam = scene.find("Main Camera")) {
    cam->transform().setLocalPosition({0, 26, -30});
    cam->transform().setEulerAngles({40, 0, 0});
  }
  struct Part {
    const char* mesh;
    glm::vec3 at, size;
  };
  static const Part kParts[] = {
      {"box", {0, 1.0f, 0}, {0.7f, 0.9f, 0.4f}},
      {"sphere", {0, 1.75f, 0}, {0.5f, 0.5f, 0.5f}},
      {"cone", {0, 2.15f, 0}, {0.5f, 0.4f, 0.5f}},
      {"cylinder", {-0.45f, 1.0f, 0}, {0.18f, 0.8f, 0.18f}},
      {"capsule", {0.45f, 1.0f, 0}, {0.18f, 0.8f, 0.18f}},
      {"torus", {0, 0.7f, 0}, {0.8f, 0.1f, 0.8f}},
      {"pyramid", {0, 0.3f, 0.1f}, {0.5f, 0.5f, 0.5f}},
      {"wedge", {0, 1.0f, -0.35f}, {0.5f, 0.6f, 0.2f}},
  };
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(figures))));
  for (int f = 0; f < figures; ++f) {
    engine::GameObject& figure = scene.createObject("Figure");
    figure.transform().setLocalPosition(
        {(f % side - side / 2) * 2.0f, 0.0f, (f / side - side / 2) * 2.0f + 6.0f});
    for (const Part& part : kParts) {
      engine::GameObject& o = scene.createObject(part.mesh, &figure);
      o.transform().setLocalPosition(part.at);
      auto& shape = o.addComponent<engine::Shape>();
      shape.mesh = part.mesh;
      shape.size = part.size;
      shape.color = {0.3f + 0.05f * (f % 7), 0.5f, 0.7f - 0.05f * (f % 5), 1.0f};
    }
  }
  for (int i = 0; i < kFxSystems; ++i) {
    engine::GameObject& o = scene.createObject("Effect");
    o.transform().setLocalPosition({(i % 5 - 2) * 6.0f, 1.0f, (i / 5 - 2) * 6.0f + 6.0f});
    auto& ps = o.addComponent<engine::fx::ParticleSystem>();
    static const char* kKinds[] = {"soft", "spark", "disc"};
    ps.kind = kKinds[i % 3];
    ps.seed = i + 1;
    // Fills up within a few frames and stays full: the count is the cap.
    ps.maxParticles = particles / kFxSystems;
    ps.rate = 2000.0f;
    ps.lifetime = {1000.0f, 1000.0f};
    ps.startSpeed = {0.05f, 0.3f};
    ps.coneAngle = 180.0f;
    ps.shape = "sphere";
    ps.radius = 1.5f;
    ps.startSize = {0.2f, 0.4f};
    ps.startColor = {1.0f, 0.8f, 0.3f, 0.8f};
    ps.endColor = ps.startColor;
  }
}

Measure runFx(const fs::path& saveDir, int figures, int particles, bool draw,
              const std::string& shot) {
  return measure(saveDir, "fx_showcase", draw, shot, {}, nullptr,
                 [&](app::desktop::DesktopClient& c) {
                   buildFxCrowd(c.session().engine().scene(), figures, particles);
                 });
}

/// Particles and figures: draw calls must not follow the counts, and the frame time is shown
/// against --no-draw for each. Returns false when the draw calls differ between counts.
bool measureFx(const fs::path& dir, const std::string& shots) {
  fmt::print("\n{:<20} {:>7} {:>9} {:>7} {:>7} {:>10} {:>10} {:>10}\n", "figures+particles",
             "shapes", "particles", "draws", "scene", "frame ms", "no-draw ms", "drawing ms");
  std::vector<double> draws;
  for (int figures : {100, 400}) {
    for (int particles : {200, 2000}) {
      std::vector<double> on, off;
      Measure first;
      for (int r = 0; r < 2; ++r) {
        const std::string shot =
            shots.empty() || r > 0
                ? ""
                : (fs::path(shots) / fmt::format("fx_{}_{}.png", figures, particles)).string();
        Measure m = runFx(dir, figures, particles, true, shot);
        if (r == 0) first = m;
        on.push_back(m.frameMs);
        off.push_back(runFx(dir, figures, particles, false, "").frameMs);
      }
      const double onMs = median(on), offMs = median(off);
      draws.push_back(first.drawCalls);
      fmt::print("{:<20} {:>7} {:>9} {:>7.1f} {:>7.1f} {:>10.3f} {:>10.3f} {:>10.3f}\n",
                 fmt::format("{} + {}", figures, particles), first.shapes, first.particles,
                 first.drawCalls, first.sceneDrawCalls, onMs, offMs, onMs - offMs);
    }
  }
  const bool constant =
      std::all_of(draws.begin(), draws.end(), [&](double d) { return d == draws.front(); });
  fmt::print("draw calls the same for 200 and 2,000 particles, 100 and 400 figures: {}\n",
             constant ? "yes" : "NO");
  return constant;
}

// ---- battle units ----

/// The campaign battle, started, with the benchmarks' crowd of `units` units.
Measure runBattle(const fs::path& saveDir, int units, bool draw, const std::string& shot) {
  return measure(
      saveDir, "battle", draw, shot, {},
      [](app::desktop::DesktopClient& c) { c.session().prefs().setInt("tutorial1", 30); },
      [&](app::desktop::DesktopClient& c) {
        engine::Scene& scene = c.session().engine().scene();
        if (engine::GameObject* start = scene.find("/Battle HUD/Start panel/Start")) {
          start->getComponent<engine::UiButton>()->press();
        }
        bench_support::placeBattleCrowd(scene, units);
      });
}

/// 100 and 400 units in battle: the most draw calls of a frame must be the same (the average
/// moves a little with the moments an effect's particle kind has live particles); the frame
/// time is shown against --no-draw. Returns false when the most draw calls differ.
bool measureBattle(const fs::path& dir, const std::string& shots) {
  fmt::print("\n{:<20} {:>7} {:>7} {:>7} {:>7} {:>7} {:>10} {:>10} {:>10}\n", "battle units",
             "shapes", "drawn", "draws", "most", "scene", "frame ms", "no-draw ms", "drawing ms");
  std::vector<double> draws;
  for (int units : {100, 400}) {
    std::vector<double> on, off;
    Measure first;
    for (int r = 0; r < 2; ++r) {
      const std::string shot =
          shots.empty() || r > 0 ? ""
                                 : (fs::path(shots) / fmt::format("battle_{}.png", units)).string();
      Measure m = runBattle(dir, units, true, shot);
      if (r == 0) first = m;
      on.push_back(m.frameMs);
      off.push_back(runBattle(dir, units, false, "").frameMs);
    }
    const double onMs = median(on), offMs = median(off);
    draws.push_back(first.mostDrawCalls);
    fmt::print("{:<20} {:>7} {:>7} {:>7.1f} {:>7.0f} {:>7.1f} {:>10.3f} {:>10.3f} {:>10.3f}\n",
               fmt::format("{} units", units), first.shapes, first.drawnShapes, first.drawCalls,
               first.mostDrawCalls, first.sceneDrawCalls, onMs, offMs, onMs - offMs);
  }
  const bool constant = draws.front() == draws.back();
  fmt::print("most draw calls of a frame the same for 100 and 400 units: {}\n",
             constant ? "yes" : "NO");
  return constant;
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
  // --only village|fx|battle runs one of the three scenes.
  std::string shots, only;
  bool withVariants = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--screenshots" && i + 1 < argc) {
      shots = argv[++i];
    } else if (a == "--variants") {
      withVariants = true;
    } else if (a == "--only" && i + 1 < argc &&
               (std::string(argv[i + 1]) == "village" || std::string(argv[i + 1]) == "fx" ||
                std::string(argv[i + 1]) == "battle")) {
      only = argv[++i];
    } else {
      std::cerr
          << "usage: bench_render [--screenshots DIR] [--variants] [--only village|fx|battle]\n";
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
  bool fxConstant = true, battleConstant = true;
  try {
    if (only.empty() || only == "village") {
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
    }
    if (only.empty() || only == "fx") {
      fs::path dir = save / "fx";
      startNewGame(dir);
      fxConstant = measureFx(dir, shots);
    }
    if (only.empty() || only == "battle") battleConstant = measureBattle(save / "battle", shots);
  } catch (const std::exception& e) {
    std::cerr << "bench_render: " << e.what() << "\n";
    fs::remove_all(save);
    return 1;
  }
  fs::remove_all(save);
  return fxConstant && battleConstant ? 0 : 1;
}
