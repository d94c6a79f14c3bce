// The window client: a game session shown in a window, played with mouse, touch and keys,
// or driven by a script whose actions arrive as real input events.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/desktop/render_settings.h"
#include "app/session/game_session.h"
#include "app/session/script.h"

namespace app::desktop {

/// There is no screen to open a window on (no X11 or Wayland display).
struct NoDisplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DesktopOptions {
  SessionConfig session;  ///< headless is ignored: a window session uses the real clocks
  Script script;
  std::optional<std::int64_t> frames;  ///< stop after this many frames
  std::string screenshot;              ///< PNG of the last frame, written when the run ends
  bool noDraw = false;                 ///< run everything but the drawing (frame-cost baseline)
  /// With `frames`: only the last this many frames are drawn (and the frame that ends the run);
  /// the ones before run the game and its UI undrawn, so a screenshot run costs little.
  std::optional<std::int64_t> drawLast;
  /// Game seconds per frame; unset: the real time between frames. Scripted and counted runs
  /// use a fixed step so that they play the same on every machine.
  std::optional<double> fixedDt;
  bool vsync = true;
  int width = 1280, height = 720;
  /// Losing focus or being minimised pauses the game (off for scripted runs: a test's window
  /// may never get focus).
  bool pauseOnFocusLoss = true;
  /// Waits for the GPU at the end of each frame, so frame times include the drawing.
  bool finishEachFrame = false;
  RenderSettings render;
};

/// What one frame cost.
struct FrameStats {
  int sceneDrawCalls = 0;
  int uiDrawCalls = 0;
  std::size_t shapes = 0;
  std::size_t drawnShapes = 0;  ///< of the shapes, those the lit pass drew
  double seconds = 0.0;         ///< wall time of the whole frame
};

class DesktopClient {
 public:
  /// Opens the window and the save; throws NoDisplayError when there is no screen, and
  /// std::runtime_error when the window or the save cannot be opened.
  DesktopClient(const DesktopOptions& options, std::ostream& out, std::ostream& err);
  ~DesktopClient();
  DesktopClient(const DesktopClient&) = delete;
  DesktopClient& operator=(const DesktopClient&) = delete;

  /// Loads the first scene and plays until the window closes, the script quits or the frame
  /// count is reached; then tells the game it quits (the save is flushed) and writes the
  /// screenshot. Returns the exit status (0; 1 when a script action found nothing to act on
  /// or the screenshot failed; 2 when the first scene cannot be loaded).
  int run();

  // ---- step by step, for benchmarks ----
  bool loadFirstScene();
  /// Runs one frame; false when the run should end.
  bool frame();
  void finish();
  const FrameStats& lastFrame() const;
  GameSession& session();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app::desktop
