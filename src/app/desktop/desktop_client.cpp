// The window client's frame: events, script, ImGui frame, game tick, UI, drawing, swap.
#include "app/desktop/desktop_client.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>

#include "app/desktop/audio_output.h"
#include "app/desktop/gl.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/gui_textures.h"
#include "app/desktop/imgui_gui.h"
#include "app/desktop/input_router.h"
#include "app/desktop/quality_apply.h"
#include "app/desktop/retained_ui.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/script_driver.h"
#include "app/desktop/world_labels.h"
#include "app/session/script_check.h"
#include "engine/data/assets.h"
#include "engine/gui_skin.h"
#include "engine/log.h"

namespace app::desktop {

namespace {

/// A played window keeps the save's trusted clock and the wall clock. A scripted one (fixed
/// frame length) simulates both from --clock-start (or the present moment) and moves them with
/// game time, as a headless run does: otherwise a slow machine would let more real time pass
/// per frame and between runs, and mines would fill or countdowns end at another frame.
SessionConfig windowSession(SessionConfig c, bool scripted) {
  c.simulatedClocks = scripted;
  if (scripted && c.clockStart.ticks == 0) {  // no --clock-start: the present moment
    using namespace std::chrono;
    c.clockStart = platform::DateTime::fromUnixSeconds(
        duration<double>(system_clock::now().time_since_epoch()).count());
  }
  return c;
}

/// The longest frame the game is told about: after a stall it slows down, never jumps.
constexpr double kMaxFrameSeconds = 0.1;

}  // namespace

/// Mouse, finger, wheel and keyboard events: what a player does.
static bool isPlayerInput(Uint32 type) {
  switch (type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_MULTIGESTURE:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return true;
    default:
      return false;
  }
}

class DesktopClient::Impl : engine::FrameSystem {
 public:
  Impl(const DesktopOptions& o, std::ostream& out, std::ostream& err)
      : o_(o),
        out_(out),
        err_(err),
        logSink_{engine::addLogSink([this](std::string_view l) { say("log: " + std::string(l)); })},
        window_(WindowOptions{"Quillmoor", o.width, o.height, o.vsync, o.render.antialiasing}),
        session_(windowSession(o.session, o.fixedDt.has_value())),
        router_(session_.engine().input()),
        gui_(window_.fonts()),
        textures_([this](const std::string& name) {
          return session_.engine().assets().texturePath(name);
        }),
        ui_(window_.fonts()),
        script_(o_.script, session_, router_, ui_, [this](const std::string& l) { say(l); }) {
    engine::setLogToStderr(false);
    session_.engine().addSystem(*this);
    useGuiLooks();
    audio_ =
        std::make_unique<AudioOutput>(session_.engine(), [this](const std::string& l) { say(l); });
    if (!o_.noDraw) renderer_ = std::make_unique<SceneRenderer>(o_.render);
    gui_.setPictures(engine::GuiTextures::load(session_.engine().assets()));
    if (auto* q = session_.engine().findService<engine::GraphicsQuality>()) {
      readStoredQuality(session_.prefs(), *q);
      quality_ = q;
    }
    resized();
    last_ = std::chrono::steady_clock::now();
  }

  ~Impl() override {
    session_.engine().removeSystem(*this);
    logSink_.remove();  // before the members its lines would reach go
    engine::setLogToStderr(true);
  }

  bool loadFirstScene() {
    const glm::ivec2 size = window_.size();  // what the screen had room for
    say(fmt::format("window: {}x{}, {}{}, msaa {}, save {}, scene {}", size.x, size.y,
                    window_.glVersion(), window_.softwareGl() ? " (software)" : "",
                    window_.samples() > 0 ? fmt::format("{}x", window_.samples()) : "off",
                    o_.session.saveDir.string(), o_.session.firstScene));
    return session_.loadFirstScene();
  }

  int run() {
    if (!loadFirstScene()) {
      err_ << "quillmoor: the first scene '" << o_.session.firstScene << "' cannot be loaded\n";
      finish();
      return 2;
    }
    while (frame()) {
    }
    finish();
    return status_;
  }

  bool frame() {
    auto started = std::chrono::steady_clock::now();
    if (!pollEvents()) return false;
    double dt = o_.fixedDt ? *o_.fixedDt
                           : std::min(kMaxFrameSeconds,
                                      std::chrono::duration<double>(started - last_).count());
    last_ = started;
    engine::Engine& engine = session_.engine();
    if (!engine.paused()) now_ += dt;
    try {
      if (script_.beforeFrame(now_)) return false;
    } catch (const ScriptActionError& e) {
      err_ << e.what() << "\n";
      say(std::string("script error: ") + e.what());
      status_ = 1;
      return false;
    } catch (const CheckFailed& e) {
      err_ << e.what() << "\n";
      say(e.what());
      status_ = kCheckFailedStatus;
      return false;
    }

    window_.beginImGuiBackends();
    // ImGui's own clock (double clicks, hover and repeat delays) follows the game's in a
    // scripted run, or the same script would click differently on a faster or slower machine.
    if (o_.fixedDt) ImGui::GetIO().DeltaTime = static_cast<float>(*o_.fixedDt);
    router_.applyToImGui();
    ImGui::NewFrame();
    // ImGui decides from the previous frame's widgets whether the pointer is on the UI; the
    // engine then keeps such a press from reaching the world.
    router_.setPointerOverUi(ImGui::GetIO().WantCaptureMouse);

    const glm::ivec2 size = window_.size();
    gui_.beginPass(static_cast<float>(size.x), static_cast<float>(size.y));
    if (!engine.paused()) session_.tick(dt, &gui_);
    gui_.endPass();
    if (o_.render.worldLabels) {
      drawWorldLabels(engine.scene(), window_.fonts(), static_cast<float>(size.x),
                      static_cast<float>(size.y));
    }
    ui_.draw(engine.scene(), static_cast<float>(size.x), static_cast<float>(size.y));
    ImGui::Render();

    if (quality_) qualityApply_.apply(*quality_, renderer_.get());
    const glm::ivec2 px = window_.drawableSize();
    stats_ = FrameStats{};
    ++frames_;
    const bool last = (o_.frames && frames_ >= *o_.frames) || engine.quitting();
    const bool drawn = last || !o_.drawLast || !o_.frames || frames_ > *o_.frames - *o_.drawLast;
    if (renderer_ && drawn) {
      stats_.sceneDrawCalls = renderer_->draw(engine.scene(), px.x, px.y);
      stats_.shapes = renderer_->lastBatches().instanceCount();
      stats_.drawnShapes = renderer_->lastSeenShapes();
      stats_.uiDrawCalls = window_.renderImGui(ImGui::GetDrawData());
    } else {
      glViewport(0, 0, px.x, px.y);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (drawn) ++drawnFrames_;
    if (last) writeScreenshot();
    if (o_.finishEachFrame) glFinish();
    window_.swap();
    stats_.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    totals_.sceneDrawCalls += stats_.sceneDrawCalls;
    totals_.uiDrawCalls += stats_.uiDrawCalls;
    totals_.seconds += stats_.seconds;
    return !last;
  }

  void finish() {
    if (finished_) return;
    finished_ = true;
    if (!screenshotWritten_ && !o_.screenshot.empty()) writeScreenshot();
    session_.quit();
    say(audio_->summary());
    auto& e = session_.engine();
    // Draw calls per drawn frame; the frame time over every frame.
    double n = std::max<std::int64_t>(1, drawnFrames_);
    double all = std::max<std::int64_t>(1, frames_);
    say(
        fmt::format("summary: frames={} game_seconds={:.3f} scene={} draw_calls_per_frame={:.1f} "
                    "(scene {:.1f}, ui {:.1f}) frame_ms={:.3f}",
                    e.time().frameCount, e.time().time, e.scene().name(),
                    (totals_.sceneDrawCalls + totals_.uiDrawCalls) / n, totals_.sceneDrawCalls / n,
                    totals_.uiDrawCalls / n, totals_.seconds * 1000.0 / all));
  }

  const FrameStats& lastFrame() const { return stats_; }
  GameSession& session() { return session_; }

 private:
  // Each line is flushed: whoever watches a running window game (a test, a pipe) sees it now.
  void say(const std::string& line) {
    out_ << fmt::format("[{:8.3f}] ", now_) << line << "\n" << std::flush;
  }

  void resized() {
    glm::ivec2 s = window_.size();
    session_.engine().setScreenSize(s.x, s.y);
    router_.setScreenHeight(static_cast<float>(s.y));
  }

  void setPaused(bool paused, const char* why) {
    if (!o_.pauseOnFocusLoss || session_.engine().paused() == paused) return;
    say(std::string(paused ? "paused: " : "resumed: ") + why);
    session_.engine().setPaused(paused);
  }

  /// Handles the window's events; false when the window was closed.
  bool pollEvents() {
    SDL_Event e;
    bool open = true;
    glm::ivec2 s = window_.size();
    while (SDL_PollEvent(&e)) {
      // A scripted run is played by its script alone: the display's own pointer (an enter or
      // focus event moving it to where the real pointer rests) would move the script's pointer
      // between a press and its release at random, and lose the click.
      if (o_.fixedDt && isPlayerInput(e.type)) continue;
      ImGui_ImplSDL2_ProcessEvent(&e);
      router_.handle(e, static_cast<float>(s.x), static_cast<float>(s.y));
      switch (e.type) {
        case SDL_QUIT:
          say("window closed");
          open = false;
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          setPaused(true, "in the background");
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          setPaused(false, "in the foreground");
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              resized();
              s = window_.size();
              break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              setPaused(true, "focus lost");
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              setPaused(true, "minimised");
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              setPaused(false, "focus gained");
              break;
            case SDL_WINDOWEVENT_RESTORED:
              setPaused(false, "restored");
              break;
            default:
              break;
          }
          break;
        default:
          break;
      }
    }
    return open;
  }

  void writeScreenshot() {
    if (o_.screenshot.empty() || screenshotWritten_) return;
    screenshotWritten_ = true;
    try {
      glm::ivec2 px = window_.drawableSize();
      saveScreenshot(o_.screenshot, px.x, px.y);
      say("screenshot: " + o_.screenshot);
    } catch (const std::exception& ex) {
      err_ << "quillmoor: " << ex.what() << "\n";
      status_ = 1;
    }
  }

  // engine::FrameSystem
  void sceneChanged() override { say("scene: " + session_.engine().scene().name()); }

  /// The GUI's styles (tables/gui_skins.json) and pictures (textures/*.png).
  void useGuiLooks() {
    try {
      gui_.setSkins(engine::GuiSkins::load(session_.engine().assets()));
    } catch (const std::exception& e) {  // a broken table: ImGui's own look, and say why
      say(std::string("gui styles: ") + e.what());
    }
    gui_.setTextures([this](std::string_view name) -> void* {
      const unsigned id = textures_.texture(name);
      return id == 0 ? nullptr : reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    });
  }

  const DesktopOptions o_;  // a copy: the script driver keeps a reference to its script
  std::ostream& out_;
  std::ostream& err_;
  /// Removes the log sink when it goes, also when a later member (the window, when no display
  /// takes it) throws out of the constructor: a sink left behind would write to this gone
  /// client at the next log line.
  struct LogSinkGuard {
    int id;
    void remove() {
      if (id >= 0) engine::removeLogSink(id);
      id = -1;
    }
    ~LogSinkGuard() { remove(); }
  } logSink_;
  GlWindow window_;
  GameSession session_;
  InputRouter router_;
  ImGuiGui gui_;
  GuiTextures textures_;  // after the window: its textures go while the GL context lives
  RetainedUi ui_;
  ScriptDriver script_;
  std::unique_ptr<AudioOutput> audio_;  // after the session: closed before it goes
  std::unique_ptr<SceneRenderer> renderer_;
  engine::GraphicsQuality* quality_ = nullptr;  ///< the game's picture settings
  QualityApply qualityApply_{window_, o_.vsync, o_.render.shadows};
  std::chrono::steady_clock::time_point last_;
  double now_ = 0.0;
  std::int64_t frames_ = 0;
  std::int64_t drawnFrames_ = 0;
  FrameStats stats_, totals_;
  int status_ = 0;
  bool screenshotWritten_ = false;
  bool finished_ = false;
};

DesktopClient::DesktopClient(const DesktopOptions& options, std::ostream& out, std::ostream& err)
    : impl_(std::make_unique<Impl>(options, out, err)) {}
DesktopClient::~DesktopClient() = default;
int DesktopClient::run() {
  return impl_->run();
}
bool DesktopClient::loadFirstScene() {
  return impl_->loadFirstScene();
}
bool DesktopClient::frame() {
  return impl_->frame();
}
void DesktopClient::finish() {
  impl_->finish();
}
const FrameStats& DesktopClient::lastFrame() const {
  return impl_->lastFrame();
}
GameSession& DesktopClient::session() {
  return impl_->session();
}

}  // namespace app::desktop
